/*
 * Takes a popup from its template to the screen and tidies up after it closes. FindOrCreate
 * supplies the instance, Open sets the theme and banner and handles a delay, and Show lists the
 * popup, runs the caller's callback, shows it and reports when its opening clip has ended. Two
 * orders are kept side by side: the popups list, in order of opening, decides which popup is
 * showing, while the order of the child objects decides what the back key closes. loadingShown_
 * links a delayed opening to the loading popup that has to go once the awaited popup opens.
 */
#include "game/ui/PopupManager.h"

#include "engine/animation/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/Content.h"
#include "game/services/AdsManager.h"
#include "game/ui/BaseScene.h"

namespace game {

PB_COMPONENT(PopupManager);

namespace {

// Anchors at 0 and 1 with no offset and no extra size make the rect equal to its parent's: under a
// 1080 x 1920 canvas the popup is 1080 x 1920.
void FillParent(engine::GameObject& object) {
    if (auto* rect = object.GetComponent<engine::RectTransform>()) {
        rect->anchorMin = engine::Vec2(0.0f);
        rect->anchorMax = engine::Vec2(1.0f);
        rect->anchoredPosition = engine::Vec2(0.0f);
        rect->sizeDelta = engine::Vec2(0.0f);
    }
}

// Length of the clip the popup's controller plays now, 0 when it plays none.
float PlayingClipSeconds(const Popup& popup) {
    const engine::Animator* a = popup.animator();
    if (a == nullptr) return 0.0f;
    const engine::AnimationClip* clip = a->controller().currentClip();
    return clip ? clip->length : 0.0f;
}

}  // namespace

void PopupManager::Awake() {
    Singleton<PopupManager>::Awake();
    canvas = gameObject()->GetComponent<engine::Canvas>();
}

void PopupManager::Start() {
    // The GetPopup test keeps an instance that already exists from being listed again, so an id
    // repeated in the scene data is made once.
    for (PopupID id : preInstantsPopups)
        if (GetPopup(id) == nullptr)
            if (Popup* made = FindOrCreate(id)) popups.emplace_back(made);
    // Until this is set LateUpdate ignores the back key.
    isInit = true;
}

void PopupManager::LateUpdate() {
    if (!isInit || !engine::Input::BackPressed() || !hasPopup()) return;
    CloseCurrentPopup();
}

Popup* PopupManager::FindOrCreate(PopupID id) {
    if (Popup* existing = GetPopup(id)) return existing;
    Popup* templ = Content::GetPrefab<Popup>([id](Popup* p) { return p->popupID == id; });
    if (templ == nullptr) {
        engine::Log::Error(std::string("PopupManager: no popup template has the id ") +
                           ToString(id) + "; nothing opens");
        return nullptr;
    }
    // Made as a child of the manager, which is how GetPopup finds it before it is listed.
    engine::GameObject* object =
        engine::GameObject::Instantiate(*templ->gameObject(), &transform());
    // Templates are kept inactive so a new popup stays hidden until its first show; one
    // saved active is hidden here for the same reason.
    if (object->activeSelf()) object->SetActive(false);
    FillParent(*object);
    // Listed when it opens.
    return object->GetComponent<Popup>();
}

void PopupManager::Open(Popup& popup, std::function<void(Popup*)> onOpened, float delay) {
    if (BaseScene* scene = BaseScene::Instance()) scene->ActiveTheme(true);
    if (AdsManager* ads = AdsManager::Instance()) {
        if (popup.isShowBanner)
            ads->ShowBanner();
        else
            ads->HideBanner();
    }
    if (delay > 0.0f) {
        // This nested call has no delay, so it runs straight through Show before returning here.
        OpenPopup(PopupID::PopupLoading);
        // Remembered only once the loading popup is up, so its own show does not close it.
        loadingShown_ = true;
        // The coroutine holds the popup weakly: if it is destroyed during the wait, nothing is
        // shown.
        StartCoroutine(IE_Open(&popup, std::move(onOpened), delay), "PopupManager.IE_Open");
        return;
    }
    Show(popup, onOpened);
}

engine::Routine PopupManager::IE_Open(engine::Weak<Popup> popup,
                                      std::function<void(Popup*)> onOpened, float delay) {
    engine::WaitForSeconds wait{delay};
    co_await wait;
    if (Popup* p = popup.Get()) Show(*p, onOpened);
}

void PopupManager::Show(Popup& popup, std::function<void(Popup*)>& onOpened) {
    popups.emplace_back(&popup);
    // A popup that is already active when shown again takes the loading popup down right here;
    // otherwise the onOpen listener below does it.
    if (popup.gameObject()->activeSelf() && loadingShown_) {
        for (const auto& weak : popups)
            if (Popup* p = weak.Get(); p != nullptr && p->popupID == PopupID::PopupLoading) {
                p->Close();
                break;
            }
        loadingShown_ = false;
    }
    // Runs before OnShow, so the popup shows with the data its opener has set.
    if (onOpened) onOpened(&popup);
    engine::Weak<PopupManager> self(this);
    // Does nothing while loadingShown_ is false, as for a popup opened without a delay. The weak
    // reference covers a manager that is gone by the time the event fires.
    popup.onOpen.Add([self] {
        PopupManager* manager = self.Get();
        if (manager == nullptr || !manager->loadingShown_) return;
        manager->OnClosePopup(PopupID::PopupLoading);
        manager->loadingShown_ = false;
    });
    // The last sibling is drawn over the others and is the first that CloseCurrentPopup looks at.
    popup.transform().SetAsLastSibling();
    popup.OnShow();
    // Read after OnShow, when the opening clip may be playing. A clip of 0.5 seconds puts the done
    // step half a second later; with no clip it happens within this call.
    const float clip = PlayingClipSeconds(popup);
    if (clip > 0.0f) {
        StartCoroutine(IE_ShowDone(&popup, clip), "PopupManager.IE_ShowDone");
        return;
    }
    popup.OnShowDone();
    OnShowDone.Invoke(popup.popupID, &popup);
}

engine::Routine PopupManager::IE_ShowDone(engine::Weak<Popup> popup, float clipSeconds) {
    // Real time, so the done step still comes when the popup opens with the game's time scale at
    // 0.
    engine::WaitForSecondsRealtime wait{clipSeconds};
    co_await wait;
    if (Popup* p = popup.Get()) {
        p->OnShowDone();
        OnShowDone.Invoke(p->popupID, p);
    }
}

Popup* PopupManager::GetPopup(PopupID id) const {
    // Closed instances match too, which is what lets FindOrCreate reuse them.
    for (const auto& weak : popups)
        if (Popup* p = weak.Get(); p != nullptr && p->popupID == id) return p;
    // Made but never opened yet: a child of the manager.
    for (engine::Transform* child : transform().children())
        if (Popup* p = child->gameObject()->GetComponent<Popup>(); p != nullptr && p->popupID == id)
            return p;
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
    // The newest listing wins. If A and B were listed at start and A then opens over B, the list
    // is A, B, A and the last active entry is A.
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
        // Returning here, not moving on to the next child, keeps a second press during a close
        // from closing the popup underneath.
        if (popup->isPopupGameWin || popup->isClosing()) return;
        popup->Close();
        // Close may already have deactivated the popup; if not, the manager runs its closing
        // routine.
        if (child->activeSelf()) StartCoroutine(popup->IEClose(), "Popup.IEClose");
        return;
    }
}

void PopupManager::DisableAllPopup() {
    // A copy, because deactivating a popup runs its hooks, and these could change the child list
    // during the loop.
    const std::vector<engine::Transform*> children = transform().children();
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        engine::GameObject* child = (*it)->gameObject();
        if (child->activeSelf() && child->GetComponent<Popup>() != nullptr) child->SetActive(false);
    }
}

void PopupManager::OnSetupCamera(engine::Camera* camera) {
    if (engine::Canvas* c = canvas.Get()) {
        c->renderMode = engine::CanvasRenderMode::ScreenSpaceCamera;
        c->worldCamera = camera;
        c->planeDistance = kPlaneDistance;
        c->sortingLayerName = kSortingLayer;
        c->sortingOrder = kSortingOrder;
    }
    DisableAllPopup();
}

void PopupManager::OnCloseDone(PopupID id) {
    // Listeners run before the test below, so when one of them opens a follow-up popup the banner
    // and theme are left to that popup.
    OnCloseDoneEvent.Invoke(id);
    PopupManager* manager = Instance();
    if (manager != nullptr && manager->hasPopup()) return;
    AdsManager* ads = AdsManager::Instance();
    // Outside the match the banner returns and the theme stays as it is; in the match the banner
    // is hidden and the theme decorations go off.
    if (BaseScene::currentSceneName != SceneName::GameScene) {
        if (ads) ads->ShowBanner();
        return;
    }
    if (ads) ads->HideBanner();
    if (BaseScene* scene = BaseScene::Instance()) scene->ActiveTheme(false);
}

}  // namespace game
