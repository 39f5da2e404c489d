#pragma once
// Contact: a collider touching the frog whose tag is one of the frog's kill tags raises
// Collider with that collider (the death module decides what it means). The module holds
// Collider as its own state; in any other state (dead, finished) contacts are ignored.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "game/characters/BaseCharactorModule.h"

namespace game {

class CharactorCollider : public BaseCharactorModule {
  public:
    bool isKill = true;  // whether this module looks for killers at all
    std::vector<std::string> killTags;

    template <class F>
    static void DescribeFields(F& f) {
        BaseCharactor::DescribeFields(f);
        f.Field("isKill", &CharactorCollider::isKill);
    }

    void Init() override;
    void OnTriggerEnter(engine::Collider& other) override;

  private:
    // Whether the other collider overlaps one of the colliders on this module's object (the
    // frog's body), not just something the body carries.
    bool TouchesBody(const engine::Collider& other) const;
    bool hasKillTags_ = false;
    std::vector<engine::Weak<engine::Collider>> bodies_;  // the colliders of the body itself
};

}  // namespace game
