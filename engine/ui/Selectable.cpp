/*
 * Keeps the press state of one UI element and derives its look from it. IsInteractable is worked
 * out anew on each call, and currentState puts Disabled ahead of Pressed, so an element blocked in
 * mid-press looks disabled at once.
 */
#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace engine {

bool Selectable::IsInteractable() const {
    if (!interactable || !isActiveAndEnabled()) return false;
    for (Transform* t = &transform(); t; t = t->parent()) {
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled() && !g->interactable) return false;
        // The Canvas object's own groups have been checked by now; groups further up do not count.
        if (t->gameObject()->GetComponent<Canvas>()) break;
    }
    return true;
}

SelectionState Selectable::currentState() const {
    if (!IsInteractable()) return SelectionState::Disabled;
    return isPressed() ? SelectionState::Pressed : SelectionState::Normal;
}

Color Selectable::StateColor() const {
    switch (currentState()) {
        case SelectionState::Pressed:
            return pressedColor;
        case SelectionState::Disabled:
            return disabledColor;
        default:
            return normalColor;
    }
}

float Selectable::StateScale() const {
    return currentState() == SelectionState::Pressed ? pressedScale : 1.0f;
}

void Selectable::OnPointerDown(const Vec2&) {
    pressed_ = true;
    pointerInside_ = true;
}

void Selectable::OnPointerDrag(const Vec2&, bool inside) {
    // pressed_ stays set, so sliding back onto the element shows it pressed again.
    pointerInside_ = inside;
}

void Selectable::OnPointerUp() {
    pressed_ = false;
    pointerInside_ = false;
}

void Selectable::OnDisable() {
    // Ends the press, so the element does not come back still pressed when enabled again.
    OnPointerUp();
}

}  // namespace engine
