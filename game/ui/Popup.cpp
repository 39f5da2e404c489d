/*
 * Runs one showing of a dialog from open to closed. OnShow activates the object and binds the
 * close button; Close plays the clip and leaves the rest to the DestroyPopup coroutine, or
 * finishes at once when there is no animator. Both ways end in CompleteClose, which raises the
 * close events, deactivates the object and reports to PopupManager. isClosing_ blocks a second
 * close until the next OnShow clears it.
 */
#include "game/ui/Popup.h"

#include <exception>

#include "engine/animation/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Audio.h"
#include "game/match/GameManager.h"
#include "game/ui/BaseScene.h"
#include "game/ui/PopupManager.h"

namespace game {

PB_COMPONENT(Popup);

namespace {

const engine::WaitForSecondsRealtime kBackRetry{0.1f};
const engine::WaitForSecondsRealtime kCloseWait{Popup::kCloseSeconds};

// The sticks come back only to a match in play; before and after it the match manager
// keeps them hidden.
void ShowSticks(bool show) {
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr) return;
    if (show && manager->gameState() != GameState::Playing) return;
    if (engine::GameObject* sticks = manager->joystick.Get()) sticks->SetActive(show);
}

}  // namespace

engine::Animator* Popup::animator() const {
    return animator_.Get();
}

void Popup::Awake() {
    animator_ = gameObject()->GetComponent<engine::Animator>();
    if (!btnClosePath.empty() && btnClose.Get() == nullptr)
        btnClose = Find<engine::Button>(btnClosePath);
}

void Popup::OnShow() {
    if (BaseScene::currentSceneName == SceneName::GameScene) {
        ShowSticks(false);
        engine::Time::setTimeScale(isPause ? 0.0f : 1.0f);
    }
    gameObject()->SetActive(true);
    isClosing_ = false;
    onOpen.Invoke();
    if (engine::Animator* a = animator()) a->Play("Open");
    if (engine::Button* button = btnClose.Get()) {
        // The object is reused, so without this a second showing would add a second listener and
        // play the click twice.
        button->onClick.RemoveAll();
        engine::Weak<Popup> self(this);
        button->onClick.Add([self] {
            engine::Audio::PlaySound("BtnClick");
            if (Popup* p = self.Get()) p->Close();
        });
    }
    engine::Audio::PlaySound(openSound);
}

void Popup::Close() {
    if (skipClose_ || isClosing_) return;
    isClosing_ = true;
    // The back key reaches this; nothing raised here may break the popup manager.
    try {
        if (engine::Animator* a = animator()) {
            a->Play("Close");
            StartCoroutine(DestroyPopup(), "Popup.DestroyPopup");
        } else {
            CompleteClose();
        }
    } catch (const std::exception& e) {
        engine::Log::Warning(std::string("Popup: closing ") + ToString(popupID) +
                             " failed: " + e.what());
    }
}

void Popup::Hide() {
    if (engine::Animator* a = animator()) a->Play("Close");
}

engine::Routine Popup::IEClose() {
    co_await kBackRetry;
    Close();
}

engine::Routine Popup::DestroyPopup() {
    // Waits in real time, because OnShow may have set the time scale to 0, at which a scaled wait
    // would not end.
    co_await kCloseWait;
    CompleteClose();
}

void Popup::CompleteClose() {
    const PopupID id = popupID;
    onClose.Invoke();
    gameObject()->SetActive(false);
    onCloseDone.Invoke();
    PopupManager::OnCloseDone(id);
    if (BaseScene::currentSceneName != SceneName::GameScene) return;
    const PopupManager* popups = PopupManager::Instance();
    // Asked after OnCloseDone has told the manager of this close. While another popup is still
    // open, game time and sticks stay as they are.
    if (popups == nullptr || !popups->hasPopup()) {
        engine::Time::setTimeScale(1.0f);
        ShowSticks(true);
    }
}

// Stopping the coroutines also drops a pending DestroyPopup, so a popup disabled in the middle of
// closing does not complete that close later.
void Popup::OnDisable() {
    // Run-time listeners belong to one showing; the next opener binds its own.
    StopAllCoroutines();
    onOpen.RemoveAll();
    onClose.RemoveAll();
    onCloseDone.RemoveAll();
}

}  // namespace game
