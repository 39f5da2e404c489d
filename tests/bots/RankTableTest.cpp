/*
 * Checks two tables that steer the bots: one turns medals into a rank and a rank into a bot level,
 * the other gives each bot level a weighted bag of tasks. The shipped tables are read through
 * their singletons, and the first test of each suite calls ResetInstance before it fetches the
 * instance that later tests fetch again. Bad or oddly numbered tables are fed to FromJson as
 * inline text, so those cases need no data file.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Resources.h"
#include "game/bots/EnemyTaskManager.h"
#include "game/bots/RankToBotLevelManager.h"
#include "game/characters/BaseCharactor.h"

namespace game {
namespace {

TEST(RankToBotLevelManager, ShippedTableFollowsTheDesignRule) {
    RankToBotLevelManager::ResetInstance();
    const RankToBotLevelManager& table = RankToBotLevelManager::Instance();
    // The shipped rows must equal the rows built in code, so a change to the rule and a change to
    // the data have to go in together.
    EXPECT_EQ(table.rankToBots, RankToBotLevelManager::BuildRows());
    ASSERT_EQ(table.rankToBots.size(), 60u);
    // The index is the rank minus one: row 3 belongs to rank 4, which the next test reaches at
    // exactly 33 medals.
    EXPECT_EQ(table.rankToBots[3].medalTotal, 33);
    EXPECT_EQ(table.rankToBots[59].medalTotal, 873);
    EXPECT_EQ(table.rankToBots[59].botLevel, 30);
}

TEST(RankToBotLevelManager, MedalTotalsGiveRanks) {
    const RankToBotLevelManager& table = RankToBotLevelManager::Instance();
    // Most pairs sit on both sides of a threshold: 8 medals still give rank 1 and 9 give rank 2.
    // Totals past the last row stay at rank 60, and a negative total counts as rank 1.
    const std::pair<int, int> cases[] = {{0, 1},    {8, 1},    {9, 2},     {19, 2}, {20, 3},
                                         {32, 3},   {33, 4},   {48, 5},    {62, 5}, {63, 6},
                                         {872, 59}, {873, 60}, {5000, 60}, {-3, 1}};
    for (auto [medals, rank] : cases) EXPECT_EQ(table.GetUserRank(medals), rank) << medals;
}

TEST(RankToBotLevelManager, HighestBotLevelByRankAndPlayCount) {
    const RankToBotLevelManager& table = RankToBotLevelManager::Instance();
    struct Case {
        int playCount, rank, level;
    };
    // Play counts 0 and 2 give level 1 even at ranks 40 and 59; from 3 on the rank decides, so
    // rank 10 gives 6 and rank 59 gives 30.
    const Case cases[] = {{0, 40, 1}, {2, 59, 1}, {3, 1, 1},  {3, 2, 2},   {3, 3, 2},
                          {5, 4, 3},  {5, 5, 3},  {5, 10, 6}, {9, 59, 30}, {9, 60, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(table.GetBotLevel(c.playCount, c.rank), c.level)
            << "play count " << c.playCount << " rank " << c.rank;
}

// The shipped bags: the lowest levels mostly dawdle in small loops, every level up
// grazes, sprints and keeps clear of danger more, and the top levels hunt.
TEST(EnemyTaskManager, ShippedTableHasARowPerLevelAndGrowsSmarter) {
    EnemyTaskManager::ResetInstance();
    const EnemyTaskManager& table = EnemyTaskManager::Instance();
    ASSERT_EQ(table.taskInfos.size(), 31u);
    // Returns the share of a bag's total rate that falls on the given states, so bags with
    // different totals can be compared. Rates 3 and 1 with the first state asked for give 3 / 4 =
    // 0.75.
    auto weightOf = [&](int level, std::initializer_list<CharactorState> states) {
        int sum = 0, total = 0;
        for (const TaskData& t : table.taskInfos[static_cast<std::size_t>(level)].tasks) {
            total += t.rate;
            for (CharactorState s : states) sum += t.state == s ? t.rate : 0;
        }
        return static_cast<double>(sum) / total;
    };
    using S = CharactorState;
    // Braces with auto make a std::initializer_list, which is the parameter type of weightOf; its
    // elements live as long as this variable.
    const auto hunt = {S::E_TryMoveKill, S::E_TryRunKill};
    const auto flee = {S::E_TryMoveAway, S::E_TryRunAway};
    const auto dawdle = {S::E_MoveSpinAround};
    const auto fast = {S::E_EatFast, S::E_RandomRun};
    for (int level = 0; level <= 30; ++level)
        EXPECT_EQ(table.taskInfos[static_cast<std::size_t>(level)].level, level);
    EXPECT_GT(weightOf(0, dawdle), 0.6);
    EXPECT_EQ(weightOf(0, fast), 0.0);
    EXPECT_EQ(weightOf(0, flee), 0.0);
    // Dawdling must fall strictly at every step up to level 8, while the fast share may stay level
    // between two neighbours.
    for (int level = 1; level <= 8; ++level) {
        EXPECT_LT(weightOf(level, dawdle), weightOf(level - 1, dawdle)) << level;
        EXPECT_GE(weightOf(level, fast), weightOf(level - 1, fast)) << level;
    }
    EXPECT_GT(weightOf(8, fast), 0.15);
    EXPECT_GT(weightOf(8, flee), 0.1);
    for (int level = 0; level <= 9; ++level) EXPECT_EQ(weightOf(level, hunt), 0.0) << level;
    EXPECT_GT(weightOf(30, hunt), 0.2);
    // Compares 20 with 10 and 30 with 20, so neighbouring levels are free to hold equal hunting
    // shares.
    for (int level = 20; level <= 30; level += 10)
        EXPECT_GT(weightOf(level, hunt), weightOf(level - 10, hunt)) << level;
}

TEST(EnemyTaskManager, LevelsOutsideTheTableAreClamped) {
    const EnemyTaskManager& table = EnemyTaskManager::Instance();
    // Reduces a bag to its states in order, which gives plain vectors to compare; rates are left
    // out.
    auto states = [](const TaskInfo& info) {
        std::vector<CharactorState> out;
        for (const TaskData& t : info.tasks) out.push_back(t.state);
        return out;
    };
    EXPECT_EQ(table.GetTaskInfo(-4).level, 0);
    EXPECT_EQ(table.GetTaskInfo(99).level, 30);
    EXPECT_EQ(states(table.GetTaskInfo(99)), states(table.taskInfos.back()));
    EXPECT_EQ(table.GetTaskInfo(12).level, 12);
}

TEST(EnemyTaskManager, BrokenTablesAreRejectedWithTheirPlace) {
    // The second text is a fragment that the error must contain, so the wording around it may
    // change without breaking the test.
    const std::pair<const char*, const char*> cases[] = {
        {R"({"taskInfos": []})", "no rows"},
        {R"({"taskInfos": [{"level": 0, "tasks": []}]})", "taskInfos[0]: the bag has no tasks"},
        {R"({"taskInfos": [{"tasks": [{"state": "Move"}]}]})", "names no bot task"},
        {R"({"taskInfos": [{"tasks": [{"state": "E_Choang"}]}]})", "only comes as a stun"},
        {R"({"taskInfos": [{"tasks": [{"state": "E_Eat", "rate": -1}]}]})",
         "rate: expected a number from 0"},
        {R"({"rows": []})", "taskInfos"},
    };
    for (auto [text, message] : cases) {
        try {
            // A syntax error in the text itself throws a JSON exception that is not a
            // std::runtime_error, so it escapes the catch below instead of passing as a rejection.
            EnemyTaskManager::FromJson(nlohmann::json::parse(text));
            ADD_FAILURE() << text << " was accepted";
        } catch (const std::runtime_error& e) {
            EXPECT_NE(std::string(e.what()).find(message), std::string::npos)
                << text << " -> " << e.what();
        }
    }
}

TEST(EnemyTaskManager, RowsAreRenumberedByPosition) {
    // Both rows claim level 7, yet the position wins and they become 0 and 1. The first task also
    // shows that a missing rate is accepted.
    const EnemyTaskManager table = EnemyTaskManager::FromJson(nlohmann::json::parse(
        R"({"taskInfos": [{"level": 7, "tasks": [{"state": "E_Eat"}]},
                          {"level": 7, "tasks": [{"state": "E_RandomRun", "rate": 4}]}]})"));
    EXPECT_EQ(table.taskInfos[0].level, 0);
    EXPECT_EQ(table.taskInfos[1].level, 1);
    EXPECT_EQ(table.GetTaskInfo(1).tasks[0].state, CharactorState::E_RandomRun);
}

}  // namespace
}  // namespace game
