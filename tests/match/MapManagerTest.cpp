/*
 * Checks which map a match gets, in what order maps are listed and when a map counts as completed.
 * The maps come from registered templates, ordered by index, and the user's play count decides
 * between the fixed sequence and a random pick. Spawning also stores the chosen index with the
 * user, so that value is compared each time.
 */
#include "game/match/MapManager.h"

#include <gtest/gtest.h>

#include <set>

#include "MatchContentFixture.h"
#include "game/match/MapPrefab.h"

namespace game::testing {

// Resets the map cache on both sides of a test, so that no list built from one test's templates is
// used in another.
class MapManagerTest : public MatchContentFixture {
  protected:
    void SetUp() override {
        MatchContentFixture::SetUp();
        Register("Maps/Maps");
        MapManager::ResetCache();
    }
    void TearDown() override {
        MapManager::ResetCache();
        MatchContentFixture::TearDown();
    }
};

TEST_F(MapManagerTest, FirstThreeMatchesGoThroughTheMapsInOrderThenAtRandom) {
    const auto maps = MapManager::mapPrefabs();
    ASSERT_GE(maps.size(), 4u);
    // The play count is used as an index into this list below, so position and index have to
    // agree.
    for (std::size_t i = 0; i < maps.size(); ++i) EXPECT_EQ(maps[i]->index, static_cast<int>(i));
    for (int playCount : {0, 1, 2}) {
        User::Instance().SetItem(ItemID::PlayCount, playCount);
        MapPrefab* map = MapManager::SpawnRandomMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(map->index, playCount);
        EXPECT_EQ(User::Instance().Map(), playCount);
        map->Kill();
    }
    User::Instance().SetItem(ItemID::PlayCount, 3);
    std::set<int> seen;
    // Sixty draws make a missed map very unlikely: with five maps and an even draw, the chance is
    // below 1 in 100,000.
    for (int i = 0; i < 60; ++i) {
        MapPrefab* map = MapManager::SpawnRandomMap();
        seen.insert(map->index);
        EXPECT_EQ(User::Instance().Map(), map->index);
        map->Kill();
    }
    EXPECT_EQ(seen.size(), maps.size()) << "from the fourth match on, any map";
}

TEST_F(MapManagerTest, EqualIndexesKeepRegistryOrder) {
    RegisterJson(R"({"templates": [
        {"name": "ExtraA", "components": [{"type": "MapPrefab", "index": 1, "mapName": "A"}]},
        {"name": "ExtraB", "components": [{"type": "MapPrefab", "index": 0, "mapName": "B"}]}]})");
    const auto maps = MapManager::mapPrefabs();
    // Five shipped maps plus the two extras. ExtraB is registered after ExtraA but comes earlier
    // because its index is 0; within an index the shipped map stays in front, as it was registered
    // first.
    ASSERT_EQ(maps.size(), 7u);
    EXPECT_EQ(maps[0]->gameObject()->name(), "Map_LilyIsland");
    EXPECT_EQ(maps[1]->gameObject()->name(), "ExtraB");
    EXPECT_EQ(maps[2]->gameObject()->name(), "Map_StonePond");
    EXPECT_EQ(maps[3]->gameObject()->name(), "ExtraA");
}

TEST_F(MapManagerTest, MapBeyondTheListIsJudgedByTheLastMapsCount) {
    const auto maps = MapManager::mapPrefabs();
    const int last = static_cast<int>(maps.size()) - 1;
    const int lastCount = maps.back()->completeWinCount;
    User& user = User::Instance();
    user.SetWinMap(0, maps[0]->completeWinCount - 1);
    EXPECT_FALSE(MapManager::IsCompleted(0));
    user.SetWinMap(0, maps[0]->completeWinCount);
    EXPECT_TRUE(MapManager::IsCompleted(0));
    // Past the end there is no map to give a win count, so the last one's is used. With five maps
    // this is index 7, judged by the count of map 4: one win fewer is not complete, the exact
    // count is.
    user.SetWinMap(last + 3, lastCount - 1);
    EXPECT_FALSE(MapManager::IsCompleted(last + 3));
    user.SetWinMap(last + 3, lastCount);
    EXPECT_TRUE(MapManager::IsCompleted(last + 3));
}

}  // namespace game::testing
