#pragma once
// A jump: a hop of the body forward by jumpDistance, bought with jumpStamina. The module
// holds Jump and Jump_Stop as its own states; while in Jump it refuses another press.
#include "engine/tween/TweenHandle.h"
#include "game/characters/BaseCharactorModule.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CharactorJump : public BaseCharactorModule {
  public:
    engine::Rigidbody* targetRigid = nullptr;  // the root's body when left empty

    template <class F>
    static void DescribeFields(F& f) {
        BaseCharactor::DescribeFields(f);
    }

    void Init() override;
    void OnDestroy() override;

    // ---- state actions
    void InputJump_Start();
    void Jump_Start();

  private:
    engine::TweenHandle jumpTween_;
};

}  // namespace game
