/*
 * Applies user actions and value changes to simple controls and tells listeners about them. A
 * button click passes through IsInteractable first, while the toggle and slider setters do not
 * check it, so code can still drive a locked control. Those setters store the new value before
 * raising the event and return early when nothing changed.
 */
#include "engine/ui/Controls.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

PB_COMPONENT(Button);
PB_COMPONENT(Toggle);
PB_COMPONENT(Slider);
PB_COMPONENT(InputField);

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    // The walk starts at the control itself and ends at the nearest canvas, whose own groups are
    // still checked; groups above it have no effect.
    for (Transform* t = &transform(); t; t = t->parent()) {
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
        if (t->gameObject()->GetComponent<Canvas>()) break;
    }
    return true;
}

void Button::OnPointerClick() {
    if (IsInteractable()) onClick.Invoke();
}

void Toggle::SetIsOn(bool value, bool notify) {
    if (isOn == value) return;
    isOn = value;
    if (notify) onValueChanged.Invoke(isOn);
}

void Slider::setValue(float v) {
    // std::clamp needs ordered bounds, so a reversed range is sorted first.
    v = std::clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    if (wholeNumbers) v = std::round(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(value_);
}

float Slider::normalizedValue() const {
    // An empty range would divide by zero below.
    if (maxValue == minValue) return 0.0f;
    // Reversed ranges work too: min 10, max 0 and value 7.5 give -2.5 / -10 = 0.25.
    return std::clamp((value_ - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void InputField::SetText(const std::string& value) {
    std::string v = value;
    if (characterLimit > 0 && static_cast<int>(v.size()) > characterLimit)
        v.resize(static_cast<std::size_t>(characterLimit));
    if (v == text) return;
    text = v;
    onValueChanged.Invoke(text);
}

}  // namespace engine
