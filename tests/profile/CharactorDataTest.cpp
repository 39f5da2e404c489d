// The frog record in its two roles: catalogue record and working record.
#include "game/characters/CharactorData_SO.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

namespace game {
namespace {

// The rows start at point 0 because FromJson throws std::runtime_error for a table whose first row
// lies higher, such as 5. They give no jump distance, so a row's scale stands in for it.
std::shared_ptr<const CharactorPointUpData_SO> PointTable() {
    return std::make_shared<const CharactorPointUpData_SO>(CharactorPointUpData_SO::FromJson(
        nlohmann::json::parse(R"({"pointDatas": [{"point": 0, "scale": 1.0},
                                                 {"point": 100, "scale": 1.5},
                                                 {"point": 300, "scale": 2.0}]})")));
}

// Stamina is 40 of 100, so a test can tell a refill to the maximum from a plain copy of the
// catalogue's value.
CharactorData_SO Catalogue() {
    CharactorData_SO c;
    c.frogID = ItemID::Frog_Leaf;
    c.pointData = PointTable();
    c.maxStamina = 100.0f;
    c.stamina = 40.0f;
    c.moveSpeed = 4.0f;
    c.point = 0;
    c.scale = 1.0f;
    c.jumpDistance = 1.0f;
    c.eatFoods = {ItemID::Cherry};
    return c;
}

TEST(CharactorDataTest, PointTableRowIsTheLastAtOrBelowThePoint) {
    const auto table = PointTable();
    EXPECT_EQ(table->Get(-5).point, 0);
    EXPECT_EQ(table->Get(99).point, 0);
    EXPECT_EQ(table->Get(100).point, 100);
    EXPECT_EQ(table->Get(5000).point, 300);
    EXPECT_EQ(table->Get(100).jumpDistance, table->Get(100).scale);
    EXPECT_THROW(CharactorPointUpData_SO::FromJson(
                     nlohmann::json::parse(R"({"pointDatas": [{"point": 5, "scale": 1}]})")),
                 std::runtime_error);
}

TEST(CharactorDataTest, NewBotsStartWithFullStaminaAndAreIndependent) {
    CharactorData_SO catalogue = Catalogue();
    catalogue.point.Link();  // a cell shared with something else stays shared only there
    auto a = catalogue.CreateInstance();
    auto b = catalogue.CreateInstance();
    EXPECT_EQ(a->stamina.Value(), 100.0f);
    a->stamina = 10.0f;
    EXPECT_EQ(a->maxStamina.Value(), 100.0f);
    a->point = 350;
    // 350 lies past the last row at 300, so the lookup ends on that row and its scale of 2.0.
    a->OnPointChanged();
    EXPECT_EQ(a->scale.Value(), 2.0f);
    EXPECT_EQ(b->point.Value(), 0);
    EXPECT_EQ(b->stamina.Value(), 100.0f);
    EXPECT_EQ(catalogue.point.Value(), 0);
    EXPECT_EQ(catalogue.stamina.Value(), 40.0f);
    int heard = 0;
    a->point.AddListener(&heard, [&](const int&) { ++heard; });
    // A write to the catalogue must not reach a listener on the bot's cell, although the
    // catalogue's own cell was linked before the bots were made.
    catalogue.point = 7;
    EXPECT_EQ(heard, 0);
}

TEST(CharactorDataTest, ReviveKeepsWhatTheLastLifeEarnedAndRefillsStamina) {
    const CharactorData_SO catalogue = Catalogue();
    auto frog = catalogue.CreateInstance();
    frog->point = 350;
    frog->OnPointChanged();
    frog->killedFrog = 4;
    frog->stamina = 5.0f;
    frog->eatFoods = {ItemID::Tao, ItemID::Tao};
    // With true, Copy keeps the point, scale and kills but takes the foods from the catalogue.
    // Stamina goes to the maximum of 100, not to the catalogue's 40.
    frog->Copy(catalogue, true);
    EXPECT_EQ(frog->point.Value(), 350);
    EXPECT_EQ(frog->scale.Value(), 2.0f);
    EXPECT_EQ(frog->killedFrog.Value(), 4);
    EXPECT_EQ(frog->stamina.Value(), 100.0f);
    EXPECT_EQ(frog->eatFoods, std::vector<ItemID>{ItemID::Cherry});
}

TEST(CharactorDataTest, FreshLifeResetsCountsToTheCatalogue) {
    const CharactorData_SO catalogue = Catalogue();
    auto frog = catalogue.CreateInstance();
    frog->killedFrog = 4;
    frog->killedBoss = 1;
    frog->bonusMedal = 6;
    frog->point = 350;
    frog->Copy(catalogue, false);
    EXPECT_EQ(frog->killedFrog.Value(), 0);
    EXPECT_EQ(frog->killedBoss.Value(), 0);
    EXPECT_EQ(frog->bonusMedal.Value(), 0);
    EXPECT_EQ(frog->point.Value(), 0);
    EXPECT_EQ(frog->scale.Value(), 1.0f);
}

TEST(CharactorDataTest, TimedMultiplierScalesSizeAndJumpAndRestores) {
    // The catalogue is a temporary that is gone after this statement, so the frog must own or
    // share what it uses, the point table included.
    auto frog = Catalogue().CreateInstance();
    frog->point = 120;
    frog->OnPointChanged();
    // Point 120 selects the row at 100 with scale 1.5, and 1.5 * 1.5 gives 2.25.
    frog->SetMulScaleTimer(1.5f);
    EXPECT_FLOAT_EQ(frog->scale.Value(), 2.25f);
    EXPECT_FLOAT_EQ(frog->jumpDistance.Value(), 2.25f);
    // The multiplier applies to the row's value, not to the current one: 1.0 brings back 1.5,
    // where scaling 2.25 would leave it unchanged.
    frog->SetMulScaleTimer(1.0f);
    EXPECT_FLOAT_EQ(frog->scale.Value(), 1.5f);
    EXPECT_FLOAT_EQ(frog->jumpDistance.Value(), 1.5f);
}

}  // namespace
}  // namespace game
