#pragma once
// Drives a match in the game scene: builds the arena on its first frame, runs the match
// clock, decides when the match is played, offers the revive after the player's frog
// dies, decides win or lose when the clock runs out and leads to the end-of-match popups.
//
// State changes go through setGameState; each new state runs its transition at once, and
// the hub delivers synchronously, so a listener may change the state while a transition
// is still running (the Revive transition relies on that order).
#include <memory>
#include <vector>

#include "engine/core/Cell.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/VirtualStick.h"
#include "game/foundation/Singleton.h"
#include "game/match/GameState.h"
#include "game/match/ItemID.h"

namespace game {

class CharactorData_SO;
class MapPrefab;

class GameManager : public Singleton<GameManager> {
  public:
    // ---- scene data
    std::shared_ptr<CharactorData_SO> playerData;  // the player's frog's working record
    engine::Transform* staticTf = nullptr;         // parent of the map
    engine::Transform* dynamicTf = nullptr;        // where the map keeps food and frogs
    // Objects whose static meshes the renderer may merge once the map is placed.
    std::vector<engine::Weak<engine::GameObject>> meshCombiners;

    // Seconds of match time left; linked, so the clock display and the frogs can follow it.
    engine::FloatRef playingTime;
    float matchTime = 0.0f;  // seconds of match time played so far

    engine::Weak<engine::GameObject> joystick;  // holds both sticks; shown only while Playing
    engine::Weak<engine::CanvasGroup> moveJoystick;
    engine::Weak<engine::CanvasGroup> jumpJoystick;
    engine::Weak<engine::VirtualStick> moveUJoystick;
    engine::Weak<engine::VirtualStick> jumpUJoystick;

    bool isRevived = false;  // the revive has been offered in this match
    engine::Weak<MapPrefab> curMap;

    // ---- match rules
    static inline int MaxFood = 30;       // food items kept on the map
    static inline int MaxEnemy = 9;       // bots at the start of a normal match
    static inline int MaxEnemyTut = 5;    // bots of the tutorial match
    static inline bool neverDie = false;  // debug: the player's frog ignores lethal hits
    // The try-now, revive and end-of-match popups follow the match; a match run by a tool
    // (sim, shot, bench) has none of them and books its result itself.
    static inline bool withPopups = true;
    static constexpr float playTime = 75.0f;     // seconds
    static constexpr float playTimeTut = 60.0f;  // seconds: tutorial and the first matches
    // Frog and weapon the player is given in the second and third match.
    static constexpr ItemID Frog_Match_1 = ItemID::Frog_Spider_Man;
    static constexpr ItemID Weapon_Match_1 = ItemID::Devil_Sword;
    static constexpr ItemID Frog_Match_2 = ItemID::Frog_Younghee;
    static constexpr ItemID Weapon_Match_2 = ItemID::Angle_Axe;
    // Points from which a dead player is offered the revive and a loss skips the
    // interstitial.
    static constexpr int kRevivePoints = 100;

    GameManager();

    GameState gameState() const { return _gameState; }
    // A different value runs the new state's transition; the same value does nothing.
    void setGameState(GameState value);

    // Match start.
    void Start() override;
    // The match clock.
    void Update() override;
    void OnDestroy() override;

    // Anchors the sticks for the profile's stick-side setting (the argument is ignored).
    void UpdateJoystickPos(bool changed);
    // Messages to the match manager; ignored during the tutorial.
    void OnMessageReceived(CharactorMessageID message);
    // Time is up: the scoreboard's leader decides.
    void CheckEndGame();
    // After the end wait (and the interstitial): clean up and open the end popups.
    void OnEndGame(bool isWin);

    engine::Routine IE_TryNow();
    engine::Routine IE_Revive();
    engine::Routine IE_EndGame(bool isWin);

  private:
    int PlayerPoint() const;
    void StartMap();
    static void HideBanner();

    GameState _gameState = GameState::Wait;
};

}  // namespace game
