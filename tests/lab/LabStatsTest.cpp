#include "game/lab/LabStats.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using nlohmann::json;

TEST(LabStatsTest, SpearmanRanksTiesTogetherAndNeedsVariation) {
    EXPECT_DOUBLE_EQ(*Spearman({{1, 10}, {2, 20}, {3, 300}}), 1.0);
    EXPECT_DOUBLE_EQ(*Spearman({{1, 3}, {2, 2}, {3, 1}}), -1.0);
    // Ties share their mean rank: levels 0, 0, 1, 1 against rising points.
    EXPECT_NEAR(*Spearman({{0, 1}, {0, 2}, {1, 3}, {1, 4}}), 0.8944, 1e-4);
    EXPECT_FALSE(Spearman({{1, 1}, {2, 2}}));
    EXPECT_FALSE(Spearman({{1, 5}, {1, 6}, {1, 7}})) << "one level only";
}

TEST(LabStatsTest, MedianAndWilsonInterval) {
    EXPECT_FALSE(Median({}));
    EXPECT_DOUBLE_EQ(*Median({3, 1, 2}), 2.0);
    EXPECT_DOUBLE_EQ(*Median({4, 1, 2, 3}), 2.5);
    const auto [lo, hi] = WilsonInterval(50, 100);
    EXPECT_NEAR(lo, 0.404, 1e-3);
    EXPECT_NEAR(hi, 0.596, 1e-3);
    EXPECT_EQ(WilsonInterval(0, 0), std::make_pair(0.0, 0.0));
}

// Lifetimes cut short by the end of a match count as lasting at least that long.
TEST(LabStatsTest, TheSurvivalMedianCountsCutShortLivesAsAtLeastThatLong) {
    EXPECT_DOUBLE_EQ(*SurvivalMedian({5, 10, 20}, {true, true, true}), 10.0);
    // One cut off at 6 s: three quarters live past 5 s, and of the two left at 10 s one
    // ends there, which brings the share alive below a half.
    EXPECT_DOUBLE_EQ(*SurvivalMedian({5, 6, 10, 30}, {true, false, true, true}), 10.0);
    // The plain median of the same figures would be 8.
    EXPECT_DOUBLE_EQ(*Median({5, 6, 10, 30}), 8.0);
    EXPECT_DOUBLE_EQ(*SurvivalMedian({5, 40, 41}, {true, false, false}), 41.0)
        << "most outlived their match: the longest time seen is the floor";
    EXPECT_FALSE(SurvivalMedian({}, {}));
}

json Frog(const char* name, int point, int deaths, int level, bool player = false,
          bool boss = false) {
    return {{"name", name},      {"point", point},     {"deaths", deaths},
            {"botLevel", level}, {"isPlayer", player}, {"isBoss", boss}};
}

// Two matches of a rank-5 row: one the player won at the clock, one it died in at 12 s.
TEST(LabStatsTest, APoolCountsTheMeasuresOfItsMatches) {
    LabRow row;
    row.rank = 5;
    LabPool pool;
    json won = {{"end", "clock"},
                {"playerWon", true},
                {"matchSeconds", 75.0},
                {"participants",
                 {Frog("me", 200, 0, -1, true), Frog("a", 180, 1, 2), Frog("b", 50, 3, 0),
                  Frog("BOSS", 10, 1, 3, false, true)}},
                {"deaths", {{{"seconds", 2.0}}, {{"seconds", 74.9}}}},
                {"bosses", {{{"spawnSeconds", 30.0}, {"deathSeconds", 55.0}, {"kills", 2}}}}};
    json lost = {{"end", "playerDied"},
                 {"playerWon", false},
                 {"matchSeconds", 12.5},
                 {"participants", {Frog("a", 90, 0, 2), Frog("me", 10, 1, -1, true)}},
                 {"deaths", {{{"seconds", 12.0}}}},
                 {"bosses", json::array()}};
    pool.Add(won, row);
    pool.Add(lost, row);
    pool.Add(json{{"end", "unfinished"}}, row);
    pool.Add(json(), row);

    EXPECT_EQ(pool.matches, 2);
    EXPECT_EQ(pool.failed, 2);
    EXPECT_DOUBLE_EQ(pool.WinRate(), 0.5);
    EXPECT_DOUBLE_EQ(pool.AliveAt(10.0), 1.0);
    EXPECT_DOUBLE_EQ(pool.AliveAt(20.0), 0.5);
    // Only the clock match's bots: deaths 1 and 3; levels 2 and 0 with 180 and 50 points.
    EXPECT_DOUBLE_EQ(*pool.MedianBotDeaths(), 2.0);
    EXPECT_EQ(pool.PointsByLevel(), (std::vector<std::pair<int, double>>{{0, 50.0}, {2, 180.0}}));
    // The boss is never on the board: first 200, second 180, a 10% gap.
    ASSERT_EQ(pool.gaps.size(), 1u);
    EXPECT_DOUBLE_EQ(pool.gaps[0], 0.1);
    EXPECT_DOUBLE_EQ(*pool.TopTwoCloseShare(), 1.0);
    // The short match does not count for the boss's coming.
    EXPECT_DOUBLE_EQ(*pool.BossCameShare(), 1.0);
    EXPECT_EQ(pool.bossWindowMatches, 1);
    EXPECT_DOUBLE_EQ(*pool.MedianBossLifetime(), 25.0);
    EXPECT_DOUBLE_EQ(*pool.BossKillShare(), 1.0);
    // Deaths per minute: the first bin saw two matches and one death; the last bin one
    // match and one death.
    EXPECT_DOUBLE_EQ(pool.DeathsPerMinute()[0], 6.0);
    EXPECT_DOUBLE_EQ(pool.DeathsPerMinute()[2], 6.0) << "the death at 12 s";
    EXPECT_DOUBLE_EQ(pool.DeathsPerMinute()[14], 12.0);
}

TEST(LabStatsTest, TheGoalTablePoolsTheRowsEachMeasureIsAbout) {
    LabGrid grid = *LabGrid::Parse(
        R"({"rows": [{"rank": 1}, {"rank": 10}, {"rank": 10, "autopilot": "bot:top"}]})", nullptr);
    const auto match = [](bool won) {
        return json{{"end", "clock"},
                    {"playerWon", won},
                    {"matchSeconds", 75.0},
                    {"participants", {Frog("me", 100, 0, -1, true), Frog("a", 90, 1, 1)}}};
    };
    const LabStats stats(grid, {{match(true), match(false)}, {match(false)}, {match(true)}});
    const std::vector<LabGoal>& goals = stats.goals();
    ASSERT_GE(goals.size(), 4u);
    EXPECT_EQ(goals[0].value, "50.0%");
    EXPECT_TRUE(goals[0].met);
    EXPECT_EQ(goals[1].value, "0.0%");
    EXPECT_FALSE(goals[1].met);
    EXPECT_EQ(goals[3].value, "100.0%") << "only the bot:top row";
    EXPECT_EQ(goals[3].matches, 1);
    const auto summary = stats.Summary();
    EXPECT_EQ(summary["rows"].size(), 3u);
    EXPECT_EQ(summary["rows"][2]["autopilot"], "bot:top");
}

}  // namespace
}  // namespace game
