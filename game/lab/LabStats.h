#pragma once
// What the lab makes of its matches: per row, and pooled over the rows a measure is
// about, the player's wins and survival, how bot level goes with points, how often frogs
// die and when, how the boss fares, and how close the top two finish. The goal table
// holds each measure next to the figure it should reach.
#include <array>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/lab/LabGrid.h"

namespace game {

// The raw figures of some matches (one row's, or several rows' pooled).
struct LabPool {
    static constexpr int kClockSeconds = 75;
    static constexpr int kBinSeconds = 5;
    static constexpr int kBins = kClockSeconds / kBinSeconds;

    int matches = 0;  // played and answered
    int failed = 0;   // the worker died or the match did not end
    int wins = 0;
    int clockMatches = 0;
    std::vector<double> survival;  // the player's frog: death time, or the match's end
    std::vector<bool> died;        // whether that was a death
    std::vector<std::pair<int, int>> levelPoints;  // bots of clock matches: level, point
    std::vector<int> botDeaths;                    // bots of clock matches: deaths
    int bossWindowMatches = 0;                     // rank >= 3, the match lasted 45 s or more
    int bossWindowCame = 0;                        // ... and a boss came
    std::vector<double> bossLifetimes;  // seconds from spawn to death (or the match's end)
    std::vector<bool> bossDied;         // whether that was a death (else the match ended)
    std::vector<int> bossKills;         // frogs each visit killed
    int bossVisits = 0;
    int bossVisitsThatKilled = 0;
    std::vector<double> gaps;  // clock matches: (first - second) / first on the board
    std::array<int, kBins> deathsInBin{};
    std::array<int, kBins> matchesInBin{};  // matches whose clock reached the bin
    std::vector<double> wallMilliseconds;

    // Adds one match (sim's JSON) of a row.
    void Add(const nlohmann::json& match, const LabRow& row);
    void Merge(const LabPool& other);

    double WinRate() const;
    // The share of matches in which the player's frog was alive at `seconds`.
    double AliveAt(double seconds) const;
    std::optional<double> MedianBotDeaths() const;
    std::optional<double> LevelPointSpearman() const;
    std::optional<double> BossCameShare() const;
    // Kaplan-Meier median: a boss still alive when its match ended (by the clock or the
    // player's death) counts as living at least that long.
    std::optional<double> MedianBossLifetime() const;
    std::optional<double> BossKillShare() const;
    std::optional<double> TopTwoCloseShare(double within = 0.15) const;
    // Deaths per minute in each bin of the clock (all frogs of a match together).
    std::array<double, kBins> DeathsPerMinute() const;
    // Mean point of the bots of each level (levels in order).
    std::vector<std::pair<int, double>> PointsByLevel() const;
};

// Spearman's rank correlation (ties share their mean rank); nothing for fewer than 3
// pairs or a constant side.
std::optional<double> Spearman(const std::vector<std::pair<double, double>>& pairs);
// The median; nothing for an empty list.
std::optional<double> Median(std::vector<double> values);
// The Kaplan-Meier median of lifetimes some of which were cut short (`ended[i]` false);
// when fewer than half are seen to end, the longest time seen (a floor for the median).
std::optional<double> SurvivalMedian(const std::vector<double>& times,
                                     const std::vector<bool>& ended);
// The 95% Wilson interval of `hits` in `n`.
std::pair<double, double> WilsonInterval(int hits, int n);

struct LabGoal {
    std::string measure;
    std::string goal;
    std::string value;  // "-" when no row measured it
    bool measured = false;
    bool met = false;
    int matches = 0;  // matches behind the value
};

class LabStats {
  public:
    // `results[r][i]`: match i of row r (sim's JSON; null when it failed).
    LabStats(const LabGrid& grid, const std::vector<std::vector<nlohmann::json>>& results);

    const LabGrid& grid() const { return grid_; }
    const std::vector<LabPool>& rows() const { return rows_; }
    const std::vector<LabGoal>& goals() const { return goals_; }
    nlohmann::ordered_json Summary() const;

  private:
    LabPool Pooled(bool (*take)(const LabRow&)) const;
    void BuildGoals();

    LabGrid grid_;
    std::vector<LabPool> rows_;
    std::vector<LabGoal> goals_;
};

}  // namespace game
