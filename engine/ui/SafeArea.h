#pragma once
// The part of the screen a tall phone keeps clear of its notch and home bar: insets in
// screen pixels from each edge, set by the platform code (the game sets them when the
// screen is a tall phone). An element whose RectTransform has `fitSafeArea` lays itself
// out inside this area instead of its parent's full rectangle, so buttons anchored to
// its edges stay clear of them.
#include "engine/ui/RectTransform.h"

namespace engine {

struct ScreenInsets {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

class SafeArea {
  public:
    static void SetInsets(const ScreenInsets& insets) { insets_ = insets; }
    static const ScreenInsets& Insets() { return insets_; }
    // The safe area in screen pixels (origin bottom-left).
    static Rect ScreenRect();
    static void Reset() { insets_ = {}; }

  private:
    static inline ScreenInsets insets_{};
};

}  // namespace engine
