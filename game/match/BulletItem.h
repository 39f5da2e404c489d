#pragma once
// A bullet fired by a skill: flies straight along its forward direction in the fixed
// step until it hits a frog (Hit) or its life time runs out.
#include <string>

#include "engine/core/Object.h"
#include "game/foundation/ILiveContentPoolable.h"

namespace game {

class BulletItem : public ILiveContentPoolable {
  public:
    float speed = 15.0f;  // units per second
    float curSpeed = 0.0f;
    std::string hit;    // template of the impact effect; empty: none
    std::string flash;  // template of the muzzle effect; empty: none

    template <class F>
    static void DescribeFields(F& f) {
        ILiveContentPoolable::DescribeFields(f);
        f.Field("speed", &BulletItem::speed, {0, 1000});
        f.Field("hit", &BulletItem::hit);
        f.Field("flash", &BulletItem::flash);
    }

    // `_root` is the frog that fired it (its root component).
    void Init(engine::Component* _root);
    void Hit();

    engine::Component* root() const { return root_.Get(); }
    template <class T>
    T* Root() const {
        return dynamic_cast<T*>(root_.Get());
    }

    void FixedUpdate() override;

  private:
    engine::Weak<engine::Component> root_;
};

}  // namespace game
