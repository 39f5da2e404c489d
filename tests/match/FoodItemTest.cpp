/*
 * Spawns food through ItemSpawn to check the wait before it can be taken, then compares spawn
 * rates and points directly on the templates.
 */
#include "game/match/FoodItem.h"

#include <gtest/gtest.h>

#include "MatchContentFixture.h"
#include "game/match/ItemSpawn.h"

namespace game::testing {

using FoodItemTest = MatchContentFixture;

TEST_F(FoodItemTest, FoodCanBeTakenOnlyAfterItsFirstSecondEveryLife) {
    // The second round spawns the same kind after Kill, so a reused object must start unavailable
    // and wait the full delay again.
    for (int life = 0; life < 2; ++life) {
        auto* food = ItemSpawn::Emit<FoodItem>(ItemID::Tao);
        ASSERT_NE(food, nullptr);
        const double spawned = engine::Time::time();
        EXPECT_FALSE(food->isAvailable);
        // Looks 0.05 s before and after the delay, measured from the spawn.
        RunUntil(spawned + FoodItem::kActiveDelay - 0.05);
        EXPECT_FALSE(food->isAvailable) << "life " << life;
        RunUntil(spawned + FoodItem::kActiveDelay + 0.05);
        EXPECT_TRUE(food->isAvailable) << "life " << life;
        food->Kill();
        EXPECT_FALSE(food->isAvailable);
    }
}

TEST_F(FoodItemTest, WeightIsTheSpawnRateAndBigTreatsAreRare) {
    auto rate = [](ItemID id) { return ItemSpawn::FindTemplate(id)->spawnRate; };
    auto point = [](ItemID id) { return ItemSpawn::FindTemplate(id)->point; };
    // FindTemplate returns a more general type; the cast is needed to reach Rate and the food
    // type.
    auto* apple = dynamic_cast<FoodItem*>(ItemSpawn::FindTemplate(ItemID::Tao));
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->Rate(), apple->spawnRate);
    EXPECT_EQ(apple->type, FoodType::Fruit);
    // Worth more, seen less: across the fruit and across the insects.
    EXPECT_GT(rate(ItemID::KeoMut), rate(ItemID::DuaHau) * 5);
    EXPECT_LT(point(ItemID::KeoMut), point(ItemID::DuaHau));
    // The insects follow the same rule with a factor of 3 instead of 5.
    EXPECT_GT(rate(ItemID::ConBo), rate(ItemID::ConBuom) * 3);
    EXPECT_LT(point(ItemID::ConBo), point(ItemID::ConBuom));
}

}  // namespace game::testing
