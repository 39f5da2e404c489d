/*
 * Tests the unlock rules on small hand-built lists, with no profile or file behind them. The
 * builders make an entry for one unlock type, and Values hands the rules a lookup function in
 * place of the profile. The medal tests chain three calls: BuildMedalPath merges frogs and weapons
 * into one path, WalkMedalPath spends medals along it, and CanUnlockItem turns that walk into the
 * items to offer. The rank, map and previous-item rules work on the lists directly.
 */
#include "game/profile/UnlockRules.h"

#include <gtest/gtest.h>

#include <map>

namespace game {
namespace {

// The values go in by position: id, type, price, rank, map and a last 1. Reordering the numeric
// fields of UnlockEntry would still compile and silently shift them in these four builders.
UnlockEntry Medal(ItemID id, int price) {
    return {id, UnlockType::Medal, price, 0, 0, 1};
}
UnlockEntry Ads(ItemID id) {
    return {id, UnlockType::Ads, 0, 0, 0, 1};
}
UnlockEntry RankGift(ItemID id, int rank) {
    return {id, UnlockType::Rank, 0, rank, 0, 1};
}
UnlockEntry MapGift(ItemID id, int map) {
    return {id, UnlockType::CompleteMap, 0, 0, map, 1};
}

// Profile values for the rules; absent reads 0.
struct Values {
    std::map<ItemID, int> v;
    // The returned function reads v through this object's address, so the Values must outlive it.
    ItemValueOf Of() const {
        return [this](ItemID id) {
            auto it = v.find(id);
            return it == v.end() ? 0 : it->second;
        };
    }
};

const ItemID A = ItemID::Frog_Leaf;
const ItemID B = ItemID::Frog_Evil;
const ItemID C = ItemID::Frog_Candy;

TEST(UnlockRulesTest, MedalPathInterleavesFrogsAndWeaponsWithoutTheDefaults) {
    const std::vector<UnlockEntry> frogs = {Medal(ItemID::Frog_Blue, 0), Medal(A, 10), Ads(B),
                                            Medal(C, 30)};
    const std::vector<UnlockEntry> weapons = {
        Medal(ItemID::CayChoi, 0), Medal(ItemID::Iron_Sword, 20), Medal(ItemID::Heavy_Axe, 40),
        Medal(ItemID::Hell_Axe, 50), Medal(ItemID::Iron_Sword, 99)};
    const MedalPath path = UnlockRules::BuildMedalPath(frogs, weapons);
    // The two lists take turns, frog first, and the leftover weapons follow in list order. The two
    // defaults and the advertisement item B are left out, and the second Iron_Sword entry at 99 is
    // dropped in favour of the first at 20.
    const MedalPath expected = {{A, 10},
                                {ItemID::Iron_Sword, 20},
                                {C, 30},
                                {ItemID::Heavy_Axe, 40},
                                {ItemID::Hell_Axe, 50}};
    EXPECT_EQ(path, expected);
}

TEST(UnlockRulesTest, ProgressItemIsTheFirstUnownedItemTheMedalsDoNotCover) {
    // An affordable item uses up its price before the next one is looked at. In the first case A
    // takes 10 of the 30 medals, and the 20 left fall short of B's 25, so B is the progress item
    // at 20 of 25. An owned item costs nothing: with A owned, all 20 medals count towards B.
    const struct {
        const char* name;
        MedalPath path;
        std::map<ItemID, int> owned;
        int medals;
        std::vector<ItemID> affordable;
        // None with 0 of 0 means nothing is left to work towards, either because everything is
        // owned or because the medals cover the whole path, as 15 do for 10 + 5.
        ItemID progress;
        int towards, required;
    } cases[] = {
        {"example: 30 medals, A 10, B 25", {{A, 10}, {B, 25}}, {}, 30, {A}, B, 20, 25},
        {"owned items are skipped", {{A, 10}, {B, 25}}, {{A, 1}}, 20, {}, B, 20, 25},
        {"9 of 10", {{A, 10}, {B, 25}}, {}, 9, {}, A, 9, 10},
        {"free item always affordable", {{A, 0}, {B, 25}}, {}, 0, {A}, B, 0, 25},
        {"every item owned", {{A, 10}}, {{A, 1}}, 99, {}, ItemID::None, 0, 0},
        {"every item affordable", {{A, 10}, {B, 5}}, {}, 15, {A, B}, ItemID::None, 0, 0},
        {"negative value counts as locked", {{A, 10}}, {{A, -1}}, 3, {}, A, 3, 10},
    };
    for (const auto& c : cases) {
        Values values{c.owned};
        const MedalWalk walk = UnlockRules::WalkMedalPath(c.path, c.medals, values.Of());
        EXPECT_EQ(walk.affordable, c.affordable) << c.name;
        EXPECT_EQ(walk.progressItem, c.progress) << c.name;
        EXPECT_EQ(walk.medalsTowards, c.towards) << c.name;
        EXPECT_EQ(walk.required, c.required) << c.name;
    }
}

TEST(UnlockRulesTest, UnlockableNowIsAffordableMedalItemsThenLockedAdsItems) {
    const std::vector<UnlockEntry> frogs = {Medal(A, 10), Ads(B), Ads(C)};
    const std::vector<UnlockEntry> weapons = {
        Ads(ItemID::Blood_Sword), Medal(ItemID::Iron_Sword, 20), Medal(ItemID::Heavy_Axe, 1)};
    const MedalPath path = UnlockRules::BuildMedalPath(frogs, weapons);
    // C is already owned, so this advertisement item stays out of all three results below.
    Values values{{{C, 1}}};
    // 9 medals: the first medal item needs 10, so only the advertisement items are offered.
    MedalWalk walk = UnlockRules::WalkMedalPath(path, 9, values.Of());
    EXPECT_EQ(UnlockRules::CanUnlockItem(walk, frogs, weapons, values.Of()),
              (std::vector<ItemID>{B, ItemID::Blood_Sword}));
    // 40 medals cover A and the sword, then the cheap axe: everything on the path, in order.
    walk = UnlockRules::WalkMedalPath(path, 40, values.Of());
    // The path costs 10 + 20 + 1 = 31 of the 40 medals. Advertisement items come after the medal
    // items, frogs before weapons.
    EXPECT_EQ(
        UnlockRules::CanUnlockItem(walk, frogs, weapons, values.Of()),
        (std::vector<ItemID>{A, ItemID::Iron_Sword, ItemID::Heavy_Axe, B, ItemID::Blood_Sword}));
    // 15 medals: the cheap axe behind the unaffordable sword is never offered out of order.
    walk = UnlockRules::WalkMedalPath(path, 15, values.Of());
    // A takes 10 and leaves 5, which would pay for the axe at 1, but the walk has already stopped
    // at the sword's 20.
    EXPECT_EQ(walk.progressItem, ItemID::Iron_Sword);
    EXPECT_EQ(UnlockRules::CanUnlockItem(walk, frogs, weapons, values.Of()),
              (std::vector<ItemID>{A, B, ItemID::Blood_Sword}));
}

TEST(UnlockRulesTest, RankGrantsLockedRankItemsUpToTheRankFrogsFirst) {
    const std::vector<UnlockEntry> frogs = {RankGift(A, 1), RankGift(B, 4), RankGift(C, 5)};
    const std::vector<UnlockEntry> weapons = {RankGift(ItemID::Iron_Sword, 2),
                                              Medal(ItemID::Heavy_Axe, 1),
                                              RankGift(ItemID::Hell_Axe, 3)};
    Values values{{{ItemID::Hell_Axe, 1}}};
    // The limit is inclusive: B asks for rank 4 and is granted, C asks for 5 and is not. Heavy_Axe
    // is a medal item and Hell_Axe is already owned, so both are left out.
    EXPECT_EQ(UnlockRules::CanUnlockByRank(frogs, weapons, 4, values.Of()),
              (std::vector<ItemID>{A, B, ItemID::Iron_Sword}));
}

TEST(UnlockRulesTest, PreviousLockedItemsStopAtTheCheckedOne) {
    const std::vector<UnlockEntry> list = {Medal(A, 1), Medal(B, 2), Medal(C, 3),
                                           Medal(ItemID::Frog_Elder, 4)};
    // Only a value of 0 counts as locked here. C at -1 is left out of the results, unlike in the
    // medal walk, where a negative value is still locked.
    Values values{{{B, 1}, {C, -1}}};
    EXPECT_TRUE(UnlockRules::PrevLocked(list, A, values.Of()).empty());
    EXPECT_EQ(UnlockRules::PrevLocked(list, ItemID::Frog_Elder, values.Of()),
              std::vector<ItemID>{A});
    // Frog_Younghee is not in the list, so nothing stops the search and Frog_Elder, the last
    // entry, is returned as well.
    EXPECT_EQ(UnlockRules::PrevLocked(list, ItemID::Frog_Younghee, values.Of()),
              (std::vector<ItemID>{A, ItemID::Frog_Elder}));
}

TEST(UnlockRulesTest, CompletedMapUsesTheLastCountBeyondTheList) {
    const std::vector<int> counts = {3, 5, 8};
    EXPECT_FALSE(UnlockRules::IsMapCompleted(0, 2, counts));
    EXPECT_TRUE(UnlockRules::IsMapCompleted(0, 3, counts));
    // Map 5 lies past the three entries, so the last count applies: 7 wins are one short of 8.
    EXPECT_FALSE(UnlockRules::IsMapCompleted(5, 7, counts));
    EXPECT_TRUE(UnlockRules::IsMapCompleted(5, 8, counts));
    // An empty list has no last count to fall back on, so even 99 wins complete nothing.
    EXPECT_FALSE(UnlockRules::IsMapCompleted(0, 99, {}));

    const std::vector<UnlockEntry> frogs = {MapGift(A, 0), MapGift(B, 1), MapGift(C, 2)};
    Values values{{{A, 1}}};
    const auto completed = [](int map) { return map <= 1; };
    // Maps 0 and 1 are completed, but A is already owned and C waits for map 2, which leaves B.
    EXPECT_EQ(UnlockRules::CanUnlockByCompleteMap(frogs, {}, completed, values.Of()),
              std::vector<ItemID>{B});
}

}  // namespace
}  // namespace game
