#include "game/ui/GameLaunch.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "game/bots/RankToBotLevelManager.h"
#include "game/match/RunState.h"
#include "game/ui/ScreenBuilder.h"
#include "game/ui/SplashScene.h"

namespace game {

bool GameLaunch::Start() {
    // The splash reads the profile of the data folder in use.
    RunState::ResetAll();
    RankToBotLevelManager::InstallRankService();
    ScreenBuilder::RegisterScenes();
    if (!engine::SceneManager::LoadScene(SplashScene::kName)) {
        engine::Log::Error("GameLaunch: the splash scene cannot be loaded");
        return false;
    }
    return true;
}

void GameLaunch::End() {
    RunState::ResetAll();
}

}  // namespace game
