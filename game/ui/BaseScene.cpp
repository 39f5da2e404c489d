/*
 * Runs the set-up and tear-down that scenes share. Start points popups and feedback at the scene's
 * camera, restores time scale, and picks music and theme by scene name; OnDisable undoes what
 * could leak into the next scene.
 */
#include "game/ui/BaseScene.h"

#include <cstdint>
#include <random>
#include <string>

#include "engine/core/Camera.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Audio.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/FxClaimItem.h"
#include "game/match/GameEvent.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ThisPlatform.h"
#include "game/ui/UI_Theme.h"

namespace game {

PB_COMPONENT(BaseScene);

namespace {

// The track is drawn from a stream of its own, so the music never shifts what a seeded
// match draws.
int MusicTrack() {
    constexpr std::uint64_t kMusicStream = 0x6d75736963;  // "music"
    static std::mt19937_64 generator;
    static std::uint64_t generation = ~0ull;
    // Reseeding happens only when the engine's seed generation changes. Scenes within one
    // generation go on along the stream, and the same seed gives the same order of tracks.
    if (generation != engine::Random::SeedGeneration()) {
        generation = engine::Random::SeedGeneration();
        generator.seed(engine::Random::DeriveSeed(kMusicStream));
    }
    return engine::UniformInt(generator, 0, 3);
}

}  // namespace

void BaseScene::Start() {
    // A new run starts from the splash again.
    engine::Engine::AddResetHook("BaseScene", [] { currentSceneName = SceneName::SplashScene; });
    engine::Time::setTargetFrameRate(60);
    ThisPlatform::ApplySafeArea();
    if (PopupManager* popups = PopupManager::Instance()) popups->OnSetupCamera(UICamera.Get());
    if (FxClaimItem* fx = FxClaimItem::Instance()) fx->OnSetupCamera(UICamera.Get());
    currentSceneName = sceneName;
    // A scene left while paused or slowed would otherwise pass its time scale on.
    engine::Time::setTimeScale(1.0f);
    if (sceneName != SceneName::SplashScene)
        engine::Audio::PlayMusic("GamePlay" + std::to_string(MusicTrack()));
    // The theme group shows in every scene that has one, except the game scene.
    if (ui_Theme.Get() != nullptr) ActiveTheme(sceneName != SceneName::GameScene);
}

void BaseScene::ActiveTheme(bool isActive) {
    if (UI_Theme* theme = ui_Theme.Get()) theme->SetActive(isActive);
}

void BaseScene::CleanUp() {
    GameEvent::ClearDelegates();
    ILiveContent::KillEverything();
    engine::Log::Info("Clean up scene");
}

void BaseScene::OnDisable() {
    // Hub listeners go first, so events raised by Reset's listeners or by dying objects no longer
    // reach the handlers dropped here.
    GameEvent::ClearDelegates();
    Reset.Invoke();
    ILiveContent::KillEverything();
    if (PopupManager* popups = PopupManager::Instance()) popups->DisableAllPopup();
}

}  // namespace game
