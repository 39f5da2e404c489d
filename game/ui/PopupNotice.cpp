#include "game/ui/PopupNotice.h"

#include "engine/core/ComponentType.h"

namespace game {

PB_COMPONENT(PopupNotice);

void PopupNotice::Awake() {
    Popup::Awake();
    Bind();
}

// The opener fills the popup before its first show, while it has not woken yet.
void PopupNotice::Bind() {
    if (txtTitle.Get() == nullptr) txtTitle = Find<engine::Text>("txtTitle");
    if (txtNotice.Get() == nullptr) txtNotice = Find<engine::Text>("txtNotice");
}

void PopupNotice::SetData(const std::string& title, const std::string& notice) {
    Bind();
    if (engine::Text* t = txtTitle.Get()) t->text = title;
    if (engine::Text* t = txtNotice.Get()) t->text = notice;
}

}  // namespace game
