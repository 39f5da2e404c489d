#pragma once
// Base of every interactive UI element (Button, Toggle, Slider, InputField). The event
// system (UIEventSystem) tells it about presses; it keeps the press state that the
// frontend draws as the element's look:
//   Normal    drawn as authored
//   Pressed   a pointer went down on it and is still over it: graphics of this object
//             tinted by pressedColor, the element and its children drawn at pressedScale
//   Disabled  not interactable (here or in a CanvasGroup above): tinted by disabledColor
// Colours multiply the graphics' own colours, so one white sprite serves every state.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

enum class SelectionState { Normal, Pressed, Disabled };

class Selectable : public Component {
  public:
    bool interactable = true;
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color pressedColor{0.8f, 0.8f, 0.8f, 1.0f};
    Color disabledColor{0.62f, 0.62f, 0.62f, 0.6f};
    float pressedScale = 0.94f;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("interactable", &Selectable::interactable);
        f.Field("normalColor", &Selectable::normalColor);
        f.Field("pressedColor", &Selectable::pressedColor);
        f.Field("disabledColor", &Selectable::disabledColor);
        f.Field("pressedScale", &Selectable::pressedScale);
    }

    // Interactable here and in every canvas group above, and active.
    bool IsInteractable() const;
    SelectionState currentState() const;
    // The tint of the current state and the scale its subtree is drawn at.
    Color StateColor() const;
    float StateScale() const;
    bool isPressed() const { return pressed_ && pointerInside_; }

    // Called by the event system with screen pixels (origin bottom-left).
    // A press began on this element.
    virtual void OnPointerDown(const Vec2& screen);
    // The pressing pointer moved; `inside` tells whether it is still over the element.
    virtual void OnPointerDrag(const Vec2& screen, bool inside);
    // The press ended (released, turned into a scroll, or the element went away).
    virtual void OnPointerUp();
    // Released over the element it went down on.
    virtual void OnPointerClick() {}

    void OnDisable() override;

  private:
    bool pressed_ = false;
    bool pointerInside_ = false;
};

}  // namespace engine
