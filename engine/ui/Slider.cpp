/*
 * Turns a press or drag along the bar into a value: both pointer handlers pass through
 * SetFromScreen to setValue, which raises onValueChanged only on a change.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PB_COMPONENT(Slider);

void Slider::setValue(float v) {
    // The bounds are put in order because std::clamp needs the lower one first; minValue may lie
    // above maxValue for a reversed bar.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    if (maxValue == minValue) return 0.0f;
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::OnPointerDown(const Vec2& screen) {
    Selectable::OnPointerDown(screen);
    SetFromScreen(screen);
}

void Slider::OnPointerDrag(const Vec2& screen, bool inside) {
    // A bar being dragged stays pressed when the thumb runs past its ends.
    Selectable::OnPointerDrag(screen, true);
    (void)inside;
    SetFromScreen(screen);
}

void Slider::SetFromScreen(const Vec2& screen) {
    if (!IsInteractable()) return;
    const auto* rt = GetComponent<RectTransform>();
    if (rt == nullptr) return;
    const Rect r = rt->ScreenRect();
    if (r.width <= 0.0f) return;
    // On a bar starting at x = 100 and 200 wide, a press at 150 gives 0.25, which is 2.5 in a
    // range of 0 to 10, or 3 with wholeNumbers.
    const float t = std::clamp((screen.x - r.x) / r.width, 0.0f, 1.0f);
    setValue(minValue + (maxValue - minValue) * t);
}

}  // namespace engine
