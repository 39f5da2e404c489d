/*
 * Rebuilds the engine's global state for each test and fills it with templates written as inline
 * JSON. SetUp first clears what an earlier test may have left in statics, then loads the
 * templates, registers them by name and creates the manager, scene and sticks that the tests use.
 * Tests move time only through Frames and Seconds, which run headless frames, so nothing depends
 * on the wall clock.
 */
#pragma once
// Popups on a small fixture: a registry with three plain popups (one with an "Open" and
// "Close" clip), the popup manager, the advertising manager and the match's sticks. The
// scene counts as the menu unless a test says otherwise.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "engine/platform/Audio.h"
#include "game/foundation/ContentPoolable.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/GameEvent.h"
#include "game/match/GameManager.h"
#include "game/services/AdsManager.h"
#include "game/ui/BaseScene.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UI_Theme.h"

namespace game::testing {

class PopupFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::TemplateLibrary::Clear();
        engine::Engine::Reset();
        engine::Time::setTimeScale(1.0f);
        engine::Audio::SetDevice(nullptr);
        GameEvent::ClearDelegates();
        ILiveContent::all.clear();
        // These events are static and outlive a test. A handler left behind would call into a
        // fixture that is gone.
        PopupManager::OnShowDone.RemoveAll();
        PopupManager::OnCloseDoneEvent.RemoveAll();
        BaseScene::currentSceneName = SceneName::MenuScene;
        // The templates differ in what the tests need: A pauses the game, B does not, Win is
        // flagged as the game-win popup, and Animated has two clips of 0.25 seconds. They start
        // inactive, so a popup can be seen before its show.
        auto loaded = engine::TemplateLibrary::LoadJson(nlohmann::json::parse(R"({"templates": [
            {"name": "A", "active": false,
             "components": [{"type": "Popup", "popupID": "PopupComingSoon", "isPause": true}]},
            {"name": "B", "active": false,
             "components": [{"type": "Popup", "popupID": "PopupDailyGift"}]},
            {"name": "Win", "active": false,
             "components": [{"type": "Popup", "popupID": "PopupGameWin", "isPopupGameWin": true}]},
            {"name": "Animated", "active": false, "components": [
                {"type": "Popup", "popupID": "PopupShop", "isShowBanner": false},
                {"type": "Animator", "ignoreTimeScale": true, "controller": {"states": [
                    {"name": "Open", "clip": {"name": "Open", "length": 0.25}},
                    {"name": "Close", "clip": {"name": "Close", "length": 0.25}}]}}]},
            {"name": "Loading", "active": false,
             "components": [{"type": "Popup", "popupID": "PopupLoading"}]}
        ]})"),
                                                        "PopupTest.json");
        // A failed load ends SetUp here and leaves the pointers below null.
        ASSERT_TRUE(loaded.ok()) << loaded.error;
        auto* registry = engine::GameObject::Create("Content")->AddComponent<ContentPoolable>();
        for (const char* name : {"A", "B", "Win", "Animated", "Loading"})
            registry->AddEntry(engine::TemplateLibrary::Find(name), "Popups");
        popups = engine::GameObject::Create("Popups")->AddComponent<PopupManager>();
        scene = engine::GameObject::Create("Scene")->AddComponent<BaseScene>();
        // The scene's own name and the static current name are separate, and both say menu. Tests
        // that play in the match change only the static one.
        scene->sceneName = SceneName::MenuScene;
        sticks = engine::GameObject::Create("Joystick");
        // The match manager only as the owner of the sticks: it never starts a match here.
        manager = engine::GameObject::Create("GameManager")->AddComponent<GameManager>();
        // Disabled before the first frame runs below.
        manager->setEnabled(false);
        manager->joystick = sticks;
        Frames(1);
    }

    void TearDown() override {
        engine::TemplateLibrary::Clear();
        engine::Engine::Reset();
        engine::Time::setTimeScale(1.0f);
        GameEvent::ClearDelegates();
        // The current scene name is static too, so it is put back for the next test.
        BaseScene::currentSceneName = SceneName::SplashScene;
    }

    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::HeadlessFrame();
    }
    // Counts sixty frames to the second and adds two, so that a wait of exactly s has passed:
    // Seconds(0.4f) runs 24 + 2 = 26 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f) + 2); }

    PopupManager* popups = nullptr;
    BaseScene* scene = nullptr;
    engine::GameObject* sticks = nullptr;
    GameManager* manager = nullptr;
};

}  // namespace game::testing
