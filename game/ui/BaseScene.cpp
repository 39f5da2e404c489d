#include "game/ui/BaseScene.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/GameEvent.h"
#include "game/ui/PopupManager.h"

namespace game {

PB_COMPONENT(BaseScene);

void BaseScene::CleanUp() {
    GameEvent::ClearDelegates();
    ILiveContent::KillEverything();
    engine::Log::Info("Clean up scene");
}

void BaseScene::OnDisable() {
    GameEvent::ClearDelegates();
    Reset.Invoke();
    ILiveContent::KillEverything();
    if (PopupManager* popups = PopupManager::Instance()) popups->DisableAllPopup();
}

}  // namespace game
