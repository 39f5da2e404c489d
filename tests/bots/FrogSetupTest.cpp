/*
 * Checks who a frog becomes when it is set up: its frog, weapon, name, level and participant
 * record. Some tests let the match bring in the player and the bots and look at the result; others
 * emit a frog from the map's bot template and call Setup with the boss or tutorial flag. Either
 * way StartMatch comes first, since it sets the manager, whose current map holds the template.
 */
#include <gtest/gtest.h>

#include "bots/BotMatchFixture.h"
#include "engine/core/Log.h"
#include "game/foundation/Content.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/WeaponDataManager.h"

namespace game::testing {
namespace {

class FrogSetup : public BotMatchFixture {
  protected:
    // A frog of the map's bot template, set up as the boss or a bot.
    MainCharactor* SpawnBot(bool isBoss, bool isTut) {
        // EXPECT is used because ASSERT cannot stand in a function that returns a value; a null
        // frog is passed back, and the callers assert on it. The manager is null until StartMatch
        // has run.
        MapPrefab* map = manager->curMap.Get();
        EXPECT_NE(map, nullptr);
        auto* frog = Content::Emit<MainCharactor>(map->enemyTemplate);
        EXPECT_NE(frog, nullptr);
        if (frog) frog->Setup(isBoss, isTut);
        return frog;
    }
};

TEST_F(FrogSetup, ThePlayersFrogFollowsThePlayCountAndTheTrial) {
    struct Case {
        int playCount;
        ItemID trying;
        ItemID frog, weapon;
    };
    // Counts 1 and 2 have fixed frogs and weapons. In the third row the lent frog replaces the
    // fixed one while the weapon stays; at 5 the defaults apply.
    const Case cases[] = {
        {1, ItemID::None, GameManager::Frog_Match_1, GameManager::Weapon_Match_1},
        {2, ItemID::None, GameManager::Frog_Match_2, GameManager::Weapon_Match_2},
        {2, ItemID::Frog_Poppy, ItemID::Frog_Poppy, GameManager::Weapon_Match_2},
        {5, ItemID::None, ItemType::defaultFrog, ItemType::defaultWeapon},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.playCount);
        User& user = User::Instance();
        user.SetItem(ItemID::PlayCount, c.playCount);
        user.SetUserName("Tester");
        StartMatch();
        user.tryingFrog = c.trying;  // lent after the manager's start, before the frog comes
        ASSERT_TRUE(RunUntil([] { return Player() != nullptr; }, 3.0));
        MainCharactor* player = Player();
        EXPECT_EQ(player->data->frogID, c.frog);
        EXPECT_EQ(player->data->usingWeapon, c.weapon);
        EXPECT_EQ(player->data->playerName.Value(), "Tester");
        EXPECT_EQ(player->data, manager->playerData) << "the HUD watches the player's record";
        EXPECT_EQ(player->playerInfo, PopupMatching::playerInfos.front());
        // The reset drops the profile along with the match, so the base values are set again for
        // the next row, as SetUp did for the first.
        RunState::ResetAll();
        PrepareProfile();
    }
}

TEST_F(FrogSetup, TheBossIsStrongAndNeverHoldsThePlayersWeapon) {
    User::Instance().SetUsingWeapon(ItemID::Devil_Sword);
    StartMatch();
    std::vector<ItemID> mapFrogs;
    for (const CharactorData_SO& d : FrogDataManager::Instance().frogDatas)
        if (d.unlockType == UnlockType::CompleteMap) mapFrogs.push_back(d.frogID);
    int mapFrog = 0;
    for (int i = 0; i < 40; ++i) {
        MainCharactor* boss = SpawnBot(true, false);
        ASSERT_NE(boss, nullptr);
        EXPECT_EQ(boss->playerInfo->name, "BOSS");
        EXPECT_EQ(boss->data->point.Value(), 1000000);
        EXPECT_EQ(boss->data->rank.Value(), 1);
        EXPECT_EQ(boss->playerInfo->botLevel, PopupMatching::maxBotLevel);
        const WeaponData* w = WeaponDataManager::Instance().Get(boss->data->usingWeapon);
        ASSERT_NE(w, nullptr);
        EXPECT_GE(w->star, 2);
        EXPECT_NE(w->id, ItemID::Devil_Sword);
        if (std::find(mapFrogs.begin(), mapFrogs.end(), boss->data->frogID) != mapFrogs.end())
            ++mapFrog;
        EXPECT_FALSE(SharedCharactorList()->Contains(boss->gameObject()));
        boss->Kill();
    }
    // The map's own frog about half of the time.
    EXPECT_GT(mapFrog, 8);
    // With an even chance, 40 draws average 20 with a standard deviation of about 3.2, so the
    // outermost passing counts, 9 and 31, lie about 3.5 deviations out.
    EXPECT_LT(mapFrog, 32);
}

TEST_F(FrogSetup, ATutorialBotIsAPoppyCalledEnemy) {
    StartMatch();
    MainCharactor* bot = SpawnBot(false, true);
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->playerInfo->name, "Enemy");
    EXPECT_EQ(bot->playerInfo->cc, "");
    EXPECT_EQ(bot->data->frogID, ItemID::Frog_Poppy);
    EXPECT_FALSE(SharedCharactorList()->Contains(bot->gameObject()));
}

TEST_F(FrogSetup, BotsTakeTheParticipantsInOrderThenFreshFakes) {
    // The hook must be set before StartMatch, which copies it into the options. It cuts the list
    // to indexes 0 to 2, so the third bot asks for index 3, which has no entry.
    beforeLoad = [] { PopupMatching::playerInfos.resize(3); };  // the player and two
    engine::LogCapture log;
    StartMatch();
    ASSERT_TRUE(RunUntil([&] { return log.Contains("????????? peek index 3"); }, 20.0))
        << log.Text();
    EXPECT_TRUE(log.Contains("+++++ peek index 1"));
    EXPECT_TRUE(log.Contains("+++++ peek index 2"));
    EXPECT_EQ(PopupMatching::peekIndex, 3);
    std::vector<std::string> names;
    for (MainCharactor* f : run.Frogs())
        if (f->isEnemy) names.push_back(f->playerInfo->name);
    ASSERT_GE(names.size(), 3u);
    EXPECT_EQ(names[0], PopupMatching::playerInfos[1]->name);
    EXPECT_EQ(names[1], PopupMatching::playerInfos[2]->name);
}

TEST_F(FrogSetup, ARespawnedBotKeepsWhoItIs) {
    StartMatch();
    MainCharactor* bot = RunningBot();
    ASSERT_NE(bot, nullptr);
    bot->data->point = 120;
    // Kept as a pointer, so the check below asks for the same record and not an equal one.
    const PlayerInfoPtr who = bot->playerInfo;
    const ItemID frog = bot->data->frogID;
    bot->ChangeState(CharactorState::Die);
    bot->Setup(false, false);
    EXPECT_TRUE(bot->isReSpawn);
    EXPECT_EQ(bot->playerInfo, who);
    EXPECT_EQ(bot->data->frogID, frog);
    EXPECT_EQ(bot->data->point.Value(), 120);
    EXPECT_EQ(bot->data->playerName.Value(), who->name);
}

}  // namespace
}  // namespace game::testing
