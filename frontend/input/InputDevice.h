#pragma once
// The window's mouse (or a touch screen, which the window system presents as a mouse),
// keyboard and first gamepad as the game's input: presses go to the UI event system,
// which puts a floating stick under the thumb on the stick's side; WASD or the arrows
// drive the "Movement" stick and Space the "Jump" stick; Escape is the back key. Typed
// text and the editing keys go to the focused text field, and while one has the focus
// the keys drive nothing else. The window losing and regaining the focus is the
// application's pause and resume. Polled once per frame, before the engine's frame.
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "frontend/platform/GlfwWindow.h"

namespace frontend {

// One frame's raw state, separated from the window so the mapping can be tested.
struct InputSnapshot {
    bool pointerDown = false;
    engine::Vec2 pointer{0.0f};  // framebuffer pixels, origin bottom-left
    bool up = false, down = false, left = false, right = false;
    bool jump = false;
    bool escape = false;
    bool hasGamepad = false;
    engine::Vec2 gamepadStick{0.0f};  // x right, y up, -1..1
    bool gamepadJump = false;
    bool gamepadBack = false;
    // Since the last frame, in order (a click shorter than a frame comes as a press and
    // a release here while pointerDown is already false again).
    WindowEvents events;
};

class InputDevice {
  public:
    // Reads the window's devices and feeds the game.
    void Poll(GlfwWindow& window);
    // Feeds the game one frame of the given state.
    void Apply(const InputSnapshot& in);
    bool PointerHeld() const { return pointerHeld_; }

    static InputSnapshot Read(GlfwWindow& window);

  private:
    void ApplyPointer(const InputSnapshot& in);
    void ApplyTyping(const InputSnapshot& in);
    bool pointerHeld_ = false;
    bool keysMoved_ = false;   // the keys (or pad) drive the movement stick now
    bool keysJumped_ = false;  // ... and the jump stick
};

}  // namespace frontend
