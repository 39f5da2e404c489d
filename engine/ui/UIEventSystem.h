#pragma once
// Routes pointer presses to the UI: the topmost interactable element under the pointer
// (canvases by sorting layer and order, then later siblings above earlier ones), or, when
// no element takes the press, the virtual stick of that side of the screen.
#include "engine/core/Math.h"

namespace engine {

class Selectable;
class VirtualStick;

class UIEventSystem {
  public:
    // Screen pixels, origin bottom-left. Returns true when the UI took the press.
    static bool PointerDown(int pointerId, const Vec2& screen);
    static void PointerMove(int pointerId, const Vec2& screen);
    static void PointerUp(int pointerId, const Vec2& screen);

    // The element a press at this point would hit, or nullptr.
    static Selectable* HitTest(const Vec2& screen);
    // True when a blocking graphic (raycast target) is under the point.
    static bool IsPointerOverUI(const Vec2& screen);
    static void Reset();
};

}  // namespace engine
