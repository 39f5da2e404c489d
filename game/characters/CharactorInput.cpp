/*
 * Polls the move and jump inputs and turns them into changes: a moved vector goes to the bound
 * receivers and then to outside listeners, and a jump edge becomes a state change. Init resolves
 * the names listed in the template once, so polling works on ready pointers and does no name
 * search among the modules. The previous values kept between polls decide what counts as a change,
 * which is why Init and ReleaseJump reset them.
 */
#include "game/characters/CharactorInput.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Input.h"
#include "engine/ui/VirtualStick.h"
#include "game/characters/IInputPosReceiver.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/StateAction.h"

namespace game {

PB_COMPONENT(CharactorInput);
PB_STATE_ACTION(CharactorInput, GetJoystickValue);
PB_STATE_ACTION(CharactorInput, ReleaseJump);
PB_STATE_ACTION(CharactorInput, ResumeInput);

namespace {
constexpr float kSameInput = 0.00001f;
}

void CharactorInput::Init() {
    inputPos = prevInputPos = engine::Vec3(0.0f);
    inputJump = prevInputJump = false;
    // A frog from the pool starts without the listeners of its last life.
    onInputPosChange.RemoveAll();
    onInputJumpChange.RemoveAll();
    BindReceivers();
}

// Both lists are rebuilt from nothing, because Init runs again for a reused frog. A name that
// matches nothing is logged and skipped, and the remaining names still bind.
void CharactorInput::BindReceivers() {
    receivers_.clear();
    jumpActions_.clear();
    if (root == nullptr) return;
    for (const std::string& name : OnInputPosChange) {
        IInputPosReceiver* found = nullptr;
        for (BaseCharactorModule* m : root->subMachines)
            if (m->typeName() == name)
                if ((found = dynamic_cast<IInputPosReceiver*>(m)) != nullptr) break;
        if (found == nullptr) {
            engine::Log::Error(name + ": not a stick receiver of " + root->gameObject()->name());
            continue;
        }
        receivers_.push_back(found);
    }
    const auto components = root->gameObject()->GetComponentsInChildren<engine::Component>(true);
    for (const std::string& name : OnInputJumpChange) {
        // The entry found by name carries both the function and a type test; the first component
        // under the root that passes the test becomes the target.
        const StateActions::Entry* entry = StateActions::Find(name);
        engine::Component* target = nullptr;
        if (entry != nullptr)
            for (engine::Component* c : components)
                if (entry->isType(*c)) {
                    target = c;
                    break;
                }
        if (target == nullptr) {
            engine::Log::Error(root->gameObject()->name() + ": no component offers \"" + name +
                               "\"");
            continue;
        }
        jumpActions_.push_back({entry->fn, target});
    }
}

engine::VirtualStick* CharactorInput::Stick(engine::Weak<engine::VirtualStick>& cache,
                                            const char* name) {
    if (engine::VirtualStick* s = cache.Get()) return s;
    engine::VirtualStick* s = engine::VirtualStick::Find(name);
    cache = s;
    return s;
}

void CharactorInput::GetJoystickValue() {
    if (useJoystick) {
        engine::VirtualStick* stick = Stick(moveStick_, "Movement");
        inputPos =
            stick ? engine::Vec3(stick->Horizontal(), 0.0f, stick->Vertical()) : engine::Vec3(0.0f);
    } else {
        inputPos = editorInput;
    }
    // A stick held still sends nothing, while letting it go does: from (0.5, 0, 0) to zero the
    // difference is 0.5, so receivers get the zero vector and can stop.
    const bool moved = glm::length(inputPos - prevInputPos) > kSameInput;
    prevInputPos = inputPos;
    if (moved) {
        for (IInputPosReceiver* r : receivers_) r->SetInputPos(inputPos);
        onInputPosChange.Invoke(inputPos);
    }

    if (useJoystick) {
        engine::VirtualStick* stick = Stick(jumpStick_, "Jump");
        inputJump = stick != nullptr && stick->isHold();
    } else {
        inputJump = engine::Input::GetKey(engine::Key::Space);
    }
    // Each flag marks an edge, not a level: polls reading up, down, down, up give one press at the
    // second and one release at the fourth.
    const bool pressed = inputJump && !prevInputJump;
    const bool released = !inputJump && prevInputJump;
    // Stored before any action or state change below runs, so a ReleaseJump triggered by one of
    // them is not overwritten afterwards.
    prevInputJump = inputJump;
    if (pressed) {
        for (const JumpAction& a : jumpActions_)
            if (engine::Component* c = a.target.Get()) a.fn(*c);
        onInputJumpChange.Invoke();
        ChangeState(State::InputJump);
    } else if (released) {
        ChangeState(State::InputJumpStop);
    }
}

// Clearing both flags first means the later physical release reports no second stop. If the button
// is still down at the next poll, that poll counts as a fresh press.
void CharactorInput::ReleaseJump() {
    const bool wasHeld = prevInputJump;
    inputJump = prevInputJump = false;
    if (wasHeld) ChangeState(State::InputJumpStop);
}

void CharactorInput::ResumeInput() {
    ChangeState(State::GetInput);
}

}  // namespace game
