#include "frontend/input/InputDevice.h"

#include <GLFW/glfw3.h>

#include <cmath>

#include "engine/platform/Input.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/VirtualStick.h"
#include "frontend/platform/GlfwWindow.h"

namespace frontend {
namespace {

constexpr int kPointerId = 0;
constexpr float kPadDeadZone = 0.2f;

}  // namespace

InputSnapshot InputDevice::Read(const GlfwWindow& window) {
    InputSnapshot s;
    GLFWwindow* w = window.Handle();
    double cx = 0.0, cy = 0.0;
    glfwGetCursorPos(w, &cx, &cy);
    int winW = 1, winH = 1, fbW = 1, fbH = 1;
    glfwGetWindowSize(w, &winW, &winH);
    window.FramebufferSize(fbW, fbH);
    // Cursor positions are in window units, top-left origin; the game wants pixels from
    // the bottom-left.
    const float kx = winW > 0 ? static_cast<float>(fbW) / static_cast<float>(winW) : 1.0f;
    const float ky = winH > 0 ? static_cast<float>(fbH) / static_cast<float>(winH) : 1.0f;
    s.pointer = engine::Vec2(static_cast<float>(cx) * kx,
                             static_cast<float>(fbH) - static_cast<float>(cy) * ky);
    s.pointerDown = glfwGetMouseButton(w, GLFW_MOUSE_BUTTON_LEFT) == GLFW_PRESS;
    s.up = window.IsKeyDown(GLFW_KEY_W) || window.IsKeyDown(GLFW_KEY_UP);
    s.down = window.IsKeyDown(GLFW_KEY_S) || window.IsKeyDown(GLFW_KEY_DOWN);
    s.left = window.IsKeyDown(GLFW_KEY_A) || window.IsKeyDown(GLFW_KEY_LEFT);
    s.right = window.IsKeyDown(GLFW_KEY_D) || window.IsKeyDown(GLFW_KEY_RIGHT);
    s.jump = window.IsKeyDown(GLFW_KEY_SPACE);
    s.escape = window.IsKeyDown(GLFW_KEY_ESCAPE);
    GLFWgamepadstate pad;
    if (glfwJoystickIsGamepad(GLFW_JOYSTICK_1) && glfwGetGamepadState(GLFW_JOYSTICK_1, &pad)) {
        s.hasGamepad = true;
        s.gamepadStick =
            engine::Vec2(pad.axes[GLFW_GAMEPAD_AXIS_LEFT_X], -pad.axes[GLFW_GAMEPAD_AXIS_LEFT_Y]);
        s.gamepadJump = pad.buttons[GLFW_GAMEPAD_BUTTON_A] == GLFW_PRESS ||
                        pad.axes[GLFW_GAMEPAD_AXIS_RIGHT_TRIGGER] > 0.5f;
        s.gamepadBack = pad.buttons[GLFW_GAMEPAD_BUTTON_B] == GLFW_PRESS ||
                        pad.buttons[GLFW_GAMEPAD_BUTTON_BACK] == GLFW_PRESS;
    }
    return s;
}

void InputDevice::Poll(const GlfwWindow& window) {
    Apply(Read(window));
}

void InputDevice::Apply(const InputSnapshot& in) {
    if (in.pointerDown && !pointerHeld_) {
        engine::UIEventSystem::PointerDown(kPointerId, in.pointer);
    } else if (in.pointerDown) {
        engine::UIEventSystem::PointerMove(kPointerId, in.pointer);
    } else if (pointerHeld_) {
        engine::UIEventSystem::PointerUp(kPointerId, in.pointer);
    }
    pointerHeld_ = in.pointerDown;

    engine::Vec2 axis(static_cast<float>(in.right) - static_cast<float>(in.left),
                      static_cast<float>(in.up) - static_cast<float>(in.down));
    if (in.hasGamepad && glm::length(in.gamepadStick) > kPadDeadZone) axis += in.gamepadStick;
    const bool moving = glm::length(axis) > 0.01f;
    const bool jumping = in.jump || (in.hasGamepad && in.gamepadJump);

    // The keys leave a stick alone while a thumb holds it, and let go of it only once.
    if (engine::VirtualStick* move = engine::VirtualStick::Find("Movement")) {
        if (moving) {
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
                jump->SetInput(engine::Vec2(0.0f), true);
                keysJumped_ = true;
            }
        } else if (keysJumped_) {
            jump->SetInput(engine::Vec2(0.0f), false);
            keysJumped_ = false;
        }
    }

    engine::Input::SetKey(engine::Key::Escape, in.escape || (in.hasGamepad && in.gamepadBack));
    engine::Input::SetKey(engine::Key::Space, in.jump);
    engine::Input::SetKey(engine::Key::W, in.up);
    engine::Input::SetKey(engine::Key::S, in.down);
    engine::Input::SetKey(engine::Key::A, in.left);
    engine::Input::SetKey(engine::Key::D, in.right);
}

}  // namespace frontend
