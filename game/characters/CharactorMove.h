#pragma once
// Pushes the frog's body forward at its moveSpeed while the frog is in Move. The stick
// steers it; from the first accepted stick input on the frog never stops (a released
// stick keeps it running straight ahead). The body never leaves the walkable area: each
// step slides along the navigation mesh's border instead of crossing it.
#include "engine/core/Math.h"
#include "game/characters/BaseCharactorModule.h"
#include "game/characters/IInputPosReceiver.h"

namespace engine {
class Rigidbody;
}

namespace game {

class CharactorMove : public BaseCharactorModule, public IInputPosReceiver {
  public:
    engine::Rigidbody* targetRigid = nullptr;  // the root's body when left empty
    engine::Vec3 moveDirection{0.0f};

    template <class F>
    static void DescribeFields(F& f) {
        BaseCharactor::DescribeFields(f);
        f.Field("canMove", &CharactorMove::canMove_);
    }

    // Stick input is ignored until this is set (after every spawn it is clear).
    bool startDelayFinished() const { return startDelayFinished_; }
    void setStartDelayFinished(bool v) { startDelayFinished_ = v; }
    // Always false on a tutorial frog: the tutorial moves it itself.
    bool canMove() const;
    void setCanMove(bool v) { canMove_ = v; }

    void SetInputPos(const engine::Vec3& v) override;

    void Init() override;

    // ---- state actions
    void Move_Start();
    void Move_Update();
    void StartDelayFinish() { setStartDelayFinished(true); }
    void EnableMove() { setCanMove(true); }
    void DisableMove() { setCanMove(false); }

  private:
    engine::Vec3 BodyForward() const;
    bool canMove_ = true;
    bool startDelayFinished_ = false;
};

}  // namespace game
