// The `pondbrawl profile` command. The app folder builds only the executable, so the
// command's source is compiled into this suite directly.
#include "app/ProfileCommand.cpp"  // NOLINT: see above

#include <gtest/gtest.h>

#include "tests/profile/ProfileFixture.h"
#include "tests/profile/ProfileTestFiles.h"

namespace game {
namespace {

// Runs the command inside the test process on the fixture's data folder, so the tests can compare
// its printed JSON and exit status with the file it leaves on disk.
class ProfileCommandTest : public testing::ProfileFixture {
  protected:
    void TearDown() override {
        // The command shares this process with the tests, so the User instance has to be reset
        // here or its state could reach the next test.
        User::ResetInstance();
        ProfileFixture::TearDown();
    }

    // Runs the command and returns its standard output.
    std::string Run(std::vector<std::string> args, int* status = nullptr) {
        // The command's own name takes argv[0], so the arguments proper start at index 1.
        args.insert(args.begin(), "profile");
        std::vector<char*> argv;
        // The pointers lead into the strings of args, which is a copy owned by this call and must
        // not change until the command returns.
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStdout();
        const int rc = RunProfileCommand(static_cast<int>(argv.size()), argv.data());
        const std::string out = ::testing::internal::GetCapturedStdout();
        if (status) *status = rc;
        return out;
    }
};

TEST_F(ProfileCommandTest, PathNamesTheProfileInTheDataFolder) {
    EXPECT_EQ(Run({"path"}), ProfilePath() + "\n");
    // The option comes before the subcommand and takes the place of the fixture's folder for this
    // run.
    EXPECT_EQ(Run({"--data-dir", "/elsewhere", "path"}), "/elsewhere/UserDataPath\n");
}

TEST_F(ProfileCommandTest, ShowFilePrintsTheStoredRecordInTheReferenceFormat) {
    for (const char* name : {"dotnet-default", "dotnet-sample"}) {
        const std::string file = testing::ReferenceFile(std::string(name) + ".bin").string();
        EXPECT_EQ(Run({"show", "--file", file}),
                  testing::ReadText(testing::ReferenceFile(std::string(name) + ".json")) + "\n");
    }
}

TEST_F(ProfileCommandTest, ShowAddsTheDefaultItemsAndWritesNothing) {
    const auto shown = nlohmann::json::parse(Run({"show"}));
    EXPECT_EQ(shown["items"]["300"], 1);
    EXPECT_EQ(shown["userName"], "Player");
    EXPECT_TRUE(Files().empty());
}

TEST_F(ProfileCommandTest, SetGoesThroughTheGameSetters) {
    Run({"set", "FrogMedal", "40"});
    // The output of this run still has the 40 medals set by the run before, so a set keeps the
    // members it does not name.
    const auto shown = nlohmann::json::parse(Run({"set", "userName", "Ana"}));
    EXPECT_EQ(shown["items"]["1"], 40);
    EXPECT_EQ(shown["items"]["8"], 40);  // lifetime medals follow, as in the game
    EXPECT_EQ(shown["userName"], "Ana");
    Run({"set", "usingFrog", "Frog_Leaf"});
    // The part after the dot is the key in the map: this stores 3 under key 2.
    Run({"set", "winCountMap.2", "3"});
    Run({"set", "theme", "Snow"});
    Run({"set", "joystickPos", "false"});
    const UserData disk = OnDisk();
    EXPECT_EQ(disk.usingFrog, ItemID::Frog_Leaf);
    EXPECT_EQ(*disk.winCountMap.Find(2), 3);
    EXPECT_EQ(disk.theme, Theme::Snow);
    EXPECT_FALSE(disk.joystickPos);
    EXPECT_EQ(disk.userName, "Ana");
}

TEST_F(ProfileCommandTest, BadNamesAndValuesFailWithoutChangingTheFile) {
    Run({"set", "FrogMedal", "5"});
    const auto before = testing::ReadBytes(ProfilePath());
    for (const auto& args :
         std::vector<std::vector<std::string>>{{"set", "FrogMedal", "lots"},
                                               {"set", "nothing", "1"},
                                               {"set", "tutCompleted", "maybe"}}) {
        int status = 0;
        Run(args, &status);
        // A known subcommand with a bad name or value returns 1, while an unknown subcommand
        // returns 2.
        EXPECT_EQ(status, 1) << args[1];
    }
    int status = 0;
    Run({"frobnicate"}, &status);
    EXPECT_EQ(status, 2);
    EXPECT_EQ(testing::ReadBytes(ProfilePath()), before);
}

TEST_F(ProfileCommandTest, ResetStartsANewProfile) {
    Run({"set", "FrogMedal", "40"});
    const auto shown = nlohmann::json::parse(Run({"reset"}));
    // The medal entry is absent after a reset, not present with a count of zero.
    EXPECT_EQ(shown["items"].count("1"), 0u);
    EXPECT_EQ(OnDisk(), UserData{});
}

TEST_F(ProfileCommandTest, ResetThatCannotDeleteFailsAndTouchesNothing) {
    // A folder with content in the profile's place cannot be deleted as a file.
    std::filesystem::create_directories(dir_ / "UserDataPath" / "keep");
    int status = 0;
    const std::string out = Run({"reset"}, &status);
    EXPECT_EQ(status, 1);
    // Nothing goes to standard output on failure, so a caller that parses it cannot take an old
    // profile for a new one.
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(Files(), std::vector<std::string>{"UserDataPath"});
    EXPECT_TRUE(std::filesystem::is_directory(dir_ / "UserDataPath" / "keep"));
}

}  // namespace
}  // namespace game
