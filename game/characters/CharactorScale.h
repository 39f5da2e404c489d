#pragma once
// The body's size: set at once on every spawn, then tweened over 0.5 s to each new value
// of the record's scale.
#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "game/characters/BaseCharactorModule.h"

namespace engine {
class GameObject;
}

namespace game {

class CharactorScale : public BaseCharactorModule {
  public:
    static constexpr float kResizeSeconds = 0.5f;

    engine::Weak<engine::GameObject> target;  // the root's object when left empty

    template <class F>
    static void DescribeFields(F& f) {
        BaseCharactor::DescribeFields(f);
    }

    void Init() override;
    void OnDestroy() override;
    void OnScaleChanged();

  private:
    engine::TweenHandle resize_;
};

}  // namespace game
