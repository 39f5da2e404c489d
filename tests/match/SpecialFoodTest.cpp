/*
 * Checks what accompanies a special food on the field: ShowFx sets the food on a glow and, if a
 * marker template is registered, attaches a marker aimed at it. Kill must then take both helpers
 * off the list. The first test registers no template and the second registers one, so the two
 * cover both results of itemUI.
 */
#include "game/match/SpecialFood.h"

#include <gtest/gtest.h>

#include "MatchContentFixture.h"
#include "engine/core/ComponentType.h"
#include "game/match/IItemMarker.h"
#include "game/match/ItemSpawn.h"

namespace game::testing {

// A screen marker that remembers what it was pointed at.
struct TestMarker : Item, IItemMarker {
    ItemID target = ItemID::None;
    engine::Transform* targetTf = nullptr;
    void SetData(ItemID itemId, engine::Transform& t) override {
        target = itemId;
        targetTf = &t;
    }
};

class SpecialFoodTest : public MatchContentFixture {};

TEST_F(SpecialFoodTest, ShowFxSitsTheFoodOnAHalfSizeGlow) {
    auto* bomb = ItemSpawn::Emit<SpecialFood>(ItemID::Bomb_Ngao);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->type, FoodType::Special);
    EXPECT_EQ(bomb->skillData.modifyStat, SkillModifyStat::Bomb_Ngao);
    bomb->transform().setPosition({3, 0, -2});
    bomb->ShowFx();
    WeaponDropFx* glow = bomb->weaponDropFx();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(glow->transform().position(), engine::Vec3(3, 0, -2));
    // The glow is scaled to 0.5 while the food keeps a local scale of 1 and a local position of
    // zero, so the food shrinks with its parent and sits exactly on it.
    EXPECT_EQ(glow->transform().localScale(), engine::Vec3(0.5f));
    EXPECT_EQ(bomb->transform().parent(), &glow->weaponTf());
    EXPECT_EQ(bomb->transform().localPosition(), engine::Vec3(0.0f));
    EXPECT_EQ(bomb->transform().localScale(), engine::Vec3(1.0f));
    EXPECT_EQ(bomb->itemUI(), nullptr) << "no marker template is registered";

    bomb->Kill();
    EXPECT_FALSE(Listed(glow)) << "the glow goes with the food";
    EXPECT_FALSE(bomb->transform().IsChildOf(&glow->transform()))
        << "the pooled glow does not carry the pooled food";
}

TEST_F(SpecialFoodTest, MarkerPointsAtTheFoodUntilItIsEaten) {
    // The type string names the class given to PB_COMPONENT at the end of the file. The cast to
    // TestMarker below fails if a marker of another class is built.
    RegisterJson(R"({"templates": [
        {"name": "Marker", "components": [{"type": "TestMarker", "id": "ItemUI"}]}]})");
    auto* food = ItemSpawn::Emit<SpecialFood>(ItemID::Special_Bullet);
    food->ShowFx();
    auto* marker = dynamic_cast<TestMarker*>(food->itemUI());
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->target, ItemID::Special_Bullet);
    EXPECT_EQ(marker->targetTf, &food->transform());
    food->Kill();
    EXPECT_FALSE(Listed(marker));
}

}  // namespace game::testing

namespace game::testing {
PB_COMPONENT(TestMarker);
}
