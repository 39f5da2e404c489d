#include "game/ui/PopupManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Content.h"
#include "game/services/AdsManager.h"

namespace game {

PB_COMPONENT(PopupManager);

namespace {

void FillParent(engine::GameObject& object) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        rect->anchorMin = engine::Vec2(0.0f);
        rect->anchorMax = engine::Vec2(1.0f);
        rect->anchoredPosition = engine::Vec2(0.0f);
        rect->sizeDelta = engine::Vec2(0.0f);
    }
}

}  // namespace

void PopupManager::Start() {
    for (PopupID id : preInstantsPopups)
        if (GetPopup(id) == nullptr)
            if (Popup* made = FindOrCreate(id)) popups.emplace_back(made);
    isInit = true;
}

Popup* PopupManager::FindOrCreate(PopupID id) {
    if (Popup* existing = GetPopup(id)) return existing;
    Popup* templ = Content::GetPrefab<Popup>([id](Popup* p) { return p->popupID == id; });
    if (templ == nullptr) {
        engine::Log::Error(std::string("PopupManager: no popup template has the id ") +
                           ToString(id));
        return nullptr;
    }
    engine::GameObject* object =
        engine::GameObject::Instantiate(*templ->gameObject(), &transform());
    // Templates are kept inactive so a new popup stays hidden until its first show; one
    // saved active is hidden here for the same reason.
    if (object->activeSelf()) object->SetActive(false);
    FillParent(*object);
    // Listed when it opens.
    return object->GetComponent<Popup>();
}

void PopupManager::BeginOpen(Popup& popup) {
    if (AdsManager* ads = AdsManager::Instance()) {
        if (popup.isShowBanner)
            ads->ShowBanner();
        else
            ads->HideBanner();
    }
    popups.emplace_back(&popup);
}

void PopupManager::FinishOpen(Popup& popup) {
    popup.transform().SetAsLastSibling();
    popup.OnShow();
    popup.OnShowDone();
    OnShowDone.Invoke(popup.popupID, &popup);
}

Popup* PopupManager::GetPopup(PopupID id) const {
    for (const auto& weak : popups)
        if (Popup* p = weak.Get(); p != nullptr && p->popupID == id) return p;
    return nullptr;
}

bool PopupManager::IsPopupActive(PopupID id) const {
    for (const auto& weak : popups)
        if (Popup* p = weak.Get();
            p != nullptr && p->popupID == id && p->gameObject()->activeInHierarchy())
            return true;
    return false;
}

bool PopupManager::hasPopup() const {
    return !GetOpeningPopups().empty();
}

std::vector<Popup*> PopupManager::GetOpeningPopups() const {
    std::vector<Popup*> open;
    for (const auto& weak : popups)
        if (Popup* p = weak.Get(); p != nullptr && p->gameObject()->activeInHierarchy())
            open.push_back(p);
    return open;
}

Popup* PopupManager::TopPopup() const {
    const std::vector<Popup*> open = GetOpeningPopups();
    return open.empty() ? nullptr : open.back();
}

PopupID PopupManager::showingPopup() const {
    const Popup* top = TopPopup();
    return top ? top->popupID : PopupID::None;
}

void PopupManager::CloseCurrentPopup() {
    const auto& children = transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject* child = (*it)->gameObject();
        Popup* popup = child->GetComponent<Popup>();
        if (popup == nullptr || !child->activeSelf()) continue;
        if (popup->isPopupGameWin || popup->isClosing()) return;
        popup->Close();
        return;
    }
}

void PopupManager::DisableAllPopup() {
    const std::vector<engine::Transform*> children = transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject* child = (*it)->gameObject();
        if (child->activeSelf() && child->GetComponent<Popup>() != nullptr) child->SetActive(false);
    }
}

void PopupManager::OnCloseDone(PopupID id) {
    OnCloseDoneEvent.Invoke(id);
}

}  // namespace game
