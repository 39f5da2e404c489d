#pragma once
// Plays whole matches headless, the way the menu's Play starts one: the participants are
// built, the game scene is loaded, and the frames run until the clock ends the match. The
// player's frog is driven by a bot brain through the virtual sticks. Until the
// end-of-match popups exist a match ends at EndGame, where the profile books the result.
#include <cstdint>
#include <string>
#include <vector>

#include "game/match/ItemID.h"

namespace game {

struct SimFrogResult {
    std::string name;
    ItemID frogID = ItemID::None;
    ItemID weaponID = ItemID::None;
    int point = 0;
    int kills = 0;
    int deaths = 0;
    bool isPlayer = false;
    bool isBoss = false;
};

struct SimMatchResult {
    std::uint64_t seed = 0;
    int mapIndex = -1;
    std::string winner;
    bool playerWon = false;
    double matchSeconds = 0.0;  // match clock played
    double wallMilliseconds = 0.0;
    bool finished = false;             // the clock ended the match (not the frame limit)
    std::vector<SimFrogResult> board;  // best point first
    int foodsEaten = 0;
    int kills = 0;
    int bossesSpawned = 0;
    int specialFoodsEaten = 0;

    // One line of JSON; the wall time is left out when `withWallTime` is false.
    std::string ToJson(bool withWallTime = true) const;
    std::string Summary() const;
};

struct SimOptions {
    std::uint64_t seed = 1;
    int rank = -1;       // profile rank for the run; < 0 keeps the profile's
    int playCount = -1;  // profile play count at the start; < 0 keeps the profile's
    int autopilotLevel = 15;
    double maxGameSeconds = 600.0;  // a match that never ends is given up after this
};

class MatchSimulator {
  public:
    // Prepares the run once: the profile of the current data folder (tutorial marked as
    // done; rank and play count as asked), the rank service.
    static void PrepareProfile(const SimOptions& options);
    // One whole match with the engine reset and seeded with `seed`.
    static SimMatchResult PlayMatch(std::uint64_t seed, const SimOptions& options);
};

}  // namespace game
