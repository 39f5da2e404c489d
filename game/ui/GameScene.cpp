/*
 * Builds the objects of a match into a scene and, while it runs, keeps the camera on a frog and
 * leaves for the menu after the end. Prepare has to run before the scene loads; Register hands
 * Build to the SceneManager, and Start wires the settings button that Build looked up. Build's
 * order matters: the HUD templates go in before the PointBoard check and the Clock lookup, because
 * both look for what is already there. LateUpdate does the work of each frame, and GameManager's
 * state decides when the match counts as over.
 */
#include "game/ui/GameScene.h"

#include <memory>

#include "engine/core/Camera.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "engine/platform/Audio.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Controls.h"
#include "engine/ui/VirtualStick.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/ContentPoolable.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/CameraFollow.h"
#include "game/match/FxClaimItem.h"
#include "game/match/GameManager.h"
#include "game/match/PointBoard.h"
#include "game/profile/User.h"
#include "game/services/AdsManager.h"
#include "game/ui/FlagManager.h"
#include "game/ui/Loader.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupMatching.h"
#include "game/ui/ScreenBuilder.h"
#include "game/ui/TimeTextSetter.h"
#include "game/ui/UiLookup.h"

namespace game {

PB_COMPONENT(GameScene);

namespace {

constexpr const char* kRegistry = "Content";
constexpr const char* kHudTemplates = "Templates/Hud";
constexpr const char* kTutorialTemplates = "Templates/Tutorial";
constexpr const char* kTutorialName = "Tutorial";

// A template of the HUD file, loaded on first use; none (logged) when it is missing.
engine::GameObject* HudTemplate(const char* name) {
    // A hit skips the file; a miss loads the whole file and looks again, so one load can serve
    // later names too. On a null result Build goes on without that part.
    if (engine::GameObject* t = engine::TemplateLibrary::Find(name)) return t;
    engine::TemplateLibrary::LoadResult r = engine::TemplateLibrary::Load(kHudTemplates);
    if (!r.ok()) engine::Log::Warning(std::string("GameScene: ") + r.error);
    engine::GameObject* t = engine::TemplateLibrary::Find(name);
    if (t == nullptr) engine::Log::Warning(std::string("GameScene: no HUD template ") + name);
    return t;
}

// Null after a failed load; Build then goes on without the tutorial.
engine::GameObject* TutorialTemplate() {
    if (engine::GameObject* t = engine::TemplateLibrary::Find(kTutorialName)) return t;
    engine::TemplateLibrary::LoadResult r = engine::TemplateLibrary::Load(kTutorialTemplates);
    if (!r.ok()) engine::Log::Error(std::string("GameScene: ") + r.error);
    return engine::TemplateLibrary::Find(kTutorialName);
}

}  // namespace

void GameScene::Register() {
    if (engine::SceneManager::IsRegistered(kName)) return;
    engine::SceneManager::Register(kName, &GameScene::Build);
}

void GameScene::Build(engine::Scene& scene) {
    using engine::GameObject;
    GameObject* sceneRoot = GameObject::Create("GameScene", &scene);
    GameScene* self = sceneRoot->AddComponent<GameScene>();

    GameObject::Create("Content", &scene)->AddComponent<ContentPoolable>()->LoadRegistry(kRegistry);

    engine::Camera* camera = ScreenBuilder::AddCamera("Main Camera", scene, true);
    camera->gameObject()->AddComponent<CameraFollow>();
    self->sceneName = SceneName::GameScene;
    self->GameCamera = camera;
    self->UICamera = camera;
    ScreenBuilder::AddPopups(scene);

    GameObject* uiRoot = GameObject::Create("UI", &scene);
    self->ui = uiRoot;
    auto* canvas = uiRoot->AddComponent<engine::Canvas>();
    self->sceneOverlayCanvas = canvas;
    if (GameObject* hud = HudTemplate("HudCounters"))
        GameObject::Instantiate(*hud, &uiRoot->transform());
    if (GameObject* fx = HudTemplate("FxClaimItem"))
        GameObject::Instantiate(*fx, &uiRoot->transform());
    // Asked only after the HUD templates are instantiated, so a board that came with them is kept
    // and no second one is made.
    if (PointBoard::Instance() == nullptr)
        GameObject::CreateChild("PointBoard", uiRoot->transform())->AddComponent<PointBoard>();

    // Without this template btnSetting stays empty and Start leaves out the click handler; the
    // rest of the scene is built all the same.
    if (GameObject* own = ScreenBuilder::Instantiate(kTemplate, scene)) {
        own->transform().SetParent(&uiRoot->transform(), false);
        self->btnSetting = UiLookup::FindComponent<engine::Button>(*own, "btnSetting");
    }

    GameObject* sticks = GameObject::CreateChild("Joystick", uiRoot->transform());
    GameObject* moveObject = GameObject::CreateChild("Movement", sticks->transform());
    GameObject* jumpObject = GameObject::CreateChild("Jump", sticks->transform());
    auto* moveStick = moveObject->AddComponent<engine::VirtualStick>();
    auto* jumpStick = jumpObject->AddComponent<engine::VirtualStick>();

    // The first match is the tutorial, drawn over the HUD.
    if (!User::Instance().TutCompleted())
        if (GameObject* tutorial = TutorialTemplate())
            GameObject::Instantiate(*tutorial, &uiRoot->transform());

    GameObject* staticRoot = GameObject::Create("Static", &scene);
    GameObject* dynamicRoot = GameObject::Create("Dynamic", &scene);

    // The player's working record: the counters and the bots' score boost watch its
    // cells, and the player's frog fills it when it is set up.
    auto* manager = GameObject::Create("GameManager", &scene)->AddComponent<GameManager>();
    manager->playerData = std::make_shared<CharactorData_SO>();
    manager->staticTf = &staticRoot->transform();
    manager->dynamicTf = &dynamicRoot->transform();
    // Each stick object carries both a VirtualStick and a CanvasGroup; the manager gets both
    // handles, and joystick is their common parent.
    manager->joystick = sticks;
    manager->moveUJoystick = moveStick;
    manager->moveJoystick = moveObject->AddComponent<engine::CanvasGroup>();
    manager->jumpJoystick = jumpObject->AddComponent<engine::CanvasGroup>();
    manager->jumpUJoystick = jumpStick;

    // The HUD's clock follows the manager's playing time.
    if (GameObject* clock = UiLookup::Find(*uiRoot, "Clock"))
        if (auto* setter = clock->GetComponent<TimeTextSetter>())
            setter->floatRef.LinkTo(manager->playingTime.SharedVariable());
}

void GameScene::Prepare() {
    // The flag manager is made once: its object outlives scene loads, so later calls find
    // Instance() set. CreateFakePlayerInfos runs on every call.
    if (FlagManager::Instance() == nullptr) {
        engine::GameObject* flags = engine::GameObject::Create("FlagManager");
        flags->DontDestroyOnLoad();
        flags->AddComponent<FlagManager>()->Init();
    }
    PopupMatching::CreateFakePlayerInfos();
}

void GameScene::Start() {
    BaseScene::Start();
    if (engine::Button* button = btnSetting.Get()) {
        // Cleared first so that a click runs this handler alone; the popup manager is looked up at
        // click time, so no pointer to it is held.
        button->onClick.RemoveAll();
        button->onClick.Add([] {
            engine::Audio::PlaySound("BtnClick");
            if (PopupManager* popups = PopupManager::Instance())
                popups->OpenPopup(PopupID::PopupSetting);
        });
    }
}

void GameScene::BackToMenuAfterTheMatch() {
    const GameManager* manager = GameManager::Instance();
    if (leaving_ || manager == nullptr) return;
    const GameState state = manager->gameState();
    if (state != GameState::Win && state != GameState::Lose) return;
    // Real time, so a paused or slowed game clock does not stretch the wait.
    const double now = engine::Time::realtimeSinceStartup();
    // endedAt_ is negative until the first frame that sees Win or Lose, and is then set once.
    // Ended at 100.0, the match can leave from 103.0 on; an open popup or interstitial holds it
    // back on each frame it is there.
    if (endedAt_ < 0.0) endedAt_ = now;
    const PopupManager* popups = PopupManager::Instance();
    if (now - endedAt_ < kBackToMenuSeconds || (popups != nullptr && popups->hasPopup())) return;
    const AdsManager* ads = AdsManager::Instance();
    if (ads != nullptr && ads->isInterShowing) return;
    // LateUpdate may run again before the scene is gone; the flag keeps it from asking for the
    // change twice.
    leaving_ = true;
    // Only when no end-of-match popup could open; the match manager booked it then.
    Loader::ChangeScene(SceneName::MenuScene);
}

void GameScene::LateUpdate() {
    BackToMenuAfterTheMatch();
    engine::Camera* camera = engine::Camera::main();
    CameraFollow* follow = camera ? camera->GetComponent<CameraFollow>() : nullptr;
    // A role that is destroyed or inactive is replaced; when no frog is found the search runs
    // again next frame.
    if (follow == nullptr || (follow->role && follow->role->activeInHierarchy())) return;
    for (MainCharactor* frog : ILiveContent::GetAll<MainCharactor>())
        if (!frog->isEnemy) {
            follow->role = frog->gameObject();
            return;
        }
}

}  // namespace game
