#include "game/ui/GameLaunch.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "game/bots/RankToBotLevelManager.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/CharactorList.h"
#include "game/match/GameEvent.h"
#include "game/match/MapManager.h"
#include "game/profile/User.h"
#include "game/ui/ScreenBuilder.h"
#include "game/ui/SplashScene.h"

namespace game {

namespace {

void ResetRun() {
    SharedCharactorList()->Clear();
    engine::Engine::Reset();
    engine::TemplateLibrary::Clear();
    GameEvent::ClearDelegates();
    ILiveContent::all.clear();
    MapManager::ResetCache();
}

}  // namespace

bool GameLaunch::Start() {
    ResetRun();
    // The splash reads the profile of the data folder in use.
    User::ResetInstance();
    RankToBotLevelManager::InstallRankService();
    ScreenBuilder::RegisterScenes();
    if (!engine::SceneManager::LoadScene(SplashScene::kName)) {
        engine::Log::Error("GameLaunch: the splash scene cannot be loaded");
        return false;
    }
    return true;
}

void GameLaunch::End() {
    ResetRun();
}

}  // namespace game
