/*
 * Starts, steps and ends one match on top of engine and game state that is shared by the whole
 * process. Start clears that state, seeds the random numbers, makes the objects the game scene
 * expects, installs the frog setup hook and then loads the scene. running_ guards the rest:
 * without a running match, Step and End do nothing and the queries give neutral answers. Since the
 * state is shared, two sessions cannot run side by side.
 */
#include "frontend/session/MatchSession.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "game/bots/EnemyController.h"
#include "game/bots/StickAutopilot.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/CharactorList.h"
#include "game/match/GameEvent.h"
#include "game/match/GameManager.h"
#include "game/match/MapManager.h"
#include "game/match/MapPrefab.h"
#include "game/ui/FlagManager.h"
#include "game/ui/GameScene.h"
#include "game/ui/PopupMatching.h"

namespace frontend {
namespace {

// Nothing of an earlier match (or of a test before) reaches this one.
void ResetRun() {
    game::SharedCharactorList()->Clear();
    engine::Engine::Reset();
    game::GameEvent::ClearDelegates();
    game::ILiveContent::all.clear();
    game::MapManager::ResetCache();
}

}  // namespace

MatchSession::~MatchSession() {
    End();
}

bool MatchSession::Start(const MatchSessionOptions& options) {
    // Ends a match this session still runs; the ResetRun below is needed as well, because End
    // returns early when none is running.
    End();
    options_ = options;
    ResetRun();
    // Seeding follows the reset and precedes everything made for the match, so that setup draws
    // from the chosen seed.
    engine::Random::Seed(options.seed);
    game::GameScene::Register();

    engine::GameObject* flags = engine::GameObject::Create("FlagManager");
    // Keeps the flags alive through the scene load further down.
    flags->DontDestroyOnLoad();
    flags->AddComponent<game::FlagManager>()->Init();
    game::PopupMatching::CreateFakePlayerInfos();

    const bool autopilot = options.autopilot;
    const int level = options.autopilotLevel;
    // The hook outlives this call, so it captures copies of the two settings rather than a
    // reference to the options.
    game::MapPrefab::setupFrog = [autopilot, level](game::ILiveContent& live, bool isBoss,
                                                    bool isTut) {
        auto* frog = dynamic_cast<game::MainCharactor*>(&live);
        if (frog == nullptr) return;
        frog->Setup(isBoss, isTut);
        if (frog->isEnemy) {
            game::EnemyController::AttachTo(*frog);
        } else if (autopilot) {
            auto* legs = frog->GetComponent<game::StickAutopilot>();
            // An existing stick component is reused, so a frog set up twice does not get a second
            // one.
            if (legs == nullptr) legs = frog->gameObject()->AddComponent<game::StickAutopilot>();
            game::EnemyController::AttachTo(*frog, level, legs);
        }
    };
    if (!engine::SceneManager::LoadScene(game::GameScene::kName)) {
        engine::Log::Error("MatchSession: the game scene cannot be loaded");
        // End would skip this, as running_ is still false.
        game::MapPrefab::setupFrog = nullptr;
        return false;
    }
    running_ = true;
    startTime_ = engine::Time::time();
    return true;
}

void MatchSession::Step(float seconds) {
    if (!running_) return;
    engine::Engine::Frame(seconds, seconds);
}

double MatchSession::Seconds() const {
    return running_ ? engine::Time::time() - startTime_ : 0.0;
}

// Wait stands for no match or no manager yet, so Over and PlayerWon are then false.
game::GameState MatchSession::State() const {
    const game::GameManager* manager = running_ ? game::GameManager::Instance() : nullptr;
    return manager ? manager->gameState() : game::GameState::Wait;
}

bool MatchSession::Over() const {
    const game::GameState s = State();
    return s == game::GameState::Win || s == game::GameState::Lose;
}

bool MatchSession::PlayerWon() const {
    return State() == game::GameState::Win;
}

void MatchSession::End() {
    if (!running_) return;
    running_ = false;
    game::MapPrefab::setupFrog = nullptr;
    ResetRun();
}

}  // namespace frontend
