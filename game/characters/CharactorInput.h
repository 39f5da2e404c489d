#pragma once
// The player's sticks: the "Movement" stick becomes a steering vector handed to the
// receivers named in the template, and the "Jump" stick's presses and releases become
// the states InputJump and InputJumpStop. Without sticks (useJoystick false) the fixed
// editorInput vector and the keyboard's space key stand in for them.
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/characters/BaseCharactorModule.h"

namespace engine {
class VirtualStick;
}

namespace game {

class IInputPosReceiver;

class CharactorInput : public BaseCharactorModule {
  public:
    bool useJoystick = true;
    engine::Vec3 inputPos{0.0f};
    engine::Vec3 prevInputPos{0.0f};
    bool inputJump = false;
    bool prevInputJump = false;
    // Module types (IInputPosReceiver) that take the stick vector when it changes.
    std::vector<std::string> OnInputPosChange;
    // State actions ("Type.Method") run on the frame the jump button goes down.
    std::vector<std::string> OnInputJumpChange;
    engine::Vec3 editorInput{0.0f};
    // Listeners from outside the frog (the tutorial), told after the template's receivers:
    // the new stick vector, and the jump button going down.
    engine::Event<engine::Vec3> onInputPosChange;
    engine::Event<> onInputJumpChange;

    template <class F>
    static void DescribeFields(F& f) {
        BaseCharactor::DescribeFields(f);
        f.Field("useJoystick", &CharactorInput::useJoystick);
        f.Field("OnInputPosChange", &CharactorInput::OnInputPosChange);
        f.Field("OnInputJumpChange", &CharactorInput::OnInputJumpChange);
        f.Field("editorInput", &CharactorInput::editorInput);
    }

    void Init() override;

    // ---- state actions
    void GetJoystickValue();
    // A stunned frog lets go of the button: a held sprint ends with the stun.
    void ReleaseJump();
    // Back to reading the sticks (after a stun).
    void ResumeInput();

  private:
    struct JumpAction {
        void (*fn)(engine::Component&) = nullptr;
        engine::Weak<engine::Component> target;
    };
    void BindReceivers();
    engine::VirtualStick* Stick(engine::Weak<engine::VirtualStick>& cache, const char* name);

    std::vector<IInputPosReceiver*> receivers_;
    std::vector<JumpAction> jumpActions_;
    engine::Weak<engine::VirtualStick> moveStick_;
    engine::Weak<engine::VirtualStick> jumpStick_;
};

}  // namespace game
