/*
 * Runs one match as a state machine. Start builds the map and picks the clock length, then begins
 * with the try-now offer, the tutorial or the map itself. Update counts the clock down while the
 * state is Playing, and CheckEndGame turns the result into Win or Lose. Hub messages and the
 * coroutines also feed setGameState, whose transitions tell the characters and start the delayed
 * steps. The end runs through IE_EndGame and OnEndGame to the closing popup.
 */
#include "game/match/GameManager.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/characters/CharactorData_SO.h"
#include "game/foundation/WaitForSecondsCache.h"
#include "game/match/GameEvent.h"
#include "game/match/MapManager.h"
#include "game/match/MapPrefab.h"
#include "game/match/PointBoard.h"
#include "game/match/TutorialManager.h"
#include "game/profile/User.h"
#include "game/services/AdsManager.h"
#include "game/ui/BaseScene.h"
#include "game/ui/PopupEndGame.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupTryNow.h"

namespace game {

PB_COMPONENT(GameManager);

namespace {

// Matches after which a match lasts the full time.
constexpr int kShortMatches = 3;

const engine::WaitForSeconds kReviveDelay{1.5f};
const engine::WaitForSecondsRealtime kEndDelay{1.5f};

void OpenEndGame(bool isWin) {
    if (GameManager::withPopups) PopupEndGame::Open(isWin);
}

// Null both when popups are turned off and when there is no manager. Callers take null as the cue
// to go on without a popup, so that the match does not stall.
PopupManager* MatchPopups() {
    return GameManager::withPopups ? PopupManager::Instance() : nullptr;
}

}  // namespace

GameManager::GameManager() {
    playingTime.Link();
}

// The new state is stored before its transition runs, so a nested call compares against it. A
// death without a revive, for example, goes to PlayerDie and then to Lose inside the same outer
// call.
void GameManager::setGameState(GameState value) {
    if (value == _gameState) return;
    _gameState = value;
    engine::Log::Info(std::string("+++++ game state ") + ToString(value));
    if (engine::GameObject* sticks = joystick.Get()) sticks->SetActive(value == GameState::Playing);

    switch (value) {
        case GameState::Playing:
            HideBanner();
            GameEvent::OnAllCharactorMessage.Invoke(CharactorMessageID::StartGame);
            break;
        case GameState::PlayerDie:
            GameEvent::OnAllCharactorMessage.Invoke(CharactorMessageID::PlayerDie);
            // Offered once per match, not while PlayCount is 0, and from 100 points: with 99 the
            // match is lost at once.
            if (!isRevived && User::Instance().Item(ItemID::PlayCount) >= 1 &&
                PlayerPoint() >= kRevivePoints)
                StartCoroutine(IE_Revive(), "GameManager.IE_Revive");
            else
                setGameState(GameState::Lose);
            break;
        case GameState::Revive:
            isRevived = true;
            // The nested call completes first: listeners get StartGame, then Revive, and by
            // default they already read Playing when Revive arrives.
            setGameState(GameState::Playing);
            GameEvent::OnAllCharactorMessage.Invoke(CharactorMessageID::Revive);
            break;
        case GameState::Win:
        case GameState::Lose: {
            const bool isWin = value == GameState::Win;
            GameEvent::OnAllCharactorMessage.Invoke(CharactorMessageID::EndGame);
            // Ends a pending try-now or revive routine, so that it cannot open its popup over the
            // result. This has to come before IE_EndGame starts, or that would be stopped as well.
            // IE_Revive can get here itself, but only from its last statement.
            StopAllCoroutines();
            StartCoroutine(IE_EndGame(isWin), "GameManager.IE_EndGame");
            break;
        }
        case GameState::Wait:
        case GameState::Pause:
        case GameState::Tut:
            break;
    }
}

void GameManager::Start() {
    matchTime = 0.0f;
    UpdateJoystickPos(false);
    GameEvent::OnJoystickPosChanged.Remove(this);
    GameEvent::OnJoystickPosChanged.Add(this, [this](bool changed) { UpdateJoystickPos(changed); });

    isRevived = false;
    HideBanner();

    if (PointBoard* board = PointBoard::Instance())
        board->Init();
    else
        engine::Log::Error("GameManager: the scene has no scoreboard");

    MapPrefab* map = MapManager::SpawnRandomMap();
    // Kept before the branches below, because StartMap finds the map through this link and does
    // nothing when it is null.
    curMap = map;
    if (map != nullptr) {
        map->transform().SetParent(staticTf, false);
        map->transform().setLocalPosition(engine::Vec3(0.0f));
        // The engine draws meshes as they are; merging the static ones is the renderer's
        // business, so meshCombiners needs nothing from the match.
        map->Init(dynamicTf);
    }

    User& user = User::Instance();
    if (user.TutCompleted()) {
        // A PlayCount of 0, 1 or 2 gives 60 seconds; from 3 on it is 75.
        playingTime = user.Item(ItemID::PlayCount) < kShortMatches ? playTimeTut : playTime;
        if (withPopups && PopupTryNow::CanShowStart())
            StartCoroutine(IE_TryNow(), "GameManager.IE_TryNow");
        else
            StartMap();
    } else if (TutorialManager* tutorial = TutorialManager::Instance()) {
        playingTime = playTimeTut;
        setGameState(GameState::Tut);
        tutorial->Show();
    } else {
        // Nothing would ever leave the tutorial's state: the first match is played without
        // it, and the next one tries again.
        engine::Log::Error("GameManager: the scene has no tutorial; the match starts without it");
        playingTime = playTimeTut;
        StartMap();
    }

    GameEvent::OnGameManagerMessage.Remove(this);
    GameEvent::OnGameManagerMessage.Add(this,
                                        [this](CharactorMessageID m) { OnMessageReceived(m); });
}

void GameManager::Update() {
    // The fixed step does not shrink with the time scale, so a stopped game has to be tested for
    // here or the clock would run on.
    if (_gameState != GameState::Playing || engine::Time::timeScale() == 0.0f) return;
    // The fixed step, once per frame: at the project's 60 frames per second the clock runs
    // in real time.
    const float step = engine::Time::fixedDeltaTime();
    playingTime = playingTime.Value() - step;
    // This leaves Playing at once, so the next frame returns early and the result is not decided
    // again. The last step may take the time slightly below zero, and it still counts in
    // matchTime.
    if (playingTime.Value() <= 0.0f) CheckEndGame();
    matchTime += step;
}

void GameManager::OnDestroy() {
    GameEvent::OnJoystickPosChanged.Remove(this);
    GameEvent::OnGameManagerMessage.Remove(this);
    Singleton<GameManager>::OnDestroy();
}

// The profile setting places the move stick, and the jump stick takes the opposite side. A missing
// stick is skipped without affecting the other.
void GameManager::UpdateJoystickPos(bool /*changed*/) {
    const bool moveOnLeft = User::Instance().JoystickPos();
    const engine::StickSide moveSide =
        moveOnLeft ? engine::StickSide::Left : engine::StickSide::Right;
    const engine::StickSide jumpSide =
        moveOnLeft ? engine::StickSide::Right : engine::StickSide::Left;
    if (engine::VirtualStick* move = moveUJoystick.Get()) {
        move->SetSide(moveSide);
        move->UpdatePlacement();
    }
    if (engine::VirtualStick* jump = jumpUJoystick.Get()) {
        jump->SetSide(jumpSide);
        jump->UpdatePlacement();
    }
}

void GameManager::OnMessageReceived(CharactorMessageID message) {
    // The tutorial drives the match itself until it sets Playing.
    if (_gameState == GameState::Tut) return;
    switch (message) {
        case CharactorMessageID::StartGame:
            setGameState(GameState::Playing);
            break;
        case CharactorMessageID::PlayerDie:
            setGameState(GameState::PlayerDie);
            break;
        case CharactorMessageID::Revive:
            setGameState(GameState::Revive);
            break;
        default:
            break;
    }
}

void GameManager::CheckEndGame() {
    // Guards callers other than the clock: while the player is dead or the match is over, the
    // board is not asked.
    if (_gameState != GameState::Playing) return;
    const PointBoardEntry* winner = nullptr;
    if (PointBoard* board = PointBoard::Instance()) winner = board->GetWinner();
    if (winner == nullptr) {
        // Nobody on the board cannot be the player first.
        engine::Log::Warning("GameManager: the scoreboard names no winner; the match is lost");
        setGameState(GameState::Lose);
        return;
    }
    setGameState(winner->IsBot() ? GameState::Lose : GameState::Win);
}

engine::Routine GameManager::IE_TryNow() {
    co_await WaitForSecondsCache::WAIT_REAL_ONE;
    PopupManager* popups = MatchPopups();
    PopupTryNow* offer = nullptr;
    if (popups != nullptr) {
        // The popup may outlive this manager; closing it then does nothing.
        engine::Weak<GameManager> self(this);
        offer = popups->OpenPopup<PopupTryNow>(PopupID::PopupTryNow, [self](PopupTryNow* popup) {
            popup->SetData(true);
            // Clearing first leaves a single handler, so one close starts the map once even if the
            // popup was used before.
            popup->onClose.RemoveAll();
            popup->onClose.Add([self] {
                if (GameManager* manager = self.Get()) manager->StartMap();
            });
        });
    }
    if (offer == nullptr) {
        // Without the offer nothing would ever start the map. A headless run has no popups.
        const std::string line =
            "GameManager: the try-now popup cannot open; the map starts without it";
        if (popups == nullptr)
            engine::Log::Info(line);
        else
            engine::Log::Error(line);
        StartMap();
    }
}

// When the popup opens, the routine ends and the state stays PlayerDie, with the clock stopped,
// until something sets another state.
engine::Routine GameManager::IE_Revive() {
    co_await kReviveDelay;
    PopupManager* popups = MatchPopups();
    Popup* offer = popups ? popups->OpenPopup(PopupID::PopupRevive) : nullptr;
    // Marks the offer, not its acceptance, so a later death in this match goes straight to Lose.
    isRevived = true;
    if (offer == nullptr) {
        // Nobody could accept or refuse the revive: the match would never end. A headless
        // run has no popups, so it is not offered there.
        const std::string line = "GameManager: the revive popup cannot open; the match is lost";
        if (popups == nullptr)
            engine::Log::Info(line);
        else
            engine::Log::Error(line);
        setGameState(GameState::Lose);
    }
}

engine::Routine GameManager::IE_EndGame(bool isWin) {
    co_await kEndDelay;
    // A win takes this step at any score. A loss takes it with 99 points but not with 100.
    if (isWin || PlayerPoint() < kRevivePoints) {
        // Shared with the callbacks, which may run after this routine is gone.
        auto done = std::make_shared<bool>(false);
        auto proceed = [done] { *done = true; };
        // Both callbacks set the same flag, so whichever comes first ends the wait. Without an ads
        // manager the flag is set right here and the loop does not wait a frame.
        if (AdsManager* ads = AdsManager::Instance())
            ads->TryToShowInterstitial(proceed, proceed);
        else
            proceed();
        // A plain frame loop: a capturing predicate awaited here is destroyed twice by the
        // compiler's coroutine lowering.
        while (!*done) co_await engine::NextFrame{};
    }
    OnEndGame(isWin);
}

void GameManager::OnEndGame(bool isWin) {
    BaseScene::CleanUp();
    if (!withPopups || !PopupTryNow::CanShowEnd()) {
        OpenEndGame(isWin);
        return;
    }
    PopupManager* popups = MatchPopups();
    PopupTryNow* offer = nullptr;
    if (popups != nullptr)
        offer = popups->OpenPopup<PopupTryNow>(PopupID::PopupTryNow, [isWin](PopupTryNow* popup) {
            popup->SetData(false);
            popup->onClose.RemoveAll();
            // Captures only the result, so the end popup can still open after this manager is
            // gone.
            popup->onClose.Add([isWin] { OpenEndGame(isWin); });
        });
    // Covers a missing popup manager as well as an offer that did not open; otherwise the end
    // popup waits for the offer to close.
    if (offer == nullptr) OpenEndGame(isWin);
}

// Without a player record the score is 0, which rules out the revive.
int GameManager::PlayerPoint() const {
    return playerData ? playerData->point.Value() : 0;
}

void GameManager::StartMap() {
    if (MapPrefab* map = curMap.Get()) map->StartGame();
}

void GameManager::HideBanner() {
    if (AdsManager* ads = AdsManager::Instance()) ads->HideBanner();
}

}  // namespace game
