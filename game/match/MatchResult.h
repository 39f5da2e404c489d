#pragma once
// What a match came to, for `pondbrawl sim` and its readers: every participant, how the
// match ended, and a few totals; one line of JSON or a short text for people, and a
// running tally over many matches.
#include <cstdint>
#include <string>
#include <vector>

#include "game/match/ItemID.h"

namespace game {

enum class MatchEnd {
    None,        // still running, or given up before its end
    Clock,       // the clock ran out: the leader won
    PlayerDied,  // the player's frog died and was not revived
};

// One frog of the match as it was last seen.
struct MatchParticipant {
    std::string name;
    ItemID frogID = ItemID::None;
    ItemID weaponID = ItemID::None;
    int point = 0;  // a boss counts the points it earned, not its head start
    int kills = 0;
    int deaths = 0;
    bool alive = true;
    bool isPlayer = false;
    bool isBoss = false;
    double lastDeathSeconds = -1.0;  // match clock at the last death, < 0 if none
    std::string lastKiller;          // who caused the last death ("" when nobody did)
    int botLevel = 0;                // the brain's level (the player's autopilot level, 0 else)
    int combos = 0;                  // combo kills (the player's frog alone makes them)
    int bestCombo = 0;               // highest combo level reached, 1..4
};

// One death of the match: when, who died and who (if a frog) caused it.
struct MatchDeath {
    double seconds = 0.0;  // match clock
    std::string victim;
    std::string killer;  // "" when no frog caused it
    bool victimIsBoss = false;
    bool killerIsBoss = false;
};

// One visit of a boss: when it came, when it died (< 0: alive at the end) and its kills.
struct BossVisit {
    double spawnSeconds = 0.0;
    double deathSeconds = -1.0;
    int kills = 0;
};

struct MatchResult {
    std::uint64_t seed = 0;
    bool tutorial = false;  // the first launch: the tutorial, then its match
    int mapIndex = -1;
    MatchEnd end = MatchEnd::None;
    std::string winner;  // the board's leader when the clock ended the match, else ""
    bool playerWon = false;
    double matchSeconds = 0.0;  // match clock played
    double wallMilliseconds = 0.0;
    std::vector<MatchParticipant> participants;  // best point first, bosses last
    std::vector<MatchDeath> deaths;              // in the order they happened
    std::vector<BossVisit> bosses;               // in the order they came
    int foodsEaten = 0;
    int kills = 0;
    int bossesSpawned = 0;
    int specialFoodsEaten = 0;

    bool finished() const { return end != MatchEnd::None; }
    const MatchParticipant* Player() const;
    // The player's place on the board (1 = first), 0 when the player is not listed.
    int PlayerPlace() const;
    // One line of JSON; the wall time is left out when `withWallTime` is false.
    std::string ToJson(bool withWallTime = true) const;
    // A few lines: how the match went for the player, then the board.
    std::string Summary() const;
};

// Totals over many matches, for the closing line of a run.
class MatchTally {
  public:
    void Add(const MatchResult& r);
    int Matches() const { return matches_; }
    int Unfinished() const { return unfinished_; }
    // "20 matches: 7 wins, 13 losses (9 killed), average 58.3 s, player kills 31, all kills 412"
    std::string Line() const;

  private:
    int matches_ = 0;
    int unfinished_ = 0;
    int wins_ = 0;
    int deaths_ = 0;
    int playerKills_ = 0;
    int kills_ = 0;
    double seconds_ = 0.0;
};

}  // namespace game
