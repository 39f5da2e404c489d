#pragma once
// The rows of a lab run: each row is one kind of player (rank, play count, autopilot) and
// plays its matches from its own first seed, match i on seed + i, so a match's result
// depends only on its row and index, never on the worker that played it.
//
// A grid file is JSON, either a list of rows
//   {"rows": [{"rank": 1, "playCount": 10, "autopilot": "careful", "seed": 1000000,
//              "matches": 500, "name": "new player"}, ...]}
// or the product of lists
//   {"ranks": [1, 2, 10], "playCounts": [10], "autopilots": ["careful", "bot:top"],
//    "seed": 1}
// "bot:top" is the bot brain at the highest bot level of the row's matches. Left out: play
// count 10, autopilot "careful", seed (row number + 1) x 1,000,000, the --matches count,
// and a name made of the row's values.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "game/lab/AutopilotChoice.h"

namespace game {

struct LabRow {
    std::string name;
    int rank = 1;
    int playCount = 10;
    AutopilotChoice autopilot{AutopilotKind::Careful, 0};
    bool topLevel = false;  // the brain plays at the row's highest bot level ("bot:top")
    std::uint64_t seed = 1;
    int matches = -1;  // < 0: the run's --matches

    // "careful", "bot:7" or "bot:top".
    std::string AutopilotName() const;
    // The seed of the row's match `index`.
    std::uint64_t SeedOf(int index) const { return seed + static_cast<std::uint64_t>(index); }
};

struct LabGrid {
    static constexpr int kMaxRank = 60;

    std::vector<LabRow> rows;

    // The grid the lab plays without --grid: the careful autopilot at ranks 1, 2, 5 and
    // 10 and the bot brain at the top bot level at ranks 1, 5 and 10, all on ranked
    // matches (play count 10).
    static LabGrid Default();
    // Nothing (and `why`) for a file that cannot be read or a grid that is not valid.
    static std::optional<LabGrid> Load(const std::string& path, std::string* why);
    static std::optional<LabGrid> Parse(const std::string& text, std::string* why);
    // Gives every row without its own count `matches`.
    void FillMatches(int matches);
    int TotalMatches() const;
};

}  // namespace game
