#pragma once
// A pressable button. Listeners go on onClick, the way scenes bind them:
//   button->onClick.RemoveAll();
//   button->onClick.Add(this, [this] { OnPlay(); });
// A tap that goes down and comes up on the button clicks it; one that slides off before
// it comes up, or turns into a scroll, does not. Its pressed and disabled looks are
// Selectable's.
#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace engine {

class Button : public Selectable {
  public:
    Event<> onClick;

    template <class F>
    static void DescribeFields(F& f) {
        Selectable::DescribeFields(f);
    }

    // Clicks as a tap would (scripts, keyboard); false when the button is not interactable.
    bool Press();
    void OnPointerClick() override { Press(); }
};

}  // namespace engine
