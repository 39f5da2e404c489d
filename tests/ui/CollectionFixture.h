/*
 * Builds a menu scene without a window for the collection tests and takes it down again. SetUp()
 * first redirects storage and resets the run, then adds the template registry and the popups,
 * loads the profile and starts the services. TearDown() finishes open requests before it resets
 * anything and deletes the folder last.
 */
#pragma once
// The collection screens on the shipped content: a scratch profile, the registry of every
// template (cells, skins, weapons, maps) and the popup manager, in the menu.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Http.h"
#include "engine/platform/Storage.h"
#include "game/foundation/ContentPoolable.h"
#include "game/match/RunState.h"
#include "game/profile/User.h"
#include "game/services/Services.h"
#include "game/ui/BaseScene.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ScreenBuilder.h"

namespace game::testing {

class CollectionFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/pb-collection-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        // Set before the profile is loaded, so that Load() works on the scratch folder and not on
        // a real profile.
        engine::Storage::SetDataDirOverride(dir_.string());
        RunState::ResetAll();
        // No audio device is set, so the tests don't depend on sound hardware.
        engine::Audio::SetDevice(nullptr);
        BaseScene::currentSceneName = SceneName::MenuScene;
        engine::Scene& scene = engine::SceneManager::ActiveScene();
        // The templates go in first, since popups and cells are created from them.
        ScreenBuilder::AddRegistry(scene);
        popups = ScreenBuilder::AddPopups(scene);
        User::Instance().Load();
        // The local ad service, answering at once.
        ServiceOptions options;
        options.ads = "delay=0";
        // Options are set before Start(), so that the ad service starts with them.
        Services::SetOptions(options);
        Services::Start();
        canvas = engine::GameObject::Create("Canvas");
        Frames(1);
    }
    void TearDown() override {
        engine::Http::Drain();
        RunState::ResetAll();
        Services::SetOptions({});
        BaseScene::currentSceneName = SceneName::SplashScene;
        engine::Storage::SetDataDirOverride("");
        std::filesystem::remove_all(dir_);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::HeadlessFrame();
    }
    // Fetched on each call instead of being kept, so a reset of the profile leaves no stale
    // reference here.
    static User& Profile() { return User::Instance(); }

    std::filesystem::path dir_;
    // Both pointers are set by SetUp() and not deleted by the fixture. They are unusable once the
    // run has been reset.
    PopupManager* popups = nullptr;
    engine::GameObject* canvas = nullptr;
};

}  // namespace game::testing
