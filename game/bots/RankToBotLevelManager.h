#pragma once
// The rank table: medal totals to ranks, and the player's rank to the strongest bot level
// of a match. Loaded once from "PlayerData/RankToBotLevelManager" and kept for the run.
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/bots/RankToBotLevel.h"

namespace game {

class RankToBotLevelManager {
  public:
    static constexpr const char* kResourcePath = "PlayerData/RankToBotLevelManager";
    static constexpr int kRankCount = 60;

    std::vector<RankToBotLevel> rankToBots;

    // The cached table; a missing or broken file logs an error and uses BuildRows().
    static const RankToBotLevelManager& Instance();
    static void ResetInstance();

    // The rows by the designers' rule for ranks 1..60: the step to rank j costs
    // min(5 + 2j, 15) medals (none for rank 1), and rank j meets bots up to ceil(j / 2).
    static std::vector<RankToBotLevel> BuildRows();

    // The strongest bot level for the current profile (rank 1 while fewer than 3 plays).
    int GetBotLevel() const;
    int GetBotLevel(int playCount, int rank) const;
    // The rank that a lifetime medal total earns.
    int GetUserRank(int medalTotal) const;

    // Makes the profile's rank follow its medal total through this table.
    static void InstallRankService();

    // {"rankToBots": [{"rank", "medalLevel", "medalTotal", "botLevel"}, ...]}. Throws
    // std::runtime_error when the table is empty or a member is wrong.
    static RankToBotLevelManager FromJson(const nlohmann::json& j);
};

}  // namespace game
