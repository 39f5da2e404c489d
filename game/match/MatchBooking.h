#pragma once
// Books a finished match into the profile: the win or loss counters, the play count, the
// map's wins and the medals the match earned, all in one write. Every way a match ends
// (the end-of-match popup, a headless run, a scene that cannot show the popup) books
// through here, so a result is counted the same everywhere and the medals are in the
// profile before any animation shows them arriving.
#include "game/profile/User.h"

namespace game {

class CharactorData_SO;

// What the player's frog earned in the match.
struct MatchEarnings {
    int killedFrog = 0;
    int killedBoss = 0;
    int bonusMedal = 0;
    int point = 0;
    int rank = 0;  // place on the scoreboard, 0 when not known

    static MatchEarnings Of(const CharactorData_SO* player);
};

struct BookedMatch {
    bool isWin = false;
    int medals = 0;               // paid into FrogMedal
    int map = 0;                  // the profile's map when the match was booked
    bool completedMap = false;    // this match completed the map
    ProgressInfo progressBefore;  // what the player was saving for before the payment
};

class MatchBooking {
  public:
    static constexpr int kWinMedals = 10;
    static constexpr int kBossMedals = 3;

    // Medals a match pays: one a frog killed, three a boss, ten for a win, plus bonuses.
    static int RewardMedal(const MatchEarnings& earned, bool isWin);

    // Counts the result and pays the medals, written to the profile file before it
    // returns.
    static BookedMatch Book(bool isWin, const MatchEarnings& earned);
};

}  // namespace game
