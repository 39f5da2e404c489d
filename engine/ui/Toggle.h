#pragma once
// An on/off switch. A tap flips it and tells onValueChanged; the knob slides to its new
// side over slideDuration seconds of unscaled time (so it moves while the game is paused).
// The frontend draws it as a pill track (onColor / offColor) with a round knob at
// slidePosition(). Children named "On" and "Off", when there are any, are shown only in
// their state (labels or icons of the two sides).
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Toggle : public Selectable {
  public:
    bool isOn = false;
    float slideDuration = 0.15f;
    Color onColor{0.36f, 0.78f, 0.36f, 1.0f};
    Color offColor{0.55f, 0.58f, 0.64f, 1.0f};
    Color knobColor{1.0f, 1.0f, 1.0f, 1.0f};
    // Draw the track and knob; off for a toggle whose look is entirely its children.
    bool drawSwitch = true;
    Event<bool> onValueChanged;

    template <class F>
    static void DescribeFields(F& f) {
        Selectable::DescribeFields(f);
        f.Field("isOn", &Toggle::isOn);
        f.Field("slideDuration", &Toggle::slideDuration);
        f.Field("onColor", &Toggle::onColor);
        f.Field("offColor", &Toggle::offColor);
        f.Field("knobColor", &Toggle::knobColor);
        f.Field("drawSwitch", &Toggle::drawSwitch);
    }

    // Sets the state; with notify, onValueChanged runs when it changed. The knob slides.
    void SetIsOn(bool value, bool notify = true);
    // Sets the state at once, knob included, telling no one (a popup filling its fields).
    void SetIsOnWithoutNotify(bool value);
    // 0: knob on the off side, 1: on the on side; between while sliding.
    float slidePosition() const { return slide_; }
    bool isSliding() const { return slide_ != (isOn ? 1.0f : 0.0f); }

    void OnPointerClick() override;
    void Awake() override;
    void Update() override;

  private:
    void ShowStateChildren();
    float slide_ = 0.0f;
};

}  // namespace engine
