/*
 * Classifies the screen by its proportions alone and sets the safe-area insets from that.
 */
#include "game/ui/ThisPlatform.h"

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/SafeArea.h"

namespace game {

// 1080x2400 gives 2.22 and counts; 1080x1920 gives 1.78 and does not.
bool ThisPlatform::IsIphoneX(int width, int height) {
    if (width <= 0) return false;
    return static_cast<float>(height) / static_cast<float>(width) >= 2.1f;
}

bool ThisPlatform::IsTablet(int width, int height) {
    if (height <= 0) return false;
    const double ratio = static_cast<double>(width) / static_cast<double>(height);
    // Rounding to thousandths accepts only about 3:4 in portrait, such as 1536x2048.
    return std::lround(ratio * 1000.0) == 750;
}

void ThisPlatform::ApplySafeArea() {
    engine::ScreenInsets insets;
    if (IsIphoneX()) {
        const auto h = static_cast<float>(engine::Screen::height());
        insets.top = h * kTallTopInset;
        insets.bottom = h * kTallBottomInset;
    }
    // Set on every call, so insets from an earlier tall size do not linger.
    engine::SafeArea::SetInsets(insets);
}

bool ThisPlatform::IsIphoneX() {
    return IsIphoneX(engine::Screen::width(), engine::Screen::height());
}

bool ThisPlatform::IsTablet() {
    return IsTablet(engine::Screen::width(), engine::Screen::height());
}

}  // namespace game
