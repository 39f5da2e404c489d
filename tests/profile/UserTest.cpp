/*
 * Drives the player's profile through its public calls and compares three views of a change: the
 * value in memory, what a second load reads from disk, and what the event hub announces, in order.
 * UserTest starts from a freshly loaded profile in the fixture's scratch folder. The two later
 * suites load or write under bad conditions: a file that cannot be decoded, no file at all, and a
 * data folder that cannot be written.
 */
#include <gtest/gtest.h>

#include "game/profile/nrbf/UserDataWriter.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/profile/ProfileTestFiles.h"

namespace game {
namespace {

using testing::ProfileFixture;

// Records what the hub announces, in order.
struct Announcements {
    std::vector<std::string> lines;
    // The handlers hold this object's address and nothing here removes them; the fixture's
    // TearDown clears the hub. No event may be raised between the end of the object's scope and
    // that point.
    Announcements() {
        GameEvent::OnItemChanged.Add(this, [this](ItemID id, int v) {
            lines.push_back(std::string(*ItemIDName(id)) + "=" + std::to_string(v));
        });
        GameEvent::ChangeUsingFrog.Add(
            this, [this](ItemID id) { lines.push_back("using " + std::string(*ItemIDName(id))); });
        GameEvent::ChangeUiFrog.Add(
            this, [this](ItemID id) { lines.push_back("ui " + std::string(*ItemIDName(id))); });
        GameEvent::OnJoystickPosChanged.Add(
            this, [this](bool b) { lines.push_back(b ? "stick 1" : "stick 2"); });
    }
};

// Counts saves by a word in the log, so it depends on the text a successful save prints. Stepping
// one character on after a hit keeps the search from finding the same one again. Create the
// LogCapture after any setup saves that should not count.
int Saves(const engine::LogCapture& log) {
    int n = 0;
    for (std::size_t at = 0; (at = log.Text().find("success!", at)) != std::string::npos; ++at) ++n;
    return n;
}

class UserTest : public ProfileFixture {
  protected:
    void SetUp() override {
        // The base class must go first: it sets the data folder and the rank rule, and Load
        // already reads and writes the profile there.
        ProfileFixture::SetUp();
        user_.Load();
    }
    User user_{Defaults()};
};

TEST_F(UserTest, FreshProfileIsSavedAtOnceThenGetsItsDefaultItems) {
    EXPECT_EQ(Files(), std::vector<std::string>{"UserDataPath"});
    EXPECT_EQ(user_.Item(ItemID::Frog_Blue), 1);
    EXPECT_TRUE(user_.EnableMusic());
    EXPECT_TRUE(user_.EnableSound());
    EXPECT_TRUE(user_.EnableVibrate());
    EXPECT_EQ(user_.usingFrog(), ItemID::Frog_Blue);
    EXPECT_EQ(user_.usingWeapon(), ItemID::CayChoi);
    EXPECT_EQ(user_.userData.progressItem, ItemID::Frog_Blob);
    EXPECT_EQ(user_.UserName(), "Player");
    // The defaults reach the file with the next save.
    UserData disk = OnDisk();
    // Load saves the new profile before it adds the default items, so the file lags behind memory
    // here. OnDisk loads without defaults, so it shows what the file holds and not what loading
    // adds.
    EXPECT_FALSE(disk.items.Contains(ItemID::Frog_Blue));
    // Win itself does not matter: a save writes the whole profile, so the defaults go along with
    // any change.
    user_.SetItem(ItemID::Win, 1);
    EXPECT_TRUE(OnDisk().items.Contains(ItemID::Frog_Blue));
}

TEST_F(UserTest, ExistingDefaultItemKeepsItsValue) {
    // A stored 0 is not the same as a missing item. Load fills in only missing ones, so music that
    // was switched off is not put back to the default of 1.
    user_.SetItem(ItemID::Music, 0);
    User again(Defaults());
    again.Load();
    EXPECT_FALSE(again.EnableMusic());
}

TEST_F(UserTest, UnsetCounterReadsZeroAndAnUnchangedValueIsNeitherSavedNorAnnounced) {
    EXPECT_EQ(user_.Item(ItemID::WinStreak), 0);
    user_.SetItem(ItemID::WinStreak, 2);
    // Both recorders start after the first SetItem, so they see only the repeated one.
    Announcements heard;
    engine::LogCapture log;
    user_.SetItem(ItemID::WinStreak, 2);
    EXPECT_TRUE(heard.lines.empty());
    EXPECT_EQ(Saves(log), 0);
}

TEST_F(UserTest, RaisingMedalsRaisesLifetimeMedalsFirstAndSpendingLeavesThem) {
    user_.SetItem(ItemID::FrogMedal, 10);
    EXPECT_EQ(user_.Item(ItemID::TotalMedal), 10);
    Announcements heard;
    engine::LogCapture log;
    user_.SetItem(ItemID::FrogMedal, 15);
    EXPECT_EQ(user_.Item(ItemID::TotalMedal), 15);
    // One call gives two announcements and two saves, because TotalMedal goes from 10 to 15 as a
    // change of its own before FrogMedal is stored.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"TotalMedal=15", "FrogMedal=15"}));
    EXPECT_EQ(Saves(log), 2);
    heard.lines.clear();
    // Going from 15 down to 3 is spending, so only FrogMedal changes.
    user_.SetItem(ItemID::FrogMedal, 3);
    EXPECT_EQ(user_.Item(ItemID::TotalMedal), 15);
    EXPECT_EQ(heard.lines, std::vector<std::string>{"FrogMedal=3"});
    EXPECT_EQ(OnDisk().items, user_.userData.items);
}

TEST_F(UserTest, NineLifetimeMedalsMoveRankOneToTwoAndRedrawTheWorldRank) {
    user_.SetItem(ItemID::FrogMedal, 8);
    EXPECT_EQ(user_.Rank(), 1);
    EXPECT_TRUE(levelUps_.empty());
    // The fixture's rule asks for min(5 + 2 * 2, 15) = 9 medals for rank 2, so 8 is one short and
    // 9 just reaches it. Rank 3 needs 11 more, 20 in all, so the 10 below changes nothing.
    user_.SetItem(ItemID::FrogMedal, 9);
    EXPECT_EQ(user_.Rank(), 2);
    EXPECT_EQ(levelUps_, std::vector<int>{2});
    EXPECT_GE(user_.GlobalRank(), 9500);
    EXPECT_LE(user_.GlobalRank(), 9999);
    EXPECT_EQ(OnDisk().rank, 2);
    EXPECT_EQ(OnDisk().globalRank, user_.GlobalRank());
    user_.SetItem(ItemID::FrogMedal, 10);  // same rank: no second report
    EXPECT_EQ(levelUps_.size(), 1u);
}

TEST_F(UserTest, WorldRankRangeFollowsTheRank) {
    // For the listed ranks up to 20 the range is 500 wide and starts at 10500 - 500 * rank: rank 2
    // gives 9500 to 9999. The same sum for rank 21 would start at 0; ranks 21 and 60 expect 1 to
    // 999 instead.
    const struct {
        int rank, low, high;
    } cases[] = {{1, 10000, 10499}, {2, 9500, 9999}, {19, 1000, 1499},
                 {20, 500, 999},    {21, 1, 999},    {60, 1, 999}};
    for (const auto& c : cases) {
        // Setting the field directly skips the medal rule, so only the draw for this rank is
        // tested.
        user_.userData.rank = c.rank;
        // The two start at opposite ends, so draws inside the range pull them apart and a draw
        // outside it pushes one past its limit.
        int seenLow = c.high, seenHigh = c.low;
        for (int i = 0; i < 60; ++i) {
            user_.UpdateGlobalRank();
            seenLow = std::min(seenLow, user_.GlobalRank());
            seenHigh = std::max(seenHigh, user_.GlobalRank());
        }
        EXPECT_GE(seenLow, c.low) << c.rank;
        EXPECT_LE(seenHigh, c.high) << c.rank;
        // At least one of the 60 draws must land in the lowest quarter: for rank 1 that is below
        // 10000 + 499 / 4 = 10124.
        EXPECT_LT(seenLow, c.low + (c.high - c.low) / 4) << c.rank;  // spread over the range
    }
}

TEST_F(UserTest, MatchResultsCountEveryStep) {
    // A win is also counted for the current map, so the map is chosen before the matches.
    user_.SetMap(2);
    user_.WinRate(true);
    user_.WinRate(true);
    EXPECT_EQ(user_.Item(ItemID::Win), 2);
    EXPECT_EQ(user_.Item(ItemID::WinStreak), 2);
    EXPECT_EQ(user_.GetWinMap(2), 2);
    EXPECT_EQ(user_.GetWinMap(1), 0);
    Announcements heard;
    user_.WinRate(false);
    // WinStreak is announced only because it drops from 2; an unchanged value stays silent.
    // PlayCount is 3 since wins and losses both count as plays.
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"Lose=1", "WinStreak=0", "PlayCount=3"}));
    EXPECT_EQ(user_.Item(ItemID::Win), 2);
    EXPECT_EQ(OnDisk().winCountMap, user_.userData.winCountMap);
    EXPECT_EQ(OnDisk().items, user_.userData.items);
}

TEST_F(UserTest, ChangingTheFrogMovesTheHighlightFirstAndSaves) {
    Announcements heard;
    // Frog_Blue is already in use, so choosing it again announces nothing.
    user_.SetUsingFrog(ItemID::Frog_Blue);
    EXPECT_TRUE(heard.lines.empty());
    user_.SetUsingFrog(ItemID::Frog_Leaf);
    EXPECT_EQ(heard.lines, (std::vector<std::string>{"ui Frog_Leaf", "using Frog_Leaf"}));
    EXPECT_EQ(user_.uiFrog(), ItemID::Frog_Leaf);
    EXPECT_EQ(OnDisk().usingFrog, ItemID::Frog_Leaf);
    user_.SetUsingWeapon(ItemID::Iron_Sword);
    // The highlighted weapon follows the used one without a call of its own.
    EXPECT_EQ(user_.uiWeapon(), ItemID::Iron_Sword);
    EXPECT_EQ(OnDisk().usingWeapon, ItemID::Iron_Sword);
}

TEST_F(UserTest, StickLayoutIsSavedAtOnce) {
    Announcements heard;
    user_.SetJoystickPos(false);
    EXPECT_EQ(heard.lines, std::vector<std::string>{"stick 2"});
    // Quitting now (nothing else saved) keeps the new layout.
    EXPECT_FALSE(OnDisk().joystickPos);
}

TEST_F(UserTest, SwitchesWriteTheirCounterAndTellTheServices) {
    // The hooks are set after SetUp has loaded the profile, so only the three switches below are
    // recorded. They refer to this local list, and TearDown resets the services once the test body
    // has ended.
    std::vector<std::string> calls;
    User::Services().setMusicVolume = [&](float v) {
        calls.push_back("music " + std::to_string(int(v)));
    };
    User::Services().setSoundVolume = [&](float v) {
        calls.push_back("sound " + std::to_string(int(v)));
    };
    User::Services().reinitHaptics = [&] { calls.push_back("haptics"); };
    user_.SetEnableMusic(false);
    user_.SetEnableSound(false);
    user_.SetEnableVibrate(false);
    EXPECT_EQ(calls, (std::vector<std::string>{"music 0", "sound 0", "haptics"}));
    // The -1 stands for a missing item, so the check fails if the switch was never stored, where a
    // plain read would give 0 and pass.
    EXPECT_EQ(OnDisk().items.Find(ItemID::Music) ? *OnDisk().items.Find(ItemID::Music) : -1, 0);
    EXPECT_FALSE(user_.EnableVibrate());
}

TEST_F(UserTest, PlainFieldsAreSaved) {
    user_.SetUserName("Ana");
    user_.SetCountryCode("br");
    user_.SetTutCompleted(true);
    user_.SetTheme(Theme::Snow);
    user_.SetMap(3);
    user_.SetWinMap(3, 4);
    // No Save was called: the setters alone have brought the values to disk by now.
    const UserData disk = OnDisk();
    EXPECT_EQ(disk.userName, "Ana");
    EXPECT_EQ(disk.countryCode, "br");
    EXPECT_TRUE(disk.tutCompleted);
    EXPECT_EQ(disk.theme, Theme::Snow);
    EXPECT_EQ(disk.map, 3);
    EXPECT_EQ(user_.GetWinMap(3), 4);
}

TEST_F(UserTest, ClearDeletesTheFileButKeepsTheProfileInMemory) {
    user_.SetUserName("Ana");
    user_.Clear();
    EXPECT_TRUE(Files().empty());
    // Only the file is gone. The next save would write this same profile again.
    EXPECT_EQ(user_.UserName(), "Ana");
}

TEST_F(UserTest, ProfileWrittenByTheDotNetRuntimeLoads) {
    testing::WriteBytes(ProfilePath(),
                        testing::ReadBytes(testing::ReferenceFile("dotnet-sample.bin")));
    User loaded(Defaults());
    loaded.Load();
    EXPECT_EQ(loaded.UserName(), "Ếch Xanh Vô Địch");
    EXPECT_EQ(loaded.Item(ItemID::FrogMedal), 37);
    EXPECT_EQ(loaded.Item(ItemID::Sound), 0);  // stored values win over defaults
    EXPECT_EQ(loaded.Item(ItemID::CayChoi), 1);
    EXPECT_EQ(loaded.GetWinMap(0), 3);
    // A single file means the profile was accepted as it is; a damaged one would have been moved
    // to a second name.
    EXPECT_EQ(Files(), std::vector<std::string>{"UserDataPath"});
}

class DamagedProfileTest : public ProfileFixture {};

TEST_F(DamagedProfileTest, IsMovedAsideLoggedAndReplacedByAFreshProfile) {
    const std::vector<std::uint8_t> valid =
        testing::ReadBytes(testing::ReferenceFile("dotnet-sample.bin"));
    std::vector<std::uint8_t> foreign = valid;
    foreign[0x5F] = 'X';  // the record's class name: "XserData"
    // Four kinds of bad input: cut off after 700 bytes, zero length, bytes that are no profile at
    // all, and a full file that names another class.
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"truncated", std::vector<std::uint8_t>(valid.begin(), valid.begin() + 700)},
        {"empty", {}},
        {"random", {0x13, 0x37, 0xFF, 0x00, 0x42}},
        {"foreign", foreign},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The file moved aside in the round before would otherwise be counted again below.
        for (const auto& f : Files()) std::filesystem::remove(dir_ / f);
        testing::WriteBytes(ProfilePath(), c.bytes);
        engine::LogCapture log;
        User user(Defaults());
        user.Load();
        const auto files = Files();
        // This must stop the test on failure, since files[1] is read next. The names are sorted,
        // so the plain name comes before the longer one.
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(files[0], "UserDataPath");
        EXPECT_EQ(files[1].rfind("UserDataPath.damaged-", 0), 0u) << files[1];
        EXPECT_TRUE(log.Contains("moved it to " + (dir_ / files[1]).string())) << log.Text();
        EXPECT_EQ(testing::ReadBytes(dir_ / files[1]), c.bytes);  // kept byte for byte
        // The new file equals an empty UserData because it is saved before the defaults are added;
        // the next line finds them in memory.
        EXPECT_EQ(OnDisk(), UserData{});                          // a fresh, valid profile
        EXPECT_EQ(user.Item(ItemID::Frog_Blue), 1);
    }
}

TEST_F(DamagedProfileTest, MissingFileIsNotMovedAnywhere) {
    engine::LogCapture log;
    User user(Defaults());
    user.Load();
    // A missing file is a normal first start: a new profile is written and nothing is set aside.
    EXPECT_EQ(Files(), std::vector<std::string>{"UserDataPath"});
    EXPECT_FALSE(log.Contains("moved it"));
}

class FailedWriteTest : public ProfileFixture {};

TEST_F(FailedWriteTest, IsLoggedKeptInMemoryAndWrittenWithTheNextChange) {
    User user(Defaults());
    user.Load();
    // The data folder turns into a file: nothing can be written below it.
    const std::filesystem::path blocked = dir_ / "blocked";
    std::filesystem::create_directory(blocked);
    engine::Storage::SetDataDirOverride(blocked.string());
    user.Save();
    // A plain file now takes the folder's name while the override still points there, so paths
    // below it cannot be created.
    std::filesystem::remove_all(blocked);
    testing::WriteBytes(blocked, {1});
    engine::LogCapture log;
    user.SetItem(ItemID::FrogMedal, 12);
    EXPECT_TRUE(log.Contains("failed")) << log.Text();
    EXPECT_TRUE(user.HasUnsavedChanges());
    EXPECT_EQ(user.Item(ItemID::FrogMedal), 12);
    // The folder is usable again: the next change writes everything.
    std::filesystem::remove(blocked);
    // The save has to create the folder itself, since it was removed and not made again. Changing
    // only the name also writes the medals left over from the failed save.
    user.SetUserName("Ana");
    EXPECT_FALSE(user.HasUnsavedChanges());
    User reloaded;
    reloaded.Load();
    EXPECT_EQ(reloaded.Item(ItemID::FrogMedal), 12);
    EXPECT_EQ(reloaded.UserName(), "Ana");
}

TEST_F(FailedWriteTest, SavesLeaveNoTemporaryFiles) {
    User user(Defaults());
    user.Load();
    // A raise saves twice, for TotalMedal and for FrogMedal, so a temporary file left by any of
    // these saves would show up as an extra name.
    for (int i = 0; i < 20; ++i) user.SetItem(ItemID::FrogMedal, i);
    EXPECT_EQ(Files(), std::vector<std::string>{"UserDataPath"});
}

}  // namespace
}  // namespace game
