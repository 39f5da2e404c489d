// The shipped catalogues and the profile asset, and the profile's queries over them.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Resources.h"
#include "game/match/ItemType.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/UnlockRules.h"
#include "game/profile/WeaponDataManager.h"
#include "tests/profile/ProfileFixture.h"

namespace game {
namespace {

using testing::ProfileFixture;

// Compares the ids of a catalogue with the full list of its kind, and checks that stars never fall
// from one record to the next. idOf is passed in because frogs and weapons name their id field
// differently.
template <class Records, class IdOf>
void ExpectEveryIdOnceInStarOrder(const Records& records, const std::vector<ItemID>& ids,
                                  IdOf idOf) {
    // A multiset keeps repeats, so a duplicate fails as well as a missing or extra id: two records
    // of one item do not equal a list that holds it once. A plain set would hide that.
    std::multiset<ItemID> seen;
    for (const auto& r : records) seen.insert(idOf(r));
    EXPECT_EQ(seen, std::multiset<ItemID>(ids.begin(), ids.end()));
    // Equal neighbours are allowed: stars 1, 1, 2 pass and 2, 1 fails. Starting at 1 leaves
    // nothing to compare in an empty or single-record list.
    for (std::size_t i = 1; i < records.size(); ++i)
        EXPECT_LE(records[i - 1].star, records[i].star);
}

TEST(CatalogueContentTest, FrogsAreCompleteOrderedAndDescribed) {
    const auto& frogs = FrogDataManager::Instance().frogDatas;
    ASSERT_EQ(frogs.size(), 15u);
    ExpectEveryIdOnceInStarOrder(frogs, ItemType::frogs(), [](const auto& f) { return f.frogID; });
    std::set<std::string> names;
    for (const auto& f : frogs) {
        EXPECT_FALSE(f.frogName.empty());
        EXPECT_FALSE(f.frogDescription.empty());
        // insert reports false in second when the name is already in the set, so this catches two
        // frogs with the same name.
        EXPECT_TRUE(names.insert(f.frogName).second) << f.frogName;
        // Fatal, because the next line reads through the pointer.
        ASSERT_TRUE(f.skillData) << f.frogName;
        EXPECT_NE(f.skillData->condition, SkillCondition::None) << f.frogName;
        ASSERT_TRUE(f.pointData) << f.frogName;
        EXPECT_FALSE(f.killTags.empty()) << f.frogName;
        EXPECT_GT(f.maxStamina.Value(), 0.0f);
        // The value is a change per second, so a drain has to be negative.
        EXPECT_LT(f.staminaFastMovePerSecond.Value(), 0.0f) << "a sprint must drain stamina";
    }
}

TEST(CatalogueContentTest, ExactlyOneMapFrogForEveryMap) {
    // Comparing the whole map catches a map without a frog, a map with two, and a frog that asks
    // for a map outside 0 to 4.
    std::map<int, int> perMap;
    for (const auto& f : FrogDataManager::Instance().frogDatas)
        if (f.unlockType == UnlockType::CompleteMap) ++perMap[f.requireCompleteMap];
    // One per map of the arena content (five maps).
    EXPECT_EQ(perMap, (std::map<int, int>{{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}}));
}

TEST(CatalogueContentTest, WeaponsAreCompleteOrderedAndDescribed) {
    const auto& weapons = WeaponDataManager::Instance().weaponDatas;
    ASSERT_EQ(weapons.size(), 20u);
    ExpectEveryIdOnceInStarOrder(weapons, ItemType::weapons(), [](const auto& w) { return w.id; });
    for (const auto& w : weapons) {
        EXPECT_FALSE(w.weaponName.empty());
        EXPECT_FALSE(w.description.empty());
        EXPECT_FALSE(w.templateName.empty());
        ASSERT_TRUE(w.skillData) << w.weaponName;
        EXPECT_GT(w.rotateSpeed, 0.0f);
    }
}

TEST(CatalogueContentTest, ProgressionHasGrowingPricesEarlyRankGiftsAndDesirableOffers) {
    const auto& frogs = FrogDataManager::Instance();
    const auto& weapons = WeaponDataManager::Instance();
    // The path holds pairs of item and medal price, built from the frogs and weapons together.
    const MedalPath path =
        UnlockRules::BuildMedalPath(frogs.UnlockEntries(), weapons.UnlockEntries());
    ASSERT_GE(path.size(), 10u);
    EXPECT_EQ(path.front().first, ItemID::Frog_Blob);  // a new profile's progress item
    // The comparison is strict, so two items at the same price fail too.
    for (std::size_t i = 1; i < path.size(); ++i) EXPECT_LT(path[i - 1].second, path[i].second);
    int ads = 0, gifts = 0;
    for (const auto* list : {&frogs.UnlockEntries(), &weapons.UnlockEntries()})
        for (const UnlockEntry& e : *list) {
            // The comparison gives 0 or 1, so the sum counts the items unlocked by ads over both
            // lists.
            ads += e.unlockType == UnlockType::Ads;
            if (e.unlockType == UnlockType::Rank) {
                ++gifts;
                EXPECT_LE(e.requireRank, 10) << *ItemIDName(e.id);
            }
        }
    EXPECT_GE(ads, 3);
    EXPECT_GE(gifts, 3);
    // The fixed first-match and try-now items are among the best.
    for (ItemID id :
         {ItemID::Frog_Spider_Man, ItemID::Frog_Younghee, ItemID::Frog_Evil, ItemID::Frog_Candy})
        EXPECT_GE(frogs.Get(id)->star, 3) << *ItemIDName(id);
    for (ItemID id :
         {ItemID::Devil_Sword, ItemID::Angle_Axe, ItemID::KiemXanhStarWar, ItemID::Blood_Sword})
        EXPECT_GE(weapons.Get(id)->star, 4) << *ItemIDName(id);
    // An id with no frog behind it must give null, which the profile tests below use to tell frogs
    // from weapons.
    EXPECT_EQ(frogs.Get(ItemID::FrogEnd), nullptr);
}

// The weapon templates carry the same authored values as the catalogue; they must agree.
TEST(CatalogueContentTest, WeaponTemplatesAgreeWithTheCatalogue) {
    const auto templates = engine::Resources::LoadJson("Templates/Weapons");
    if (!templates) GTEST_SKIP() << "no weapon templates";
    int compared = 0;
    for (const auto& t : templates->value("templates", nlohmann::json::array()))
        for (const auto& c : t.value("components", nlohmann::json::array())) {
            if (c.value("type", "") != "WeaponItem") continue;
            nlohmann::json fields = nlohmann::json::object();
            // Just these keys are copied, so other fields of the component do not reach FromJson.
            // A key the template lacks is left out and not passed as null.
            for (const char* key :
                 {"id", "weaponName", "description", "skillData", "unlockType", "requireMedal",
                  "requireRank", "requireCompleteMap", "star", "weaponPosition", "rotateAngleUp",
                  "rotateAngleDown", "rotateSpeed"})
                if (c.contains(key)) fields[key] = c[key];
            const WeaponData fromTemplate = WeaponData::FromJson(fields);
            // The id read from the template picks the catalogue record to compare with, so the
            // order of the two files does not matter.
            const WeaponData* w = WeaponDataManager::Instance().Get(fromTemplate.id);
            ASSERT_NE(w, nullptr) << *ItemIDName(fromTemplate.id);
            SCOPED_TRACE(w->weaponName);
            EXPECT_EQ(fromTemplate.weaponName, w->weaponName);
            EXPECT_EQ(fromTemplate.description, w->description);
            EXPECT_EQ(fromTemplate.unlockType, w->unlockType);
            EXPECT_EQ(fromTemplate.requireMedal, w->requireMedal);
            EXPECT_EQ(fromTemplate.requireRank, w->requireRank);
            EXPECT_EQ(fromTemplate.requireCompleteMap, w->requireCompleteMap);
            EXPECT_EQ(fromTemplate.star, w->star);
            EXPECT_EQ(fromTemplate.weaponPosition, w->weaponPosition);
            EXPECT_EQ(fromTemplate.rotateSpeed, w->rotateSpeed);
            // Both pointers are checked first because the next line compares the skill values they
            // point to, not the pointers themselves.
            ASSERT_TRUE(fromTemplate.skillData && w->skillData);
            EXPECT_EQ(*fromTemplate.skillData, *w->skillData);
            ++compared;
        }
    // If no component of type WeaponItem were found, the loops would compare nothing and the test
    // would pass without this check.
    EXPECT_GT(compared, 0);
}

// Feeds one kind of bad content at a time: a wrong type, an unknown id, an id of the wrong kind, a
// duplicate, a bad nested value, an unknown key and a missing list. Each must throw a
// runtime_error whose text contains the expected part.
TEST(CatalogueContentTest, BrokenCatalogueContentNamesTheRecordAndField) {
    const struct {
        const char* json;
        const char* message;
    } cases[] = {
        {R"({"frogDatas": [{"frogID": "Frog_Blue", "star": "one"}]})", "frogDatas[0]: field star"},
        {R"({"frogDatas": [{"frogID": "Frog_Nope"}]})", "unknown item"},
        {R"({"frogDatas": [{"frogID": "CayChoi"}]})", "is not a frog"},
        {R"({"frogDatas": [{"frogID": "Frog_Blue"}, {"frogID": "Frog_Blue"}]})", "listed twice"},
        {R"({"frogDatas": [{"frogID": "Frog_Blue", "skillData": {"condition": "Sometimes"}}]})",
         "field skillData: skill condition \"Sometimes\" is unknown"},
        {R"({"frogDatas": [{"frogID": "Frog_Blue", "speeed": 3}]})", "not a field"},
        {R"({"frogs": []})", "expected a list"},
    };
    for (const auto& c : cases) {
        try {
            FrogDataManager::FromJson(nlohmann::json::parse(c.json));
            // Reached only if FromJson accepted the bad content. ADD_FAILURE records the failure
            // and lets the loop go on to the next case.
            ADD_FAILURE() << c.json;
        } catch (const std::runtime_error& e) {
            // Searches for a part of the message, so the words around it may change without
            // breaking the test.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
        }
    }
}

// Runs the profile's queries over the real catalogues. The user is a member and so is built before
// SetUp runs, which is why Load is called separately, after the base fixture has prepared its
// state.
class ProfileCatalogueTest : public ProfileFixture {
  protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        user_.Load();
    }
    User user_{Defaults()};
};

TEST_F(ProfileCatalogueTest, NewPlayerSavesForTheFirstMedalFrog) {
    EXPECT_EQ(user_.GetOwnedFrogs(), std::vector<ItemID>{ItemID::Frog_Blue});
    EXPECT_EQ(user_.GetOwnedWeapons(), std::vector<ItemID>{ItemID::CayChoi});
    // One medal short of the first price of 10, so progress reads 9 of 10 and no medal item can be
    // unlocked yet. What CanUnlockItem still offers must therefore come from ads.
    user_.SetItem(ItemID::FrogMedal, 9);
    EXPECT_EQ(user_.ProgressItem(), (ProgressInfo{ItemID::Frog_Blob, 9, 10}));
    for (ItemID id : user_.CanUnlockItem())
        EXPECT_EQ(FrogDataManager::Instance().Get(id)
                      ? FrogDataManager::Instance().Get(id)->unlockType
                      : WeaponDataManager::Instance().Get(id)->unlockType,
                  UnlockType::Ads);
    // The first record has no frog before it, so the list of earlier locked frogs is empty.
    EXPECT_TRUE(
        user_.GetPrevLockFrog(FrogDataManager::Instance().frogDatas.front().frogID).empty());
}

TEST_F(ProfileCatalogueTest, ProgressItemIsStoredWhenItChangesAndKeptWhenEverythingIsOwned) {
    user_.SetItem(ItemID::FrogMedal, 12);  // covers the first frog (10), not the next item
    const ProgressInfo p = user_.ProgressItem();
    EXPECT_NE(p.item, ItemID::Frog_Blob);
    // The first item takes 10 of the 12 medals, so 12 - 10 = 2 count toward the next one.
    EXPECT_EQ(p.medals, 2);
    // Asking for the progress item also saves it when it differs from the stored one, so the file
    // already holds the new item here.
    EXPECT_EQ(OnDisk().progressItem, p.item);
    // Owning every item on the path leaves nothing to save for: the query returns an empty result,
    // but the stored item keeps its last value and is not cleared.
    for (const auto& [id, price] : user_.ProgressItemDic()) user_.SetItem(id, 1);
    EXPECT_EQ(user_.ProgressItem(), ProgressInfo{});
    EXPECT_EQ(user_.userData.progressItem, p.item);
}

TEST_F(ProfileCatalogueTest, RankGiftsFollowTheRankAndStopOnceOwned) {
    EXPECT_TRUE(user_.CanUnlockByRank().empty());
    user_.SetRank(4);
    const std::vector<ItemID> gifts = user_.CanUnlockByRank();
    // Without this check the loop and the final empty check could pass with no gift given at all.
    ASSERT_FALSE(gifts.empty());
    bool weaponSeen = false;
    for (ItemID id : gifts) {
        // The flag stays set once a weapon has been seen, so a frog anywhere after it fails: frog,
        // weapon passes and weapon, frog does not.
        if (ItemType::IsWeapon(id)) weaponSeen = true;
        EXPECT_FALSE(weaponSeen && ItemType::IsFrog(id)) << "frogs come before weapons";
    }
    // The rank stays at 4, so the list can become empty only because the gifts are now owned.
    for (ItemID id : gifts) user_.SetItem(id, 1);
    EXPECT_TRUE(user_.CanUnlockByRank().empty());
}

TEST_F(ProfileCatalogueTest, MapFrogIsGrantedOnceItsMapIsCompleted) {
    // The index is the map and the value the wins it needs. Map 1 needs 4, which the next call
    // meets exactly, while the other maps have no wins.
    const std::vector<int> winsNeeded = {3, 4, 5, 6};
    EXPECT_TRUE(user_.CanUnlockByCompleteMap(winsNeeded).empty());
    user_.SetWinMap(1, 4);
    const std::vector<ItemID> granted = user_.CanUnlockByCompleteMap(winsNeeded);
    // The catalogue also has a frog for map 4, which has no entry in this list. Exactly one result
    // shows that it is not granted either.
    ASSERT_EQ(granted.size(), 1u);
    EXPECT_EQ(FrogDataManager::Instance().Get(granted[0])->requireCompleteMap, 1);
}

TEST(ProfileAssetTest, DefaultItemsOwnTheDefaultsAndSwitchEverythingOn) {
    // Resetting first makes Instance build a new user, so nothing an earlier test changed is seen.
    // The reset at the end does the same for later tests.
    User::ResetInstance();
    const auto& defaults = User::Instance().defaultItems;
    const std::vector<ItemValue> expected = {{ItemType::defaultFrog, 1},
                                             {ItemType::defaultWeapon, 1},
                                             {ItemID::Music, 1},
                                             {ItemID::Sound, 1},
                                             {ItemID::Vibrate, 1}};
    for (const ItemValue& e : expected)
        EXPECT_NE(std::find(defaults.begin(), defaults.end(), e), defaults.end())
            << *ItemIDName(e.item);
    User::ResetInstance();
}

}  // namespace
}  // namespace game
