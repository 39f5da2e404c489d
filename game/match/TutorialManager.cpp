#include "game/match/TutorialManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Audio.h"

namespace game {

PB_COMPONENT(TutorialManager);

void TutorialManager::Show() {
    if (engine::GameObject* background = bg.Get()) background->SetActive(true);
    curPath = 0;
    step = 0;
    prevStep = -1;
    if (engine::Button* button = btnContinue.Get()) {
        button->onClick.RemoveAll();
        engine::Weak<TutorialManager> self(this);
        button->onClick.Add([self] {
            if (TutorialManager* t = self.Get()) t->OnContinue();
        });
    }
}

void TutorialManager::OnContinue() {
    engine::Audio::PlaySound("BtnClick");
    if (engine::Button* button = btnContinue.Get()) button->gameObject()->SetActive(false);
    ++step;
}

}  // namespace game
