/*
 * Answers two questions from one table: which rank a medal total earns, and which bot level a rank
 * meets. Instance fills the table on first use from JSON, or from BuildRows when that fails, and
 * keeps it until ResetInstance. InstallRankService hands the medal lookup to the profile, and
 * GetBotLevel reads the profile's play count and rank back.
 */
#include "game/bots/RankToBotLevelManager.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

#include <nlohmann/json.hpp>

#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/match/ItemID.h"
#include "game/profile/User.h"

namespace game {

namespace {

std::unique_ptr<RankToBotLevelManager>& Cached() {
    static std::unique_ptr<RankToBotLevelManager> cached;
    return cached;
}

}  // namespace

std::vector<RankToBotLevel> RankToBotLevelManager::BuildRows() {
    std::vector<RankToBotLevel> rows;
    int total = 0;
    for (int j = 1; j <= kRankCount; ++j) {
        // Steps for ranks 1 to 5 are 0, 9, 11, 13 and 15, giving totals 0, 9, 20, 33 and 48; each
        // later rank adds 15.
        const int medalLevel = j == 1 ? 0 : std::min(5 + 2 * j, 15);
        total += medalLevel;
        // Integer division rounds the half up: ranks 1 and 2 get level 1, ranks 3 and 4 get level
        // 2.
        rows.push_back(RankToBotLevel{j, medalLevel, total, (j + 1) / 2});
    }
    return rows;
}

const RankToBotLevelManager& RankToBotLevelManager::Instance() {
    std::unique_ptr<RankToBotLevelManager>& cached = Cached();
    if (cached) return *cached;
    cached = std::make_unique<RankToBotLevelManager>();
    std::optional<nlohmann::json> j = engine::Resources::LoadJson(kResourcePath);
    try {
        // A missing file becomes an exception so that it shares the handler for broken content.
        if (!j) throw std::runtime_error("cannot read the file");
        *cached = FromJson(*j);
    } catch (const std::exception& e) {
        engine::Log::Error(std::string("RankToBotLevelManager: ") + kResourcePath + ": " +
                           e.what() + "; using the built-in table");
        cached->rankToBots = BuildRows();
    }
    return *cached;
}

void RankToBotLevelManager::ResetInstance() {
    Cached().reset();
}

RankToBotLevelManager RankToBotLevelManager::FromJson(const nlohmann::json& j) {
    RankToBotLevelManager m;
    if (!j.is_object() || !j.contains("rankToBots"))
        throw std::runtime_error("expected an object with \"rankToBots\"");
    try {
        engine::FromJsonValue(j.at("rankToBots"), m.rankToBots);
    } catch (const engine::JsonValueError& e) {
        throw std::runtime_error(std::string("rankToBots: ") + e.what());
    }
    if (m.rankToBots.empty()) throw std::runtime_error("rankToBots: the table has no rows");
    return m;
}

int RankToBotLevelManager::GetBotLevel() const {
    const User& user = User::Instance();
    return GetBotLevel(user.Item(ItemID::PlayCount), user.Rank());
}

int RankToBotLevelManager::GetBotLevel(int playCount, int rank) const {
    if (rankToBots.empty()) return 0;
    // Under 3 plays the real rank is ignored. In the built-in table, rank 1 reads the row of rank
    // 2, which is bot level 1.
    const int r = playCount < 3 ? 1 : rank;
    const int n = static_cast<int>(rankToBots.size());
    // Row r (from 0), not r - 1: each rank meets the bots of the next one, and the last
    // rank wraps to the first row. The designers' table reads this way.
    int index = r % n;
    // The remainder keeps the sign of r, so a negative rank would index before the first row: with
    // 60 rows, -1 becomes 59.
    if (index < 0) index += n;
    return rankToBots[static_cast<std::size_t>(index)].botLevel;
}

// The last row within the total wins, so rows must stand in rising medalTotal order. In the
// built-in table 25 medals give rank 3, since 20 fits and 33 does not. A total below every row
// gets the first row's rank.
int RankToBotLevelManager::GetUserRank(int medalTotal) const {
    if (rankToBots.empty()) return 1;
    const RankToBotLevel* found = nullptr;
    for (const RankToBotLevel& row : rankToBots)
        if (row.medalTotal <= medalTotal) found = &row;
    return (found ? *found : rankToBots.front()).rank;
}

void RankToBotLevelManager::InstallRankService() {
    // The lambda asks for Instance on each call instead of holding a reference, so it keeps
    // working after ResetInstance.
    User::Services().rankForMedalTotal = [](int medalTotal) {
        return Instance().GetUserRank(medalTotal);
    };
}

}  // namespace game
