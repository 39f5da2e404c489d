#pragma once
// Turns the frog's body toward the steering direction while in Rotate, or toward the item
// it is eating while a meal lasts; faces the camera (yaw 180) when the match ends.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/characters/BaseCharactorModule.h"
#include "game/characters/IInputPosReceiver.h"

namespace engine {
class GameObject;
class Rigidbody;
}  // namespace engine

namespace game {

class CharactorRotate : public BaseCharactorModule, public IInputPosReceiver {
  public:
    engine::Rigidbody* targetRigid = nullptr;  // the root's body when left empty
    bool canRotate = true;
    engine::Vec3 moveDirection{0.0f};
    engine::Weak<engine::GameObject> targetEat;  // the item being eaten

    template <class F>
    static void DescribeFields(F& f) {
        BaseCharactor::DescribeFields(f);
        f.Field("canRotate", &CharactorRotate::canRotate);
    }

    void SetInputPos(const engine::Vec3& v) override;
    void Init() override;

    // ---- state actions
    void Rotate_Start();
    void Rotate_Update();
    void Rotate_Stop() {}
    void RotateEat_Start();
    void RotateEat_Stop() { targetEat.Reset(); }
    void ForceRotateMove();
    void OnEndGame();
    void EnableRotate() { canRotate = true; }
    void DisableRotate() { canRotate = false; }

  private:
    engine::Vec3 BodyForward() const;
    engine::Vec3 BodyPosition() const;

  protected:
    std::span<const State> DataStates() const override;
};

}  // namespace game
