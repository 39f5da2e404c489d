/*
 * Samples mouse, keyboard and gamepad into a snapshot, then feeds it to the UI's pointer and text
 * events, the on-screen sticks and the engine's key states. Reading and applying are separate, so
 * a hand-made snapshot can drive Apply without a window. Apply works in a fixed order: focus
 * changes, pointer, typing, sticks, keys. Between calls the device remembers whether the pointer
 * is down and whether the keys or gamepad are holding each stick, so that presses and releases
 * stay paired.
 */
#include "frontend/input/InputDevice.h"

#include <GLFW/glfw3.h>

#include <cmath>

#include "engine/platform/AppLifecycle.h"
#include "engine/platform/Input.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/VirtualStick.h"
#include "frontend/platform/GlfwWindow.h"

namespace frontend {
namespace {

constexpr int kPointerId = 0;
constexpr float kPadDeadZone = 0.2f;

}  // namespace

InputSnapshot InputDevice::Read(GlfwWindow& window) {
    InputSnapshot s;
    GLFWwindow* w = window.Handle();
    s.events = window.TakeEvents();
    s.pointer = window.CursorPixels();
    s.pointerDown = glfwGetMouseButton(w, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
    s.up = window.IsKeyDown(GLFW_KEY_W) || window.IsKeyDown(GLFW_KEY_UP);
    s.down = window.IsKeyDown(GLFW_KEY_S) || window.IsKeyDown(GLFW_KEY_DOWN);
    s.left = window.IsKeyDown(GLFW_KEY_A) || window.IsKeyDown(GLFW_KEY_LEFT);
    s.right = window.IsKeyDown(GLFW_KEY_D) || window.IsKeyDown(GLFW_KEY_RIGHT);
    s.jump = window.IsKeyDown(GLFW_KEY_SPACE);
    s.escape = window.IsKeyDown(GLFW_KEY_ESCAPE);
    GLFWgamepadstate pad;
    // Only the first joystick slot is read. `pad` has no values until glfwGetGamepadState
    // succeeds, so its fields are used only inside this branch.
    if (glfwJoystickIsGamepad(GLFW_JOYSTICK_1) && glfwGetGamepadState(GLFW_JOYSTICK_1, &pad)) {
        s.hasGamepad = true;
        // GLFW reports a stick pushed up as negative y; the sign is flipped so that up is
        // positive, as with the keys.
        s.gamepadStick =
            engine::Vec2(pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X], -pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]);
        // A trigger axis runs from -1 at rest to 1 fully pulled, so 0.5 means three quarters of
        // the way.
        s.gamepadJump = pad.buttons[GLFW_GAMEPAD_BUTTON_A] == GLFW_PRESS ||
                        pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] > 0.5f;
        s.gamepadBack = pad.buttons[GLFW_GAMEPAD_BUTTON_B] == GLFW_PRESS ||
                        pad.buttons[GLFW_GAMEPAD_BUTTON_BACK] == GLFW_PRESS;
    }
    return s;
}

void InputDevice::Poll(GlfwWindow& window) {
    Apply(Read(window));
}

void InputDevice::ApplyPointer(const InputSnapshot& in) {
    // Cancelling comes before the events below. A release in the same snapshot, with no new press
    // before it, then finds nothing held and sends no PointerUp.
    if (in.events.focusLost) {
        engine::UIEventSystem::CancelPointers();
        pointerHeld_ = false;
    }
    // Presses and releases as they came, then the button's state now, in case an event
    // was missed (or the snapshot was made by hand).
    for (const WindowEvents::Pointer& e : in.events.pointer) {
        // Only changes of state are passed on: down, down, up sends one PointerDown and one
        // PointerUp. A click that begins and ends within one snapshot still sends both.
        if (e.down && !pointerHeld_) engine::UIEventSystem::PointerDown(kPointerId, e.position);
        if (!e.down && pointerHeld_) engine::UIEventSystem::PointerUp(kPointerId, e.position);
        pointerHeld_ = e.down;
    }
    // The sampled state is used only when there are no events; otherwise a quick click's final
    // state could hide its press.
    if (in.events.pointer.empty()) {
        if (in.pointerDown && !pointerHeld_) {
            engine::UIEventSystem::PointerDown(kPointerId, in.pointer);
        } else if (!in.pointerDown && pointerHeld_) {
            engine::UIEventSystem::PointerUp(kPointerId, in.pointer);
        }
        pointerHeld_ = in.pointerDown;
    }
    if (pointerHeld_) engine::UIEventSystem::PointerMove(kPointerId, in.pointer);
}

void InputDevice::ApplyTyping(const InputSnapshot& in) {
    // Text goes in before the special keys, so an Enter in the same snapshot acts on a field that
    // already has the new letters.
    if (!in.events.typed.empty()) engine::UIEventSystem::TextInput(in.events.typed);
    for (WindowEvents::Key k : in.events.keys) {
        switch (k) {
            case WindowEvents::Key::Backspace:
                engine::UIEventSystem::KeyPress(engine::UiKey::Backspace);
                break;
            case WindowEvents::Key::Enter:
                engine::UIEventSystem::KeyPress(engine::UiKey::Enter);
                break;
            case WindowEvents::Key::Escape:
                engine::UIEventSystem::KeyPress(engine::UiKey::Escape);
                break;
        }
    }
}

void InputDevice::Apply(const InputSnapshot& raw) {
    // The window going to the background and back is the game's application pause.
    for (bool focused : raw.events.focus) engine::AppLifecycle::ReportFocus(focused);
    ApplyPointer(raw);
    // While a field has the focus the keys type; the game sees none of them.
    const bool typing = engine::UIEventSystem::IsTyping();
    ApplyTyping(raw);
    InputSnapshot in = raw;
    if (typing) {
        // Clearing the copy also releases keys that were held when typing began, since the code
        // below sends false for them. Gamepad input is not affected.
        in.up = in.down = in.left = in.right = in.jump = in.escape = false;
    }

    // Opposite keys cancel out: left and right together give 0.
    engine::Vec2 axis(static_cast<float>(in.right) - static_cast<float>(in.left),
                      static_cast<float>(in.up) - static_cast<float>(in.down));
    // The dead zone drops the resting drift of a stick but does not rescale what passes: a tilt of
    // 0.25 adds 0.25. Keys and stick add up, so D against a stick fully left gives 0.
    if (in.hasGamepad && glm::length(in.gamepadStick) > kPadDeadZone) axis += in.gamepadStick;
    const bool moving = glm::length(axis) > 0.01f;
    const bool jumping = in.jump || (in.hasGamepad && in.gamepadJump);

    // The keys leave a stick alone while a thumb holds it, and let go of it only once.
    if (engine::VirtualStick* move = engine::VirtualStick::Find("Movement")) {
        if (moving) {
            // keysMoved_ marks a hold that began here, so the direction can go on being updated
            // while the stick counts as held. A hold without that flag belongs to someone else and
            // is left alone.
            if (!move->isHold() || keysMoved_) {
                move->SetInput(axis, true);
                keysMoved_ = true;
            }
        } else if (keysMoved_) {
            move->SetInput(engine::Vec2(0.0f), false);
            keysMoved_ = false;
        }
    }
    if (engine::VirtualStick* jump = engine::VirtualStick::Find("Jump")) {
        if (jumping) {
            if (!jump->isHold() || keysJumped_) {
                // Jump uses only the held state, so the direction stays zero.
                jump->SetInput(engine::Vec2(0.0f), true);
                keysJumped_ = true;
            }
        } else if (keysJumped_) {
            jump->SetInput(engine::Vec2(0.0f), false);
            keysJumped_ = false;
        }
    }

    // Set on each call, true or false, so a released key is cleared without a separate event.
    engine::Input::SetKey(engine::Key::Escape, in.escape || (in.hasGamepad && in.gamepadBack));
    // Space follows the keyboard alone; the gamepad's jump goes through the Jump stick above.
    engine::Input::SetKey(engine::Key::Space, in.jump);
    engine::Input::SetKey(engine::Key::W, in.up);
    engine::Input::SetKey(engine::Key::S, in.down);
    engine::Input::SetKey(engine::Key::A, in.left);
    engine::Input::SetKey(engine::Key::D, in.right);
}

}  // namespace frontend
