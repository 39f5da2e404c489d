/*
 * Checks the tables behind matchmaking and the participants that PopupMatching builds from them.
 * The fixture loads a FlagManager with countries and fake users, and the participant tests then
 * set up the User singleton, call CreateFakePlayerInfos and read its static results. Slot 0 of
 * that list is the player and the bots follow. Storage, run state and the random generator are
 * global, so they are set before each test.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/Storage.h"
#include "game/bots/RankToBotLevelManager.h"
#include "game/match/ItemType.h"
#include "game/match/RunState.h"
#include "game/profile/User.h"
#include "game/ui/DataFlag.h"
#include "game/ui/FlagManager.h"
#include "game/ui/PopupMatching.h"

namespace game::testing {
namespace {

class Matching : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the six X's, so this must be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/pb-matching-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        engine::Storage::SetDataDirOverride(dir_.string());
        RunState::ResetAll();
        // A fixed seed makes the random draws repeat from run to run.
        engine::Random::Seed(3);
        flags = engine::GameObject::Create("Flags")->AddComponent<FlagManager>();
        flags->Init();
    }
    void TearDown() override {
        RunState::ResetAll();
        // The override is lifted before the directory goes, so storage never points at a removed
        // path.
        engine::Storage::SetDataDirOverride("");
        std::filesystem::remove_all(dir_);
    }
    std::filesystem::path dir_;
    FlagManager* flags = nullptr;
};

TEST_F(Matching, TheTablesAreLoaded) {
    EXPECT_GE(flags->cachedFlags.size(), 240u);
    EXPECT_EQ(flags->cachedFlags.at("fr").countryName, "France");
    EXPECT_GE(flags->cachedFakeUsers.size(), 100u);
    std::set<std::string> names;
    for (const PlayerInfoPtr& p : flags->cachedFakeUsers) {
        names.insert(p->name);
        // Each fake user's country code must be a key of the flag table, or the lookup for that
        // user would find no country.
        EXPECT_TRUE(flags->cachedFlags.contains(p->cc)) << p->name << " " << p->cc;
        EXPECT_TRUE(ItemType::IsFrog(p->frogID));
    }
    EXPECT_EQ(names.size(), flags->cachedFakeUsers.size()) << "names are unique";
}

TEST_F(Matching, FlagsResolveToTheSystemImagesAndNothingElse) {
    const std::string fr = flags->GetCountryFlag("fr");
    // The images belong to the system and may be absent, so an empty path is accepted here. The
    // check below demands a path once the file exists.
    EXPECT_TRUE(fr.empty() || fr == DataFlag::flagsDir + "/fr.png");
    if (std::filesystem::exists(DataFlag::flagsDir + "/fr.png")) {
        EXPECT_FALSE(fr.empty());
    }
    EXPECT_EQ(flags->GetCountryFlag("zz"), "");
    EXPECT_EQ(flags->GetCountryFlag(""), "");
    // Names that climb out of the flag directory, or name no file in it, must resolve to an empty
    // path.
    EXPECT_EQ(DataFlag::ResolveFlagSprite("Flags/../../etc/passwd"), "");
    EXPECT_EQ(DataFlag::ResolveFlagSprite("Flags/"), "");
    EXPECT_EQ(DataFlag("..", "x").flag(), "");
}

TEST_F(Matching, FakeUsersAreDistinctAndInResourceOrder) {
    const std::vector<PlayerInfoPtr> nine = flags->GetFakeUser(9);
    ASSERT_EQ(nine.size(), 9u);
    std::vector<std::size_t> positions;
    // Turns each user into its index in the cached table. Sorted indices prove the table's order,
    // and a set of nine proves that none was drawn twice.
    for (const PlayerInfoPtr& p : nine)
        positions.push_back(static_cast<std::size_t>(
            std::find(flags->cachedFakeUsers.begin(), flags->cachedFakeUsers.end(), p) -
            flags->cachedFakeUsers.begin()));
    EXPECT_TRUE(std::is_sorted(positions.begin(), positions.end()));
    EXPECT_EQ(std::set<std::size_t>(positions.begin(), positions.end()).size(), 9u);
}

TEST(MaxLevelBotCount, FollowsTheWinStreak) {
    // Indexed by the streak: 2 wins give 3 top-level bots, 4 give 4, and from 5 on the count stays
    // at 5.
    const int want[] = {1, 2, 3, 3, 4, 5, 5, 5};
    for (int streak = 0; streak < 8; ++streak)
        EXPECT_EQ(PopupMatching::MaxLevelBotCount(streak, 9), want[streak]) << streak;
}

TEST_F(Matching, ParticipantsOfANormalMatch) {
    User& user = User::Instance();
    user.SetTutCompleted(true);
    user.SetItem(ItemID::PlayCount, 8);
    user.SetRank(10);
    user.SetItem(ItemID::WinStreak, 3);
    user.SetUserName("Me");
    engine::LogCapture log;
    // A leftover value, to show that creating the participants puts the index back to 1.
    PopupMatching::peekIndex = 7;
    PopupMatching::CreateFakePlayerInfos();
    ASSERT_EQ(PopupMatching::playerInfos.size(), 10u);
    EXPECT_EQ(PopupMatching::peekIndex, 1);
    const PlayerInfo& me = *PopupMatching::playerInfos[0];
    EXPECT_EQ(me.name, "Me");
    EXPECT_EQ(me.frogID, user.usingFrog());
    EXPECT_EQ(me.botLevel, 0);
    EXPECT_EQ(PopupMatching::maxBotLevel, 6);  // rank 10 meets the bots of rank 11
    EXPECT_TRUE(log.Contains("MaxBotLevel 6 maxLevelBotCount 3"));
    for (int i = 1; i < 10; ++i) {
        const int level = PopupMatching::playerInfos[static_cast<std::size_t>(i)]->botLevel;
        // A streak of 3 allows three top-level bots, and they take the first slots: 1 to 3 have
        // level 6, while 4 to 9 stay below it.
        if (i <= 3)
            EXPECT_EQ(level, 6) << i;
        else
            EXPECT_LT(level, 6) << i;
        EXPECT_GE(level, 0);
    }
}

TEST_F(Matching, TheFirstMatchesHaveFiveOpponentsWithFamousFrogs) {
    User& user = User::Instance();
    user.SetTutCompleted(false);
    user.SetItem(ItemID::PlayCount, 0);
    PopupMatching::CreateFakePlayerInfos();
    // The player plus five opponents, against ten participants in a normal match.
    ASSERT_EQ(PopupMatching::playerInfos.size(), 6u);
    EXPECT_EQ(PopupMatching::maxBotLevel, 1);
    const std::vector<ItemID>& famous = ItemType::famousFrogs();
    int withFamous = 0;
    std::vector<ItemID> order;
    for (std::size_t i = 1; i < 6; ++i) {
        const ItemID f = PopupMatching::playerInfos[i]->frogID;
        if (std::find(famous.begin(), famous.end(), f) != famous.end()) {
            ++withFamous;
            order.push_back(f);
        }
    }
    EXPECT_GE(withFamous, 4);
    // With exactly four, they must follow the famous list from its start, wrapping round if it is
    // shorter. If all five match, only the count is checked.
    if (withFamous == 4) {
        for (std::size_t i = 0; i < order.size(); ++i)
            EXPECT_EQ(order[i], famous[i % famous.size()]);
    }
}

}  // namespace
}  // namespace game::testing
