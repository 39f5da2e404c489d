#pragma once
// Interactive UI elements. The event system (UIEventSystem) calls them with pointer
// presses; the game binds to their events.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

class Selectable : public Component {
  public:
    bool interactable = true;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("interactable", &Selectable::interactable);
    }

    // Interactable here and in every canvas group above.
    bool IsInteractable() const;
    virtual void OnPointerClick() {}
};

class Button : public Selectable {
  public:
    Event<> onClick;
    void OnPointerClick() override;
};

// An on/off switch.
class Toggle : public Selectable {
  public:
    bool isOn = false;
    Event<bool> onValueChanged;

    template <class F>
    static void DescribeFields(F& f) {
        Selectable::DescribeFields(f);
        f.Field("isOn", &Toggle::isOn);
    }
    void SetIsOn(bool value, bool notify = true);
    void OnPointerClick() override { SetIsOn(!isOn); }
};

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
    void setValue(float v);
    // 0..1 between min and max (what the bar draws).
    float normalizedValue() const;

  private:
    float value_ = 0.0f;
};

class InputField : public Selectable {
  public:
    std::string text;
    int characterLimit = 0;  // 0: none
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    template <class F>
    static void DescribeFields(F& f) {
        Selectable::DescribeFields(f);
        f.Field("text", &InputField::text);
        f.Field("characterLimit", &InputField::characterLimit);
    }
    void SetText(const std::string& value);
    void EndEdit() { onEndEdit.Invoke(text); }
};

}  // namespace engine
