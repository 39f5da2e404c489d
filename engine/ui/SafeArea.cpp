/*
 * Turns the stored insets into a rectangle inside the current screen; negative insets count as
 * zero, and insets larger than the screen leave a width or height of zero.
 */
#include "engine/ui/SafeArea.h"

#include <algorithm>

#include "engine/core/Screen.h"

namespace engine {

Rect SafeArea::ScreenRect() {
    const float w = static_cast<float>(Screen::width());
    const float h = static_cast<float>(Screen::height());
    const float left = std::clamp(insets_.left, 0.0f, w);
    const float bottom = std::clamp(insets_.bottom, 0.0f, h);
    return {left, bottom, std::max(0.0f, w - left - std::max(0.0f, insets_.right)),
            std::max(0.0f, h - bottom - std::max(0.0f, insets_.top))};
}

}  // namespace engine
