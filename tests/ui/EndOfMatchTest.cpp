/*
 * Plays real matches without a display and checks what their end leaves behind: the medals booked,
 * the popups shown and the values written to the profile. The fixture owns one MatchRun and a
 * temporary profile folder, and it advances time in steps of a sixtieth of a second until a
 * condition holds. Tests push the match to its end by setting points or sending a death message,
 * then follow the popups. Results are read both from the live User and from a second User loaded
 * from the file, which tells saved values from those held only in memory.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>

#include "engine/platform/Storage.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharactorData_SO.h"
#include "game/match/GameManager.h"
#include "game/match/ItemType.h"
#include "game/match/MapManager.h"
#include "game/match/MapPrefab.h"
#include "game/match/MatchBooking.h"
#include "game/match/MatchRun.h"
#include "game/match/RunState.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/User.h"
#include "game/profile/WeaponDataManager.h"
#include "game/ui/LabelText.h"
#include "game/ui/PopupEndGame.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupTryNow.h"
#include "game/ui/PopupUnlockItem.h"
#include "game/ui/UiLookup.h"

namespace game::testing {
namespace {

// A scratch profile folder; matches run in the real game scene with its popups.
class EndOfMatch : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/pb-endofmatch-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        RunState::ResetAll();
        engine::Storage::SetDataDirOverride(dir_.string());
        // The data folder is redirected before the profile is loaded, so the scratch profile
        // belongs to the temporary folder and not to the player's own data.
        MatchRun::LoadScratchProfile(-1, 0);
    }
    void TearDown() override {
        // The match ends while its state and data folder still exist; only then are the state
        // reset and the folder removed.
        run_.End();
        RunState::ResetAll();
        engine::Storage::SetDataDirOverride("");
        std::filesystem::remove_all(dir_);
    }

    // The profile as the file holds it now, as if the game had been closed and opened.
    int StoredItem(ItemID id) {
        // A separate User object reads the file, so a value changed in the singleton but not yet
        // written does not show up here.
        User stored;
        stored.Load();
        return stored.Item(id);
    }

    // A match of the game scene with its popups, run until the player's frog plays.
    void StartMatch() {
        MatchRunOptions options;
        options.autopilot = false;
        ASSERT_TRUE(run_.Start(options));
        GameManager::withPopups = true;
        Until([] { return GameManager::Instance()->gameState() == GameState::Playing; }, 10.0);
        ASSERT_EQ(GameManager::Instance()->gameState(), GameState::Playing);
    }
    // Seconds are turned into steps at 60 a second, so 5.0 allows 300 steps. The condition is
    // tested before each step and may end the wait with no step at all. Running out of time is
    // silent, so callers check the condition again afterwards.
    void Until(const std::function<bool()>& done, double seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0) && !done(); ++i) run_.StepHeadless();
    }
    void Seconds(double seconds) {
        // A condition that never holds makes Until use up its full time: 6.5 seconds are 390
        // steps.
        Until([] { return false; }, seconds);
    }
    // Gives null while another popup or none is showing, which lets callers poll it from Until.
    // The popup is looked up only once it is the one on show.
    PopupEndGame* EndPopup() {
        PopupManager* popups = PopupManager::Instance();
        return popups && popups->showingPopup() == PopupID::PopupEndGame
                   ? dynamic_cast<PopupEndGame*>(popups->GetPopup(PopupID::PopupEndGame))
                   : nullptr;
    }

    std::filesystem::path dir_;
    MatchRun run_;
};

TEST_F(EndOfMatch, TheRewardCountsKillsBossesTheWinAndBonuses) {
    struct Case {
        bool win;
        int frogs, bosses, bonus, medals;
    };
    // The expected numbers fit 10 for a win, 1 for each frog, 3 for each boss and the bonus as it
    // stands: 10 + 1 + 3 + 4 = 18 in the last case. A loss without kills earns nothing.
    for (const Case& c : {Case{true, 2, 0, 0, 12}, Case{false, 0, 1, 0, 3}, Case{false, 0, 0, 0, 0},
                          Case{true, 1, 1, 4, 18}}) {
        MatchEarnings e;
        e.killedFrog = c.frogs;
        e.killedBoss = c.bosses;
        e.bonusMedal = c.bonus;
        EXPECT_EQ(MatchBooking::RewardMedal(e, c.win), c.medals)
            << c.win << " " << c.frogs << " " << c.bosses << " " << c.bonus;
    }
}

TEST_F(EndOfMatch, QuittingDuringTheMedalFlightKeepsEveryMedal) {
    User::Instance().SetItem(ItemID::PlayCount, 3);
    StartMatch();
    GameManager* manager = GameManager::Instance();
    // With 400 points CheckEndGame declares a win at once, so the match need not be played out.
    manager->playerData->point = 400;
    manager->playerData->killedFrog = 2;
    manager->CheckEndGame();
    ASSERT_EQ(manager->gameState(), GameState::Win);
    Until([this] { return EndPopup() != nullptr; }, 5.0);
    PopupEndGame* popup = EndPopup();
    ASSERT_NE(popup, nullptr);
    // 10 for the win and 1 for each of the two frogs.
    EXPECT_EQ(popup->RewardMedal(), 12);
    // Into the flight: some medals still in the air.
    Until([popup] { return popup->paying && popup->flying < 10; }, 5.0);
    ASSERT_TRUE(popup->paying);
    ASSERT_GT(popup->flying, 0);
    // Read from the file while medals are still flying: the reward, the play count (3 to 4) and
    // the win must be saved before the animation ends, or quitting now would lose them.
    EXPECT_EQ(StoredItem(ItemID::FrogMedal), 12);
    EXPECT_EQ(StoredItem(ItemID::PlayCount), 4);
    EXPECT_EQ(StoredItem(ItemID::Win), 1);
    // The landing medals only move the counter.
    Until([popup] { return !popup->paying; }, 10.0);
    // Still 12 after the landing, so the flight does not credit the medals a second time.
    EXPECT_EQ(User::Instance().Item(ItemID::FrogMedal), 12);
    EXPECT_EQ(StoredItem(ItemID::FrogMedal), 12);
}

TEST_F(EndOfMatch, AnUnansweredReviveTurnsIntoALossAfterSevenSeconds) {
    User::Instance().SetItem(ItemID::PlayCount, 1);
    StartMatch();
    GameManager* manager = GameManager::Instance();
    manager->playerData->point = 150;
    manager->OnMessageReceived(CharactorMessageID::PlayerDie);
    Until([] { return PopupManager::Instance()->showingPopup() == PopupID::PopupRevive; }, 3.0);
    ASSERT_EQ(PopupManager::Instance()->showingPopup(), PopupID::PopupRevive);
    // The two waits bracket the seven-second limit. The wait above stops on the step that shows
    // the popup, so the offer must still stand after 6.5 seconds and be gone after 7.5.
    Seconds(6.5);
    EXPECT_EQ(PopupManager::Instance()->showingPopup(), PopupID::PopupRevive);
    Seconds(1.0);
    PopupEndGame* popup = EndPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isWin);
    EXPECT_EQ(User::Instance().Item(ItemID::Lose), 1);
}

TEST_F(EndOfMatch, TryNowOffersTheOtherKindThanTheOfferOfAnEarlierMatch) {
    User& user = User::Instance();
    user.SetItem(ItemID::LastTryNowOffer, static_cast<int>(ItemID::Frog_Evil));
    user.SetItem(ItemID::PlayCount, 17);
    // CanShowStart does more than answer: it also settles which item is offered, so id() is read
    // only after it. The last offer was a frog, so this one has to be a weapon.
    ASSERT_TRUE(PopupTryNow::CanShowStart());
    EXPECT_TRUE(ItemType::IsWeapon(PopupTryNow::id()));
    // Remembered in the profile, so the next offer is a frog even after a restart.
    EXPECT_EQ(StoredItem(ItemID::LastTryNowOffer), static_cast<int>(PopupTryNow::id()));
    user.SetItem(ItemID::PlayCount, 20);
    ASSERT_TRUE(PopupTryNow::CanShowStart());
    EXPECT_TRUE(ItemType::IsFrog(PopupTryNow::id()));
}

TEST_F(EndOfMatch, ASelectionMissingFromTheCataloguesFallsBackToTheDefaults) {
    User& user = User::Instance();
    // Written straight into the stored fields, each with an id that does not belong to its
    // catalogue, to imitate a damaged or outdated profile.
    user.userData.usingFrog = ItemID::Cherry;
    user.userData.usingWeapon = ItemID::FrogEnd;
    user.Save();
    // The second User reads the file, so the write has to be finished before Load.
    user.Flush();
    User stored;
    stored.Load();
    EXPECT_EQ(stored.usingFrog(), ItemType::defaultFrog);
    EXPECT_EQ(stored.usingWeapon(), ItemType::defaultWeapon);
}

TEST_F(EndOfMatch, TheWinThatCompletesTheMapLeadsToItsRewardFrogOnce) {
    User& user = User::Instance();
    user.SetItem(ItemID::PlayCount, 3);
    int map = -1;
    ItemID reward = ItemID::None;
    for (int match = 0; match < 2; ++match) {
        StartMatch();
        if (match == 0) {
            // One win short of completing the map the match is played on.
            map = user.Map();
            user.SetWinMap(
                map, MapManager::mapPrefabs()[static_cast<std::size_t>(map)]->completeWinCount - 1);
            // The reward is looked up in the frog data and not named here, so the test follows
            // changes to the catalogue. The check below stops it from passing on a map without a
            // reward frog.
            for (const CharactorData_SO& frog : FrogDataManager::Instance().frogDatas)
                if (frog.unlockType == UnlockType::CompleteMap && frog.requireCompleteMap == map)
                    reward = frog.frogID;
            ASSERT_NE(reward, ItemID::None);
        } else {
            // The second win is played on the same map, now already completed, so it must not
            // report completion or offer the frog again.
            user.SetMap(map);
        }
        GameManager* manager = GameManager::Instance();
        manager->playerData->point = 400;
        manager->CheckEndGame();
        Until([this] { return EndPopup() != nullptr; }, 5.0);
        PopupEndGame* popup = EndPopup();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->booked.completedMap, match == 0);
        // Through the flight, the rank gift and the map screen (closed) to what follows.
        std::vector<ItemID> offered;
        // First wait for the payout to begin: paying is also false before it starts, and the next
        // wait would then end at once.
        Until([popup] { return popup->paying; }, 2.0);
        Until([popup] { return !popup->paying; }, 10.0);
        // Up to six screens are handled, one second apart. The map screen is closed, an unlock
        // popup is noted and claimed, and anything else ends the walk.
        for (int step = 0; step < 6; ++step) {
            Seconds(1.0);
            PopupManager* popups = PopupManager::Instance();
            const PopupID top = popups->showingPopup();
            if (top == PopupID::PopupSelectMap) {
                popups->GetPopup(top)->Close();
                continue;
            }
            if (top != PopupID::PopupUnlockItem) break;
            auto* unlock = dynamic_cast<PopupUnlockItem*>(popups->GetPopup(top));
            offered.push_back(unlock->id);
            unlock->Claim();
        }
        const bool rewarded = std::find(offered.begin(), offered.end(), reward) != offered.end();
        EXPECT_EQ(rewarded, match == 0) << "match " << match;
        // Ends this match so that the next round can start its own on the same fixture.
        run_.End();
    }
    EXPECT_TRUE(user.IsOwned(reward));
}

TEST_F(EndOfMatch, TheGiftPopupBreaksEveryDescriptionIntoLinesThatFitItsBox) {
    StartMatch();
    auto* popup = PopupManager::Instance()->OpenPopup<PopupUnlockItem>(PopupID::PopupUnlockItem);
    ASSERT_NE(popup, nullptr);
    auto* label = UiLookup::FindComponent<engine::Text>(*popup->gameObject(), "txtDescription");
    ASSERT_NE(label, nullptr);
    const float room = label->GetComponent<engine::RectTransform>()->sizeDelta.x;
    std::vector<ItemID> items;
    for (const CharactorData_SO& frog : FrogDataManager::Instance().frogDatas)
        items.push_back(frog.frogID);
    for (const WeaponData& weapon : WeaponDataManager::Instance().weaponDatas)
        items.push_back(weapon.id);
    for (ItemID item : items) {
        popup->SetData(item, PopupUnlockItem::kRankGiftTitle, false);
        size_t start = 0;
        const std::string& text = label->text;
        // Walks the text line by line. For "ab\ncd" the lines are [0,2) and [3,5), then start
        // becomes 6 and the loop ends. A missing line break gives npos, which min turns into the
        // text's length, so the last line is measured too.
        while (start <= text.size()) {
            const size_t end = std::min(text.find('\n', start), text.size());
            const std::string_view line = std::string_view(text).substr(start, end - start);
            EXPECT_LE(LabelText::EstimateWidth(line, label->fontSize), room) << line;
            start = end + 1;
        }
    }
}

}  // namespace
}  // namespace game::testing
