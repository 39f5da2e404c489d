#pragma once
// A real match in the game scene: the shipped content, a scratch profile, the
// participants built as the menu's Play builds them, and helpers to reach the frogs.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "engine/platform/Storage.h"
#include "game/bots/EnemyController.h"
#include "game/bots/EnemyTaskManager.h"
#include "game/bots/IBotLegs.h"
#include "game/bots/RankToBotLevelManager.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/CharactorList.h"
#include "game/match/GameEvent.h"
#include "game/match/GameManager.h"
#include "game/match/MapManager.h"
#include "game/match/MapPrefab.h"
#include "game/match/MatchRun.h"
#include "game/match/RunState.h"
#include "game/profile/User.h"
#include "game/ui/FlagManager.h"
#include "game/ui/GameScene.h"
#include "game/ui/PopupMatching.h"

namespace game::testing {

// Legs that only record what a brain asks of them.
struct RecordingLegs : IBotLegs {
    std::vector<engine::Vec3> destinations;
    int jumpPresses = 0;
    int jumpReleases = 0;
    bool arrived = false;
    void SetDestination(const engine::Vec3& d) override { destinations.push_back(d); }
    bool IsReachDestination() const override { return arrived; }
    void PressJump() override { ++jumpPresses; }
    void ReleaseJump() override { ++jumpReleases; }
};

class BotMatchFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/pb-bots-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        engine::Storage::SetDataDirOverride(dir_.string());
        RunState::ResetAll();
        RankToBotLevelManager::InstallRankService();
        PrepareProfile();
    }

    // The profile a match of these tests starts from.
    static void PrepareProfile() {
        User& user = User::Instance();
        user.SetTutCompleted(true);
        user.SetItem(ItemID::PlayCount, 5);
    }

    void TearDown() override {
        run.End();
        RunState::ResetAll();
        engine::Storage::SetDataDirOverride("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    // The game's match run, the player's frog left to the sticks: the participants are
    // built and the game scene loaded (an earlier match of the test is reset first).
    void StartMatch() {
        MatchRunOptions options;
        options.seed = 5;
        options.autopilot = false;
        options.beforeSceneLoad = beforeLoad;
        ASSERT_TRUE(run.Start(options));
        manager = GameManager::Instance();
        ASSERT_NE(manager, nullptr);
        Frames(1);  // the manager's first frame places the map
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::HeadlessFrame();
    }
    static void Seconds(double s) { Frames(static_cast<int>(s * 60.0) + 1); }
    // Runs until `pred` holds or `limit` seconds of game time have passed.
    static bool RunUntil(const std::function<bool()>& pred, double limit) {
        const double end = engine::Time::time() + limit;
        while (engine::Time::time() < end) {
            if (pred()) return true;
            engine::Engine::HeadlessFrame();
        }
        return pred();
    }

    static std::vector<MainCharactor*> Bots() {
        return ILiveContent::GetAll<MainCharactor>(
            [](MainCharactor* f) { return f->isEnemy && !f->isBoss && !f->IsDead(); });
    }
    static MainCharactor* Player() {
        for (MainCharactor* f : ILiveContent::GetAll<MainCharactor>())
            if (!f->isEnemy) return f;
        return nullptr;
    }
    // A bot whose brain is running, once the bots are on the map.
    MainCharactor* RunningBot() {
        MainCharactor* found = nullptr;
        RunUntil(
            [&] {
                for (MainCharactor* b : Bots())
                    if (auto* brain = b->GetModule<EnemyController>();
                        brain && brain->CurrentTask() != nullptr) {
                        found = b;
                        return true;
                    }
                return false;
            },
            20.0);
        return found;
    }

    std::function<void()> beforeLoad;
    MatchRun run;
    GameManager* manager = nullptr;
    std::filesystem::path dir_;
};

}  // namespace game::testing
