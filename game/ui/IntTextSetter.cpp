/*
 * Writes the cell's number into the label once in Start and again from a listener keyed by this,
 * which OnDestroy removes so the cell does not call a destroyed component.
 */
#include "game/ui/IntTextSetter.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Graphic.h"

namespace game {

PB_COMPONENT(IntTextSetter);

void IntTextSetter::Start() {
    text = gameObject()->GetComponent<engine::Text>();
    Show(intRef.Value());
    intRef.AddListener(this, [this](const int& value) { Show(value); });
}

void IntTextSetter::OnDestroy() {
    intRef.RemoveListener(this);
}

void IntTextSetter::Show(int value) {
    if (engine::Text* t = text.Get()) t->text = std::to_string(value);
}

}  // namespace game
