#pragma once
// A bar with a value between minValue and maxValue. The frontend draws a child named
// "Fill" filled to normalizedValue(). Dragging along it sets the value when it is
// interactable (the HUD's bars are not).
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Slider : public Selectable {
  public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    Event<float> onValueChanged;

    template <class F>
    static void DescribeFields(F& f) {
        Selectable::DescribeFields(f);
        f.Field("minValue", &Slider::minValue);
        f.Field("maxValue", &Slider::maxValue);
        f.Field("wholeNumbers", &Slider::wholeNumbers);
        f.Field("value", &Slider::value_);
    }
    float value() const { return value_; }
    // Clamped (and rounded with wholeNumbers); onValueChanged runs when it changed.
    void setValue(float v);
    // 0..1 between min and max (what the bar draws).
    float normalizedValue() const;

    void OnPointerDown(const Vec2& screen) override;
    void OnPointerDrag(const Vec2& screen, bool inside) override;

  private:
    void SetFromScreen(const Vec2& screen);
    float value_ = 0.0f;
};

}  // namespace engine
