// `pondbrawl sim` on the player's profile. The app folder builds only the executable, so
// the command's source is compiled into this suite directly.
#include "app/SimCommand.cpp"  // NOLINT: see above

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

#include "app/DataDirTest.h"
#include "game/match/RunState.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Runs the command inside the test process on the fixture's folder dir_. A test that prepares a
// profile points Storage at dir_, loads, edits, resets RunState and clears the override, in that
// order, before it calls Sim.
class SimCommandTest : public testing::DataDirTest {
  protected:
    // Puts "sim" in front so that the options start at index 1, and returns the exit code: 0 for a
    // finished run or help, 1 for a run that failed, 2 for a refused command line.
    int Sim(std::vector<std::string> args) {
        args.insert(args.begin(), "sim");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStdout();
        const int rc = RunSimCommand(static_cast<int>(argv.size()), argv.data());
        output_ = ::testing::internal::GetCapturedStdout();
        // Drops the state the run left in memory, so the next Sim or Stored starts from the files.
        RunState::ResetAll();
        return rc;
    }

    // The profile file of the folder as the game reads it.
    User Stored() {
        engine::Storage::SetDataDirOverride(dir_.string());
        MatchRun::LoadProfile();
        User copy = User::Instance();
        RunState::ResetAll();
        engine::Storage::SetDataDirOverride("");
        return copy;
    }

    // Reads the whole file unparsed; a file that cannot be opened gives an empty string.
    std::string Bytes(const fs::path& file) const {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // Standard output of the latest Sim call; an earlier call's text is overwritten, and stderr
    // has to be captured by the test itself.
    std::string output_;
};

TEST_F(SimCommandTest, ThePlayersProfileKeepsEverythingButWhatTheMatchesBook) {
    engine::Storage::SetDataDirOverride(dir_.string());
    MatchRun::LoadProfile();
    User& user = User::Instance();
    user.SetTutCompleted(true);
    user.SetUserName("Ana");
    user.SetItem(ItemID::FrogMedal, 40);
    user.SetItem(ItemID::PlayCount, 7);
    user.SetEnableMusic(false);
    user.SetEnableVibrate(false);
    user.SetJoystickPos(false);
    const int rank = user.Rank();
    RunState::ResetAll();
    engine::Storage::SetDataDirOverride("");

    // Two runs on one folder, with seeds 10 and 11: the second has to build on the profile the
    // first one wrote.
    for (int run = 0; run < 2; ++run)
        ASSERT_EQ(Sim({"--data-dir", dir_.string(), "--matches", "2", "--seed",
                       std::to_string(10 + run)}),
                  0);

    const User after = Stored();
    EXPECT_TRUE(after.TutCompleted());
    EXPECT_EQ(after.UserName(), "Ana");
    EXPECT_FALSE(after.EnableMusic());
    EXPECT_TRUE(after.EnableSound());
    EXPECT_FALSE(after.EnableVibrate());
    EXPECT_FALSE(after.JoystickPos());
    // The game's own changes: four matches booked, with the medals they paid (the rank
    // follows the medals).
    EXPECT_GE(after.Item(ItemID::FrogMedal), 40);
    EXPECT_GE(after.Rank(), rank);
    // 7 booked before, plus 2 runs of 2 matches, gives 11.
    EXPECT_EQ(after.Item(ItemID::PlayCount), 11);
    EXPECT_EQ(after.Item(ItemID::Win) + after.Item(ItemID::Lose), 4);
}

TEST_F(SimCommandTest, AFirstLaunchPlaysTheTutorialThenTheMatchesAfterIt) {
    // A profile before its tutorial match: the tutorial comes first and is booked.
    engine::Storage::SetDataDirOverride(dir_.string());
    MatchRun::LoadProfile();
    User::Instance().SetUserName("New");
    RunState::ResetAll();
    engine::Storage::SetDataDirOverride("");
    ASSERT_EQ(Sim({"--data-dir", dir_.string(), "--matches", "2", "--json"}), 0);
    // Splits the output at newlines; getline yields no empty line after the final newline, so two
    // lines mean one JSON object per match.
    const std::vector<std::string> lines = [&] {
        std::vector<std::string> out;
        std::istringstream in(output_);
        for (std::string line; std::getline(in, line);) out.push_back(line);
        return out;
    }();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("\"tutorial\":true"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("\"tutorial\":false"), std::string::npos) << lines[1];
    const User after = Stored();
    EXPECT_TRUE(after.TutCompleted());
    EXPECT_EQ(after.UserName(), "New");
    // The tutorial counts towards --matches and towards the play count: 2 asked for, 2 booked.
    EXPECT_EQ(after.Item(ItemID::PlayCount), 2);

    // A scratch first launch, and its summary says so.
    ASSERT_EQ(Sim({"--play-count", "0"}), 0);
    // rfind with position 0 can match just at the start, so this is a prefix test. No seed was
    // given, so seed 1 is the default.
    EXPECT_EQ(output_.rfind("seed 1  tutorial, then map 0", 0), 0u) << output_;
}

TEST_F(SimCommandTest, TheScratchProfilesSetUpIsRefusedOnThePlayersProfile) {
    engine::Storage::SetDataDirOverride(dir_.string());
    MatchRun::LoadProfile();
    User::Instance().SetUserName("New");
    RunState::ResetAll();
    engine::Storage::SetDataDirOverride("");
    const std::string before = Bytes(dir_ / "UserDataPath");
    // --rank shapes a scratch profile; together with --data-dir it is a usage error, exit code 2,
    // and the byte comparison below catches even a rewrite that keeps the values.
    EXPECT_EQ(Sim({"--data-dir", dir_.string(), "--rank", "5"}), 2);
    EXPECT_EQ(Bytes(dir_ / "UserDataPath"), before);
}

TEST_F(SimCommandTest, ADamagedProfileIsKeptAsideAndTheRunPlaysOnANewOne) {
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // Sim runs.
    std::ofstream(dir_ / "UserDataPath", std::ios::binary) << "not a profile";
    // The new profile starts at the first launch; the old bytes are kept.
    EXPECT_EQ(Sim({"--data-dir", dir_.string()}), 0);
    EXPECT_NE(output_.find("tutorial, then"), std::string::npos) << output_;
    bool keptAside = false;
    for (const auto& e : fs::directory_iterator(dir_))
        if (e.path().filename() != "UserDataPath" && Bytes(e.path()) == "not a profile")
            keptAside = true;
    EXPECT_TRUE(keptAside);
}

TEST_F(SimCommandTest, TheSummaryEndsWithOneLineOverAllMatches) {
    ASSERT_EQ(Sim({"--matches", "2", "--never-die"}), 0);
    // With the player kept alive, every match runs to the clock.
    EXPECT_NE(output_.find("at the clock"), std::string::npos) << output_;
    EXPECT_EQ(output_.find("killed at"), std::string::npos) << output_;
    // The output ends with a newline, so the search starts one character before it. For "a\nb\n",
    // size 4, it starts at 2, finds the newline at 1 and takes "b\n". With a single line rfind
    // returns npos, and npos + 1 wraps to 0, the whole text.
    const std::string last = output_.substr(output_.rfind('\n', output_.size() - 2) + 1);
    EXPECT_EQ(last.rfind("2 matches: ", 0), 0u) << last;
    EXPECT_NE(last.find("average"), std::string::npos) << last;
}

// The JSON carries what the lab reads: each death with its time and killer, matching the
// participants' counts, and the brains' levels.
TEST_F(SimCommandTest, TheJsonListsEveryDeathAndEachFrogsBotLevel) {
    for (const char* autopilot : {"careful", "bot:4"}) {
        ASSERT_EQ(Sim({"--seed", "3", "--rank", "6", "--play-count", "10", "--json", "--autopilot",
                       autopilot}),
                  0);
        const nlohmann::json m = nlohmann::json::parse(output_);
        std::map<std::string, int> deaths;
        double last = 0.0;
        for (const auto& d : m["deaths"]) {
            // Counted by name, so names must be unique within the match. operator[] adds a 0 for a
            // name without deaths, which lets the check below cover participants who never died.
            ++deaths[d["victim"].get<std::string>()];
            EXPECT_GE(d["seconds"].get<double>(), last) << "in the order they happened";
            last = d["seconds"].get<double>();
        }
        int bots = 0;
        for (const auto& p : m["participants"]) {
            EXPECT_EQ(p["deaths"].get<int>(), deaths[p["name"].get<std::string>()]) << p["name"];
            if (p["isPlayer"].get<bool>())
                EXPECT_EQ(p["botLevel"].get<int>(), std::string(autopilot) == "careful" ? -1 : 4);
            else if (!p["isBoss"].get<bool>() && p["botLevel"].get<int>() > 0)
                ++bots;
        }
        EXPECT_GT(bots, 0) << "a ranked match has bots above level 0";
        EXPECT_TRUE(m["bosses"].is_array());
    }
}

TEST_F(SimCommandTest, ABadCommandLineNamesWhatIsAllowedAndRunsNothing) {
    // The text in says is searched as a substring. "12x" and "5junk" show that a number must be
    // read to its end, and the 20-digit seed, too big for 64 bits, must be reported as out of
    // range and not wrap round.
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--seed", "12x"}, "\"12x\" is not a whole number in [0, "},
        {{"--seed", "-1"}, "outside the allowed range [0, "},
        {{"--seed", "99999999999999999999"}, "outside the allowed range"},
        {{"--matches", "0"}, "outside the allowed range [1, 100000]"},
        {{"--matches", "-3"}, "outside the allowed range [1, 100000]"},
        {{"--matches", "5junk"}, "not a whole number in [1, 100000]"},
        {{"--autopilot-level", "31"}, "[0, 30]"},
        {{"--autopilot", "bot:31"}, "use bot:L (L in 0..30) or careful"},
        {{"--autopilot", "brave"}, "\"brave\" is not an autopilot"},
        {{"--autopilot", "careful", "--autopilot-level", "3"}, "excludes"},
        {{"--rank", "nan"}, "[1, 60]"},
        {{"--data-dir", ""}, "must not be empty"},
        {{"--bogus"}, "--bogus"},
        {{"--seed"}, "--seed"},
    };
    for (const auto& c : cases) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Sim(c.args), 2) << c.args[0];
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(c.says), std::string::npos) << said;
        EXPECT_EQ(said.rfind("pondbrawl sim: ", 0), 0u) << said;
        EXPECT_EQ(output_, "");
    }
    ASSERT_EQ(Sim({"--help"}), 0);
    EXPECT_NE(output_.find("--autopilot-level"), std::string::npos) << output_;
}

TEST_F(SimCommandTest, ARunWhoseProfileCannotBeWrittenFails) {
    const auto failsSaying = [&](std::vector<std::string> args, const std::string& what) {
        ::testing::internal::CaptureStderr();
        EXPECT_EQ(Sim(std::move(args)), 1);
        const std::string said = ::testing::internal::GetCapturedStderr();
        EXPECT_NE(said.find(what), std::string::npos) << said;
    };
    // A plain file in the middle of the path makes creating the folder fail whatever the user's
    // permissions, root included.
    std::ofstream(dir_ / "file") << "x";
    failsSaying({"--data-dir", (dir_ / "file" / "data").string()}, "cannot create the data folder");
    // A folder in the profile's place: no match is played whose result cannot be kept, and
    // the folder stays.
    fs::create_directories(dir_ / "data" / "UserDataPath" / "inner");
    // UserDataPath now holds a subfolder, so a file cannot be renamed over it.
    failsSaying({"--data-dir", (dir_ / "data").string()}, "could not be written");
    EXPECT_TRUE(fs::is_directory(dir_ / "data" / "UserDataPath" / "inner"));
    EXPECT_EQ(output_, "");
}

}  // namespace
}  // namespace game
