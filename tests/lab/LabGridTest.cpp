/*
 * Checks how a JSON grid becomes the list of lab rows. A grid either multiplies ranks, play counts
 * and autopilots or lists its rows outright, and either way each row ends up with its own seed
 * range. Broken grids must yield no value and a message that points at the faulty field.
 */
#include "game/lab/LabGrid.h"

#include <gtest/gtest.h>

namespace game {
namespace {

TEST(LabGridTest, AProductGridMakesOneRowForEachCombinationWithItsOwnSeeds) {
    const std::optional<LabGrid> g = LabGrid::Parse(
        R"({"ranks": [1, 10], "playCounts": [3], "autopilots": ["careful", "bot:top", "bot:7"],
            "seed": 50})",
        nullptr);
    ASSERT_TRUE(g);
    // 2 ranks x 1 play count x 3 autopilots = 6. Rank changes slowest, so row 1 is still rank 1
    // and row 5 is the last autopilot of rank 10.
    ASSERT_EQ(g->rows.size(), 6u);
    EXPECT_EQ(g->rows[1].rank, 1);
    EXPECT_TRUE(g->rows[1].topLevel);
    EXPECT_EQ(g->rows[1].AutopilotName(), "bot:top");
    EXPECT_EQ(g->rows[5].rank, 10);
    EXPECT_EQ(g->rows[5].autopilot.level, 7);
    EXPECT_EQ(g->rows[5].playCount, 3);
    // Rows never share seeds, however many matches a row plays below a million.
    EXPECT_EQ(g->rows[0].SeedOf(0), 50u);
    // The base seed 50, plus one million for row 1, plus match 3.
    EXPECT_EQ(g->rows[1].SeedOf(3), 1000053u);
    EXPECT_EQ(g->rows[0].name, "rank 1, careful, play count 3");
}

TEST(LabGridTest, ListedRowsKeepTheirOwnCountsAndDefaults) {
    LabGrid g = *LabGrid::Parse(
        R"({"rows": [{"rank": 2, "matches": 5, "name": "early"}, {"rank": 4, "autopilot": "bot:2"}]})",
        nullptr);
    // Fills in only rows that gave no count: the first keeps 5, the second gets 9, 14 in total.
    g.FillMatches(9);
    EXPECT_EQ(g.rows[0].matches, 5);
    EXPECT_EQ(g.rows[1].matches, 9);
    EXPECT_EQ(g.TotalMatches(), 14);
    EXPECT_EQ(g.rows[0].name, "early");
    EXPECT_EQ(g.rows[0].playCount, 10);
    EXPECT_EQ(g.rows[0].autopilot.kind, AutopilotKind::Careful);
    EXPECT_EQ(g.rows[1].seed, 2000000u);

    const LabGrid d = LabGrid::Default();
    EXPECT_FALSE(d.rows.empty());
    for (const LabRow& r : d.rows) EXPECT_GE(r.playCount, 3) << "ranked matches";
}

TEST(LabGridTest, ABrokenGridSaysWhatIsWrong) {
    const struct {
        const char* text;
        const char* says;
    } cases[] = {
        {"[1, 2", "not valid JSON"},
        {"[]", "must be a JSON object"},
        {"{}", "needs rows or ranks"},
        {R"({"rows": []})", "rows must be a list"},
        {R"({"rows": [{"rank": 0}]})", "rows[0].rank is 0, outside [1, 60]"},
        {R"({"rows": [{"rank": 1.5}]})", "rows[0].rank must be a whole number"},
        {R"({"rows": [{"rank": 1, "autopilot": "bot:99"}]})", "rows[0].autopilot"},
        {R"({"rows": [{"rank": 1, "speed": 2}]})", "rows[0].speed is not a row field"},
        {R"({"rows": [{"rank": 1}], "ranks": [1]})", "ranks cannot stand beside rows"},
        {R"({"ranks": []})", "ranks must be a list"},
        {R"({"ranks": [1], "matches": 0})", "matches is 0"},
        {R"({"ranks": [1], "colour": 1})", "colour is not a grid field"},
    };
    // Only a fragment of each message is matched, so its wording may grow, but the field's path,
    // such as rows[0].rank, has to stay.
    for (const auto& c : cases) {
        std::string why;
        EXPECT_FALSE(LabGrid::Parse(c.text, &why)) << c.text;
        EXPECT_NE(why.find(c.says), std::string::npos) << c.text << ": " << why;
    }
    std::string why;
    EXPECT_FALSE(LabGrid::Load("/nonexistent/grid.json", &why));
    EXPECT_NE(why.find("cannot read /nonexistent/grid.json"), std::string::npos) << why;
}

}  // namespace
}  // namespace game
