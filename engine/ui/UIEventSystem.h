#pragma once
// Routes the player's pointers and keys to the UI.
//
// A press goes to the topmost raycast graphic under it: canvases by sorting layer, then
// sorting order, then later siblings above earlier ones; an InputBlocker covers the whole
// screen. The Selectable it belongs to (the graphic's object or a parent) is pressed; it
// clicks if the pointer comes up over it again. A press that lands inside a ScrollRect
// and moves past its drag threshold scrolls instead, and the press of the button under it
// is cancelled. A press that no graphic takes goes to the virtual stick of that side of the
// screen; so a popup over the HUD takes the touch and the sticks never see it.
// Pointer ids tell fingers apart (the mouse is 0); several can be down at once.
//
// Typing goes to the focused InputField: TextInput with the characters the window
// reports, KeyPress for the editing keys. A press anywhere but on the focused field ends
// its edit.
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

class Selectable;
class VirtualStick;

enum class UiKey { Backspace, Enter, Escape };

class UIEventSystem {
  public:
    // Screen pixels, origin bottom-left. Returns true when the UI (or a stick) took it.
    static bool PointerDown(int pointerId, const Vec2& screen);
    static void PointerMove(int pointerId, const Vec2& screen);
    static void PointerUp(int pointerId, const Vec2& screen);
    // Lets go of every pointer without clicking (the window lost focus).
    static void CancelPointers();
    // A tap: down and up at once at one point.
    static bool Tap(const Vec2& screen, int pointerId = 0);

    // Text typed in the window (UTF-8) and editing keys, for the focused field.
    static void TextInput(std::string_view utf8);
    static void KeyPress(UiKey key);
    // True while an InputField has the focus (the game keys should leave the keyboard alone).
    static bool IsTyping();

    // The interactable element a press at this point would hit, or nullptr.
    static Selectable* HitTest(const Vec2& screen);
    // True when a blocking graphic (raycast target) is under the point.
    static bool IsPointerOverUI(const Vec2& screen);
    // Pointers, focus and the safe area back to start-up (part of Engine::Reset).
    static void Reset();
};

}  // namespace engine
