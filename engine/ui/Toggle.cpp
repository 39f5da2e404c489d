/*
 * Switches isOn at once while slide_ follows it in Update, so listeners and the On and Off
 * children change before the knob arrives.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

PB_COMPONENT(Toggle);

void Toggle::Awake() {
    // Starts the knob on its side, so a toggle that begins on does not slide in.
    slide_ = isOn ? 1.0f : 0.0f;
    ShowStateChildren();
}

void Toggle::SetIsOn(bool value, bool notify) {
    if (isOn == value) return;
    isOn = value;
    if (slideDuration <= 0.0f) slide_ = isOn ? 1.0f : 0.0f;
    ShowStateChildren();
    if (notify) onValueChanged.Invoke(isOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
    // Has no early return for an equal value, so it also ends a slide still under way.
    isOn = value;
    slide_ = isOn ? 1.0f : 0.0f;
    ShowStateChildren();
}

void Toggle::OnPointerClick() {
    if (IsInteractable()) SetIsOn(!isOn);
}

void Toggle::Update() {
    const float target = isOn ? 1.0f : 0.0f;
    if (slide_ == target) return;
    // A frame of 0.03 s at the default 0.15 s moves the knob by 0.2, about five frames for the
    // whole way; min and max stop it exactly on the target.
    const float step = slideDuration > 0.0f ? Time::unscaledDeltaTime() / slideDuration : 1.0f;
    slide_ = slide_ < target ? std::min(target, slide_ + step) : std::max(target, slide_ - step);
}

void Toggle::ShowStateChildren() {
    if (gameObject() == nullptr) return;
    for (Transform* child : transform().children()) {
        GameObject* o = child->gameObject();
        if (o->name() == "On") o->SetActive(isOn);
        if (o->name() == "Off") o->SetActive(!isOn);
    }
}

}  // namespace engine
