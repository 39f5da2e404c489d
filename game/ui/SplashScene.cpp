/*
 * Brings the game up in a fixed order and then leaves for the first real scene. Build places the
 * screen, Start launches the coroutine, and the coroutine loads the profile before anything that
 * reads it, starts the services, waits, and changes scene. The app-open advertisement is reached
 * through two replaceable functions that may be unset.
 */
#include "game/ui/SplashScene.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/Audio.h"
#include "game/foundation/WaitForSecondsCache.h"
#include "game/foundation/WaitForSecondsWhile.h"
#include "game/profile/User.h"
#include "game/services/Services.h"
#include "game/ui/FlagManager.h"
#include "game/ui/GameScene.h"
#include "game/ui/Loader.h"
#include "game/ui/PopupMatching.h"
#include "game/ui/ScreenBuilder.h"

namespace game {

PB_COMPONENT(SplashScene);

namespace {

// Created on first need and kept across scene loads, so it outlives the splash.
FlagManager& Flags() {
    if (FlagManager* flags = FlagManager::Instance()) return *flags;
    engine::GameObject* object = engine::GameObject::Create("FlagManager");
    object->DontDestroyOnLoad();
    return *object->AddComponent<FlagManager>();
}

bool AppOpenAdAvailable() {
    // Calling an empty std::function throws, so it is tested first.
    return SplashScene::isAppOpenAdAvailable && SplashScene::isAppOpenAdAvailable();
}

}  // namespace

void SplashScene::Start() {
    StartCoroutine(IE_Start(), "SplashScene.IE_Start");
}

engine::Routine SplashScene::IE_Start() {
    engine::Screen::SetNeverSleep(true);
    User& user = User::Instance();
    user.Load();
    // Comes after Load, so the run's or build's theme wins over a saved one.
    user.SetTheme(themeOverride.value_or(theme));
    user.UpdateGlobalRank();
    InitAudio();
    Services::Start();  // analytics, remote settings, advertising and haptics
    FlagManager& flags = Flags();
    flags.Init();
    flags.GetMyCountryFlag();

    co_await WaitForSecondsCache::WAIT_TWO;
    // The wait ends early once an advertisement is ready; with no service set it runs its full
    // length.
    const WaitForSecondsWhile adWait([] { return !AppOpenAdAvailable(); }, kAdWaitSeconds);
    engine::WaitWhile untilAd = adWait;
    co_await untilAd;
    // Asked again because the wait may have ended by time alone.
    if (AppOpenAdAvailable() && showAppOpenAd) showAppOpenAd();

    const SceneName next = NextScene();
    if (next == SceneName::GameScene) GameScene::Prepare();
    Loader::ChangeScene(next);
}

void SplashScene::InitAudio() {
    ProfileServices& services = User::Services();
    // Later profile changes go through these hooks; the calls below apply the switches as loaded.
    services.setMusicVolume = [](float v) { engine::Audio::SetMusicVolume(v); };
    services.setSoundVolume = [](float v) { engine::Audio::SetSoundVolume(v); };
    const User& user = User::Instance();
    engine::Audio::SetMusicVolume(user.EnableMusic() ? 1.0f : 0.0f);
    engine::Audio::SetSoundVolume(user.EnableSound() ? 1.0f : 0.0f);
}

SceneName SplashScene::NextScene() {
    // A first launch goes straight into the tutorial match.
    return User::Instance().TutCompleted() ? SceneName::MenuScene : SceneName::GameScene;
}

void SplashScene::Build(engine::Scene& scene) {
    engine::GameObject* root = ScreenBuilder::Instantiate(kTemplate, scene);
    if (root == nullptr || root->GetComponent<SplashScene>() == nullptr) {
        // Without its screen the game still has to start.
        engine::Log::Error("SplashScene: the splash screen is missing; starting without it");
        // A bare object is enough, because the start-up work lives in the component.
        engine::GameObject::Create("SplashScene", &scene)->AddComponent<SplashScene>();
    }
}

}  // namespace game
