#include "game/ui/Popup.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Audio.h"
#include "game/ui/PopupManager.h"

namespace game {

PB_COMPONENT(Popup);

void Popup::OnShow() {
    gameObject()->SetActive(true);
    isClosing_ = false;
    onOpen.Invoke();
    if (engine::Button* button = btnClose.Get()) {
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
    CompleteClose();
}

void Popup::CompleteClose() {
    const PopupID id = popupID;
    onClose.Invoke();
    gameObject()->SetActive(false);
    onCloseDone.Invoke();
    PopupManager::OnCloseDone(id);
}

void Popup::OnDisable() {
    // Run-time listeners belong to one showing; the next opener binds its own.
    StopAllCoroutines();
    onOpen.RemoveAll();
    onClose.RemoveAll();
    onCloseDone.RemoveAll();
}

}  // namespace game
