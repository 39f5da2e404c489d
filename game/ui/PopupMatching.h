#pragma once
// The matching popup: pretends to look for opponents before a match. Its statics hold the
// participants of the coming match, which the frogs read when they are set up.
#include <vector>

#include "game/ui/PlayerInfo.h"
#include "game/ui/Popup.h"

namespace game {

class PopupMatching : public Popup {
  public:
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
};

}  // namespace game
