/*
 * Runs the tutorial as a coroutine over a step counter: two frogs are placed face to face, the
 * player reads, moves and jumps, and then the match begins. Awake finds the panels and the button,
 * and Show starts the coroutine. The button and input callbacks just raise step; IE_Tutorial
 * notices that it differs from prevStep, enters the new step through StartStep, and calls
 * StepUpdate each frame while the step lasts. Step 3 calls End, and IE_Closing hands over to the
 * match. Frogs and screen objects can vanish meanwhile, so their handles are checked at each use.
 */
#include "game/match/TutorialManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavMeshAgentComponent.h"
#include "engine/physics/Collider.h"
#include "engine/platform/Audio.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/VirtualStick.h"
#include "game/characters/CharactorAnimation.h"
#include "game/characters/CharactorDie.h"
#include "game/characters/CharactorInput.h"
#include "game/characters/CharactorMove.h"
#include "game/characters/CharactorNavMeshAgent.h"
#include "game/characters/CharactorSkin.h"
#include "game/characters/CharactorWeapon.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/WaitForSecondsCache.h"
#include "game/match/CameraFollow.h"
#include "game/match/FxClaimItem.h"
#include "game/match/GameEvent.h"
#include "game/match/GameManager.h"
#include "game/match/MapPrefab.h"
#include "game/profile/User.h"
#include "game/ui/BaseScene.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UiLookup.h"

namespace game {

PB_COMPONENT(TutorialManager);

// Near enough to watch the weapon; backed off where a screen is too narrow for the face-off.
const engine::Vec3 TutorialManager::kCloseUpCamera{0.0f, 4.5f, -5.4f};

namespace {

constexpr float kFollowCatchUpSeconds = 0.5f;

// The pointer of a dialog panel sits where the stick it asks for rests.
void PointAtStick(engine::GameObject& panel, const char* hintName,
                  const engine::VirtualStick* stick) {
    engine::GameObject* hint = UiLookup::Find(panel, hintName);
    if (hint == nullptr || stick == nullptr) return;
    auto* rt = hint->GetComponent<engine::RectTransform>();
    if (rt == nullptr) return;
    // restAnchor.x counts from the stick's own side, so any stick not on the left is mirrored: 0.2
    // becomes 0.8. Setting both anchors to one point pins the hint there instead of stretching it
    // with its parent.
    const float x =
        stick->side == engine::StickSide::Left ? stick->restAnchor.x : 1.0f - stick->restAnchor.x;
    rt->anchorMin = rt->anchorMax = engine::Vec2(x, stick->restAnchor.y);
}

// Does nothing when the object is null or already in the wanted state, which lets ApplySticks run
// each frame without switching objects again.
void SetShown(engine::GameObject* object, bool shown) {
    if (object != nullptr && object->activeSelf() != shown) object->SetActive(shown);
}

}  // namespace

// ---------------------------------------------------------------- set-up

void TutorialManager::Awake() {
    Singleton<TutorialManager>::Awake();
    const engine::GameObject& self = *gameObject();
    bg = UiLookup::Find(self, bgName);
    dialogs.clear();
    for (const std::string& name : dialogNames) {
        engine::GameObject* panel = UiLookup::Find(self, name);
        if (panel == nullptr) engine::Log::Error("TutorialManager: no dialog panel " + name);
        // A missing panel still takes its slot, as null: ShowDialog matches the index to the step
        // number, and a gap left out would shift the later panels.
        dialogs.emplace_back(panel);
    }
    btnContinue = UiLookup::FindComponent<engine::Button>(self, btnContinueName);
    if (btnContinue.Get() == nullptr)
        engine::Log::Error("TutorialManager: no Continue button " + btnContinueName);
    SetShown(bg.Get(), false);
    HideDialogs();
    ShowContinue(false);
}

void TutorialManager::OnDestroy() {
    // The callbacks were added under this pointer as their key, and the input module belongs to
    // the frog, so it may outlive the manager.
    if (CharactorInput* input = playerInput.Get()) {
        input->onInputPosChange.Remove(this);
        input->onInputJumpChange.Remove(this);
    }
    Singleton<TutorialManager>::OnDestroy();
}

void TutorialManager::Show() {
    SetShown(bg.Get(), true);
    curPath = 0;
    step = 0;
    // Differs from step 0, so the first turn of the loop in IE_Tutorial enters step 0 like any
    // other.
    prevStep = -1;
    if (engine::Button* button = btnContinue.Get()) {
        // Without this a second Show would add a second handler, and one press would raise step by
        // two.
        button->onClick.RemoveAll();
        engine::Weak<TutorialManager> self(this);
        button->onClick.Add([self] {
            if (TutorialManager* t = self.Get()) t->OnContinue();
        });
    }
    if (playerMovePath.empty())
        engine::Log::Error("TutorialManager: the walking path is empty; the frog stands still");
    running_ = true;
    // An IE_Tutorial left over from an earlier Show would share step and prevStep with the new
    // one.
    StopAllCoroutines();
    StartCoroutine(IE_Tutorial(), "TutorialManager.IE_Tutorial");
}

engine::Routine TutorialManager::IE_Tutorial() {
    // The tutorial moves the camera itself until the player steers.
    FollowPlayer(false);
    if (engine::Camera* cam = GameCamera()) {
        // The scene's camera looks at the arena's centre the way it follows a frog.
        if (const auto* follow = cam->GetComponent<CameraFollow>()) {
            cam->transform().setPosition(follow->offset);
            cam->transform().setRotation(engine::QuatFromEulerDegrees(follow->rotation));
        }
        // Remembered before the close-up; step 1 moves the camera back here.
        cameraPos = cam->transform().position();
    }
    co_await WaitForSecondsCache::Get(kStartDelay);
    SpawnFrogs();
    co_await WaitForSecondsCache::Get(kFaceOffDelay);
    if (engine::Camera* cam = GameCamera()) MoveCamera(CloseUpCamera(*cam));
    // Lets the camera arrive before step 0 shows its dialog and starts the walk.
    co_await WaitForSecondsCache::Get(kCameraMoveSeconds);

    for (;;) {
        // A loop, and prevStep takes n rather than step, so that a step raised during StartStep is
        // not lost: if step becomes 2 while StartStep(1) runs, prevStep becomes 1 and step 2 is
        // entered at once, in the same frame.
        while (step != prevStep) {
            if (step > MaxStep) co_return;
            const int n = step;
            StartStep(n);
            prevStep = n;
        }
        StepUpdate();
        co_await engine::NextFrame{};
    }
}

void TutorialManager::SpawnFrogs() {
    GameManager* manager = GameManager::Instance();
    MapPrefab* map = manager ? manager->curMap.Get() : nullptr;
    if (map == nullptr) {
        engine::Log::Error("TutorialManager: the match has no map");
        return;
    }

    // The cast gives null when nothing was spawned or the frog is of another type; the handles
    // then stay as they were and the later steps skip what needs them.
    auto* me = dynamic_cast<MainCharactor*>(map->SpawnPlayer(engine::Vec3(kPlayerX, 0, 0), true));
    if (me != nullptr) {
        player = me;
        me->transform().setLocalRotation(engine::QuatFromYawDegrees(kPlayerYaw));
        // Legs the frog does not normally have, outside its module list: only the tutorial
        // drives them.
        auto* legs = me->gameObject()->AddComponent<CharactorNavMeshAgent>();
        legs->root = me;
        legs->dataSave = me->dataSave;
        legs->data = me->data;
        legs->BaseInit();
        playerAgent = legs;
        playerAnim = me->GetModule<CharactorAnimation>();
        playerDie = me->GetModule<CharactorDie>();
        playerWeapon = me->GetModule<CharactorWeapon>();
        playerInput = me->GetModule<CharactorInput>();
        // Mortal once the tutorial lets go of it (step 2).
        if (CharactorDie* die = playerDie.Get()) die->setCanDie(true);
        if (CharactorWeapon* weapon = playerWeapon.Get()) weapon->ActiveWeapon();
        if (CharactorInput* input = playerInput.Get()) {
            engine::Weak<TutorialManager> self(this);
            // Removed first so this manager is listed once; two handlers would count one movement
            // as two steps.
            input->onInputPosChange.Remove(this);
            input->onInputPosChange.Add(this, [self](engine::Vec3 pos) {
                if (TutorialManager* t = self.Get()) t->OnMoveJoystick(pos);
            });
            input->onInputJumpChange.Remove(this);
            input->onInputJumpChange.Add(this, [self] {
                if (TutorialManager* t = self.Get()) t->OnSpeedJoystick();
            });
        }
    }

    auto* dummy =
        dynamic_cast<MainCharactor*>(map->SpawnEnemyAtPos(engine::Vec3(kEnemyX, 0, 0), true));
    if (dummy != nullptr) {
        enemy = dummy;
        dummy->transform().setLocalRotation(engine::QuatFromYawDegrees(kEnemyYaw));
        enemyAnim = dummy->GetModule<CharactorAnimation>();
        enemyDie = dummy->GetModule<CharactorDie>();
        enemyWeapon = dummy->GetModule<CharactorWeapon>();
        if (CharactorDie* die = enemyDie.Get()) die->setCanDie(true);
        // Unarmed, so it cannot hurt the player.
        if (CharactorWeapon* weapon = enemyWeapon.Get()) weapon->DetachWeapon();
    }
}

// ---------------------------------------------------------------- steps

void TutorialManager::StartStep(int n) {
    ShowDialog(n);
    MainCharactor* me = player.Get();
    switch (n) {
        case 0:
            WalkToNextPoint();
            ShowSticks(false, false, false);
            ShowContinue(true);
            break;
        case 1:
            MoveCamera(cameraPos);
            if (MainCharactor* dummy = enemy.Get()) {
                dummy->ChangeState(CharactorState::Die);
                dummy->DestroyObj();
            }
            enemy.Reset();
            // The frog stops where it is instead of gliding on to its last path point.
            if (CharactorNavMeshAgent* legs = playerAgent.Get())
                if (legs->agent != nullptr && me != nullptr)
                    legs->agent->Warp(me->transform().position());
            if (CharactorAnimation* anim = playerAnim.Get()) anim->Idle();
            ShowSticks(true, true, false);
            ShowContinue(false);
            break;
        case 2:
            if (me != nullptr) {
                me->isTut = false;
                if (CharactorNavMeshAgent* legs = playerAgent.Get()) {
                    legs->NavMeshAgent_Stop();
                    // Copied out now, because legs is destroyed first and must not be read
                    // afterwards.
                    engine::NavMeshAgentComponent* agent = legs->agent;
                    // The frog walks as every player's frog does from here on.
                    engine::GameObject::DestroyComponent(legs);
                    if (agent != nullptr) engine::GameObject::DestroyComponent(agent);
                }
                playerAgent.Reset();
                if (auto* col = me->GetComponent<engine::Collider>()) col->setEnabled(true);
                me->ChangeState(CharactorState::Move);
                // The stick steers it from now on, not only once the match starts.
                if (auto* move = me->GetModule<CharactorMove>()) move->StartDelayFinish();
            }
            FollowPlayer(true);
            // The match manager ignores it while the tutorial runs.
            GameEvent::OnGameManagerMessage.Invoke(CharactorMessageID::StartGame);
            ShowSticks(true, true, true);
            ShowContinue(false);
            break;
        case 3:
            ShowSticks(true, true, true);
            ShowContinue(false);
            End();
            break;
        default:
            break;
    }
}

// The sticks are applied again each frame, not just on entering a step: ApplySticks gives up while
// a popup is open, and the wanted state has to return once it closes.
void TutorialManager::StepUpdate() {
    ApplySticks();
    if (step != 0 || prevStep != 0) return;
    CharactorNavMeshAgent* legs = playerAgent.Get();
    if (legs == nullptr) return;
    legs->NavMeshAgent_Update();  // the frog faces where it walks
    if (legs->IsReachDestination()) WalkToNextPoint();
}

void TutorialManager::WalkToNextPoint() {
    CharactorNavMeshAgent* legs = playerAgent.Get();
    if (legs == nullptr || playerMovePath.empty()) return;
    // curPath just counts up and the remainder wraps it, so three points are walked as 0, 1, 2, 0
    // and so on until the step ends.
    const std::size_t i = static_cast<std::size_t>(curPath) % playerMovePath.size();
    legs->SetDestination(playerMovePath[i]);
    if (CharactorAnimation* anim = playerAnim.Get()) anim->Move();
    ++curPath;
}

void TutorialManager::OnContinue() {
    engine::Audio::PlaySound("BtnClick");
    // Hidden before the count goes up: the new step is entered when IE_Tutorial next resumes, and
    // a second press until then would skip one.
    ShowContinue(false);
    ++step;
}

// Takes itself off the event first, so a stick that keeps reporting positions counts once. It does
// not look at the current step, and so relies on StartStep to keep the move stick hidden until
// step 1.
void TutorialManager::OnMoveJoystick(const engine::Vec3& /*position*/) {
    if (CharactorInput* input = playerInput.Get()) input->onInputPosChange.Remove(this);
    ++step;
}

// The same for the jump stick, which StartStep shows from step 2.
void TutorialManager::OnSpeedJoystick() {
    if (CharactorInput* input = playerInput.Get()) input->onInputJumpChange.Remove(this);
    ++step;
}

void TutorialManager::End() {
    SetShown(bg.Get(), false);
    if (MainCharactor* me = player.Get()) me->isTut = false;
    // Saved now: the match that follows may be left before it ends.
    User::Instance().SetTutCompleted(true);
    StartCoroutine(IE_Closing(), "TutorialManager.IE_Closing");
}

// The map is told at once, while the last dialog is still up. After the delay the dialogs go and
// the state becomes Playing, which also ends the tutorial's hold on the sticks; running_ falls
// last.
engine::Routine TutorialManager::IE_Closing() {
    GameManager* manager = GameManager::Instance();
    if (manager != nullptr)
        if (MapPrefab* map = manager->curMap.Get()) map->StartGameAfterTut(true);
    co_await WaitForSecondsCache::Get(kCloseDelay);
    HideDialogs();
    // Asked for again because the manager may have gone or been replaced during the wait.
    if ((manager = GameManager::Instance()) != nullptr) manager->setGameState(GameState::Playing);
    engine::Audio::PlaySound("GO");
    if (FxClaimItem* fx = FxClaimItem::Instance()) fx->Ready("FIGHT", engine::Color(1.0f));
    running_ = false;
}

// ---------------------------------------------------------------- screen and camera

bool TutorialManager::ContinueShown() const {
    const engine::Button* button = btnContinue.Get();
    // Tests the whole parent chain: a button switched on under a hidden parent does not count as
    // shown. TutorialAutoplay starts its wait on this.
    return button != nullptr && button->gameObject()->activeInHierarchy();
}

void TutorialManager::ShowDialog(int n) {
    const GameManager* manager = GameManager::Instance();
    for (std::size_t i = 0; i < dialogs.size(); ++i) {
        engine::GameObject* panel = dialogs[i].Get();
        // Goes through all the panels, so the previous one is hidden in the same pass; a number
        // with no panel hides them all.
        const bool shown = static_cast<int>(i) == n;
        SetShown(panel, shown);
        if (shown && panel != nullptr && manager != nullptr) {
            PointAtStick(*panel, "MoveHint", manager->moveUJoystick.Get());
            PointAtStick(*panel, "JumpHint", manager->jumpUJoystick.Get());
        }
    }
}

void TutorialManager::HideDialogs() {
    for (const engine::Weak<engine::GameObject>& panel : dialogs) SetShown(panel.Get(), false);
}

void TutorialManager::ShowContinue(bool show) {
    if (engine::Button* button = btnContinue.Get()) SetShown(button->gameObject(), show);
}

// Stores the wish before applying it, so a call that comes while a popup is open still takes
// effect later, through StepUpdate.
void TutorialManager::ShowSticks(bool holder, bool move, bool jump) {
    sticksHolder_ = holder;
    sticksMove_ = move;
    sticksJump_ = jump;
    sticksSet_ = true;
    ApplySticks();
}

void TutorialManager::ApplySticks() {
    GameManager* manager = GameManager::Instance();
    // Until the first ShowSticks the three flags hold no wish, and outside the Tut state the
    // sticks are not the tutorial's to switch.
    if (!sticksSet_ || manager == nullptr || manager->gameState() != GameState::Tut) return;
    // An open popup hides the sticks until it closes.
    if (const PopupManager* popups = PopupManager::Instance(); popups && popups->hasPopup()) return;
    SetShown(manager->joystick.Get(), sticksHolder_);
    // A hidden stick is switched off, so it takes no touch before its step.
    auto stickObject = [](engine::CanvasGroup* group, engine::VirtualStick* stick) {
        // The group's object is preferred; the stick's own object is used when there is no group,
        // and null, which SetShown accepts, when there is neither.
        if (group != nullptr) return group->gameObject();
        return stick != nullptr ? stick->gameObject() : nullptr;
    };
    SetShown(stickObject(manager->moveJoystick.Get(), manager->moveUJoystick.Get()), sticksMove_);
    SetShown(stickObject(manager->jumpJoystick.Get(), manager->jumpUJoystick.Get()), sticksJump_);
}

// The scene's own camera wins; the main camera is used when there is no scene or it names none.
engine::Camera* TutorialManager::GameCamera() const {
    if (BaseScene* scene = BaseScene::Instance())
        if (engine::Camera* cam = scene->GameCamera.Get()) return cam;
    return engine::Camera::main();
}

// Works out where the camera must stand so that both frogs and the whole walking path fit across
// the screen. lo and hi are the outermost x values, and the camera is centred between them.
engine::Vec3 TutorialManager::CloseUpCamera(const engine::Camera& cam) const {
    float lo = std::min(kPlayerX, kEnemyX);
    float hi = std::max(kPlayerX, kEnemyX);
    for (const engine::Vec3& p : playerMovePath) {
        lo = std::min(lo, p.x);
        hi = std::max(hi, p.x);
    }
    const engine::Vec3 middle((lo + hi) * 0.5f, 0.0f, 0.0f);
    engine::Vec3 at = kCloseUpCamera + engine::Vec3(middle.x, 0.0f, 0.0f);
    // Distance does not change how much an orthographic camera shows, so backing off would gain
    // nothing.
    if (cam.orthographic) return at;
    // The current rotation can be used because MoveCamera changes the position alone.
    const engine::Vec3 forward = cam.transform().rotation() * engine::Vec3(0.0f, 0.0f, 1.0f);
    const float depth = glm::dot(middle - at, forward);
    const float tanHalf = std::tan(glm::radians(cam.fieldOfView) * 0.5f);
    // The half width seen at a given depth is depth * tanHalf * aspect, solved here for depth.
    // With a half span plus margin of 3, a 60 degree field of view and an aspect of 0.5, needed is
    // 3 / (0.577 * 0.5), about 10.4. A camera looking straight at the middle from 4.5 up and 5.4
    // back has a depth of about 7.0, so it backs off by about 3.4.
    const float needed = ((hi - lo) * 0.5f + kCloseUpMargin) / (tanHalf * cam.aspect());
    // Moving back along the view direction adds exactly the missing depth and keeps the angle. On
    // a wide screen needed is the smaller one, and the camera stays put instead of moving closer.
    if (needed > depth) at -= forward * (needed - depth);
    return at;
}

void TutorialManager::MoveCamera(const engine::Vec3& to) {
    engine::Camera* cam = GameCamera();
    if (cam == nullptr) return;
    // A move still under way would pull the same transform towards its old target.
    engine::KillTweens(cam->transform());
    engine::TweenPosition(cam->transform(), to, kCameraMoveSeconds);
}

// Switching off takes effect at once. Switching on waits for the glide to end, since the follow
// and the tween would otherwise both steer the camera.
void TutorialManager::FollowPlayer(bool follow) {
    engine::Camera* cam = GameCamera();
    auto* camFollow = cam ? cam->GetComponent<CameraFollow>() : nullptr;
    if (camFollow == nullptr) return;
    if (!follow) {
        camFollow->setEnabled(false);
        return;
    }
    MainCharactor* me = player.Get();
    // With no frog there is nothing to glide to, so the follow is switched on directly.
    if (me == nullptr) {
        camFollow->setEnabled(true);
        return;
    }
    // A short glide to where the follow keeps it, so the view does not jump.
    engine::KillTweens(cam->transform());
    // The camera may be destroyed before the glide ends, so the callback must not hold a plain
    // pointer to it.
    engine::Weak<CameraFollow> weakFollow(camFollow);
    // The target is taken once, at the start; if the frog walks on during the half second, the
    // follow makes up the difference when it is switched on.
    engine::TweenPosition(cam->transform(), me->transform().position() + camFollow->offset,
                          kFollowCatchUpSeconds)
        .OnComplete([weakFollow] {
            if (CameraFollow* f = weakFollow.Get()) f->setEnabled(true);
        });
}

}  // namespace game
