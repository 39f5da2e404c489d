/*
 * Clears what a match leaves in globals and singletons, at two depths: ResetAll runs ResetMatch
 * first, then drops what is kept from one match to the next.
 */
#include "game/match/RunState.h"

#include "engine/core/Engine.h"
#include "game/characters/CharactorMatchLinks.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/CharactorList.h"
#include "game/match/GameEvent.h"
#include "game/match/GameManager.h"
#include "game/match/MapManager.h"
#include "game/match/MapPrefab.h"
#include "game/profile/User.h"
#include "game/services/Services.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupMatching.h"
#include "game/ui/PopupTryNow.h"

namespace game {

void RunState::ResetMatch() {
    // The scene's objects are about to go: nothing may still list them or call back into
    // them while they are destroyed.
    MapPrefab::setupFrog = nullptr;
    MapPrefab::onBossComming.RemoveAll();
    SharedCharactorList()->Clear();
    CharactorMatchLinks::Reset();
    engine::Engine::Reset();
    // Emptied after the engine reset, so an OnDespawn that runs during it can still search this
    // list, as SpecialFood does for its marker.
    ILiveContent::all.clear();
    GameEvent::ClearDelegates();
    PopupManager::OnShowDone.RemoveAll();
    PopupManager::OnCloseDoneEvent.RemoveAll();
    PopupMatching::playerInfos.clear();
    MapManager::ResetCache();
}

void RunState::ResetAll() {
    ResetMatch();
    // Dropped last, once the match is gone, so that match teardown does not meet a fresh profile.
    User::ResetInstance();
    PopupTryNow::isTried = false;
    PopupTryNow::setId(ItemID::None);
    GameManager::neverDie = false;
    GameManager::withPopups = true;
    Services::ResetRun();
}

}  // namespace game
