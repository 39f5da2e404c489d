#pragma once
// The matching popup: pretends to look for opponents before a match. A clock counts the
// seconds, "Waiting." animates, and the rows fill one by one with the participants (the
// player's row first, the others in a random order of rows); a second after the last row
// the game scene loads. Its statics hold the participants of the coming match, which the
// frogs read when they are set up.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ui/PlayerInfo.h"
#include "game/ui/Popup.h"
#include "game/ui/UserMatchingCell.h"

namespace game {

class PopupMatching : public Popup {
  public:
    // ---- scene objects, found by name
    engine::Weak<engine::Button> btnCancel;
    engine::Weak<engine::Text> txtMatching;
    engine::Weak<engine::Text> txtTime;
    std::vector<engine::Weak<UserMatchingCell>> userMatchingCells;  // the first is the player's

    static constexpr float kRowDelayMax = 0.5f;  // seconds between two rows, at most
    static constexpr float kLoadDelay = 1.0f;    // seconds from the last row to the load

    void Awake() override;
    void OnShow() override;
    void OnCancel();

    // Seconds as "mm:ss".
    static std::string ClockText(int seconds);

    // The match's participants, the player's record first.
    static inline std::vector<PlayerInfoPtr> playerInfos;
    // The record the next bot of the match takes.
    static inline int peekIndex = 1;
    static inline int maxBotLevel = 0;

    static constexpr int kFamousFrogOpponents = 4;  // while the play count is 2 or less

    // Rebuilds playerInfos, peekIndex and maxBotLevel for the next match.
    static void CreateFakePlayerInfos();
    // The share of opponents at the top level for a win streak, for n opponents.
    static int MaxLevelBotCount(int winStreak, int n);

  private:
    void Bind();
    engine::Routine IE_Fill();
    engine::Routine IE_Clock();
    engine::Routine IE_Waiting();
};

}  // namespace game
