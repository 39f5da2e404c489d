/*
 * Guards onClick: taps and scripts both go through Press and its check.
 */
#include "engine/ui/Button.h"

#include "engine/core/ComponentType.h"

namespace engine {

PB_COMPONENT(Button);

bool Button::Press() {
    if (!IsInteractable()) return false;
    onClick.Invoke();
    return true;
}

}  // namespace engine
