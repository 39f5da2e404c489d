#pragma once
// Small steps every popup takes with the objects of its layout: set a label, show or hide
// an object, bind a button (removing what it was bound to before, so a popup shown again
// never binds twice). Missing objects are skipped: a layout may leave any of them out.
#include <functional>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace game {

class UiBind {
  public:
    static void SetText(const engine::Weak<engine::Text>& label, const std::string& text) {
        if (engine::Text* t = label.Get()) t->text = text;
    }
    static void Show(const engine::Weak<engine::GameObject>& object, bool shown) {
        if (engine::GameObject* o = object.Get()) o->SetActive(shown);
    }
    template <class T>
    static void ShowOwner(const engine::Weak<T>& component, bool shown) {
        if (T* c = component.Get()) c->gameObject()->SetActive(shown);
    }
    static void SetInteractable(const engine::Weak<engine::Button>& button, bool on) {
        if (engine::Button* b = button.Get()) b->interactable = on;
    }
    static void OnClick(const engine::Weak<engine::Button>& button, std::function<void()> action) {
        engine::Button* b = button.Get();
        if (b == nullptr) return;
        b->onClick.RemoveAll();
        b->onClick.Add(std::move(action));
    }
};

}  // namespace game
