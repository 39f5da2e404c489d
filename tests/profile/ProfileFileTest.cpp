// The profile file against the file system: what is not damage is never moved aside or
// written over, interrupted saves leave nothing behind, and saves are coalesced per frame.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>

#include "engine/core/Engine.h"
#include "game/profile/nrbf/UserDataWriter.h"
#include "tests/profile/ProfileFixture.h"
#include "tests/profile/ProfileTestFiles.h"

namespace game {
namespace {

using testing::ProfileFixture;

// Counts the saves by the word they leave in the log. The tests that expect a number of saves
// depend on that wording, so the two must change together.
int Saves(const engine::LogCapture& log) {
    int n = 0;
    for (std::size_t at = 0; (at = log.Text().find("success!", at)) != std::string::npos; ++at) ++n;
    return n;
}

class ProfileFileTest : public ProfileFixture {
  protected:
    // Runs `body` as a user that the profile's permissions keep out: root reads every file,
    // so a root run drops to "nobody" in a child process. The child's exit status is
    // body's result (0: as expected).
    int RunWithoutPermission(const std::function<int()>& body) {
        if (::geteuid() != 0) return body();
        constexpr uid_t kNobody = 65534;
        // The folder goes to the new user so that it can be entered and written to; the profile
        // inside keeps its owner and mode.
        if (::chown(dir_.c_str(), kNobody, kNobody) != 0) return 100;
        const pid_t child = ::fork();
        // The child leaves through _exit, so the test framework's cleanup and the exit handlers
        // run in the parent alone. The group is changed before the user, because the right to
        // change it is lost with root.
        if (child == 0) {
            if (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0) ::_exit(101);
            ::_exit(body());
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        // 100, 101 and 102 stand for a failed chown, a failed change of user and a child that did
        // not exit normally, apart from the small numbers that body returns.
        return WIFEXITED(status) ? WEXITSTATUS(status) : 102;
    }

    std::vector<std::uint8_t> Sample() const {
        return testing::ReadBytes(testing::ReferenceFile("dotnet-sample.bin"));
    }
};

TEST_F(ProfileFileTest, UnreadableProfileIsNeitherMovedAsideNorWrittenOver) {
    testing::WriteBytes(ProfilePath(), Sample());
    ASSERT_EQ(::chmod(ProfilePath().c_str(), 0), 0);
    // The checks return numbers because an assertion that failed in a child process would not
    // reach the parent. The number tells which check failed.
    const int result = RunWithoutPermission([] {
        engine::LogCapture log;
        User user(Defaults());
        user.Load();
        if (!log.Contains("The profile cannot be read")) return 1;
        if (user.UserName() != "Player") return 2;  // plays on a new profile
        user.SetItem(ItemID::FrogMedal, 40);
        user.SetUserName("Ana");
        if (!user.HasUnsavedChanges()) return 3;
        if (user.SaveProblem().find("cannot be read") == std::string::npos) return 4;
        return 0;
    });
    EXPECT_EQ(result, 0);
    // Access is given back first, as the parent may itself be an ordinary user that could not read
    // the file for the comparison.
    ASSERT_EQ(::chmod(ProfilePath().c_str(), 0600), 0);
    EXPECT_EQ(Files(), std::vector<std::string>{"UserDataPath"});
    EXPECT_EQ(testing::ReadBytes(ProfilePath()), Sample());
}

TEST_F(ProfileFileTest, FolderOrFifoInThePlaceOfTheProfileIsRefusedAtOnceAndKept) {
    for (const char* kind : {"folder", "fifo"}) {
        SCOPED_TRACE(kind);
        std::filesystem::remove_all(ProfilePath());
        if (std::string(kind) == "folder")
            std::filesystem::create_directories(dir_ / "UserDataPath" / "inner");
        else
            ASSERT_EQ(::mkfifo(ProfilePath().c_str(), 0600), 0);
        // Opening a FIFO for reading can block until a writer appears, so the load runs on its own
        // thread and gets two seconds.
        auto load = std::async(std::launch::async, [] {
            engine::LogCapture log;
            User user(Defaults());
            user.Load();
            user.SetItem(ItemID::Win, 1);
            return std::make_pair(log.Text(), user.HasUnsavedChanges());
        });
        if (load.wait_for(std::chrono::seconds(2)) != std::future_status::ready) {
            // Release the reader stuck on the FIFO before failing.
            const int fd = ::open(ProfilePath().c_str(), O_WRONLY | O_NONBLOCK);
            load.wait();
            if (fd >= 0) ::close(fd);
            FAIL() << "loading blocked";
        }
        const auto [log, unsaved] = load.get();
        EXPECT_NE(log.find("not a file"), std::string::npos) << log;
        EXPECT_TRUE(unsaved);
        EXPECT_EQ(Files(), std::vector<std::string>{"UserDataPath"});
    }
    EXPECT_TRUE(std::filesystem::is_fifo(ProfilePath()));
}

TEST_F(ProfileFileTest, ALinkedProfileIsReadAndSavedThroughTheLink) {
    std::filesystem::create_directory(dir_ / "synced");
    const std::filesystem::path target = dir_ / "synced" / "profile.bin";
    testing::WriteBytes(target, Sample());
    std::filesystem::create_symlink(target, ProfilePath());
    User user(Defaults());
    user.Load();
    EXPECT_EQ(user.Item(ItemID::FrogMedal), 37);
    user.SetItem(ItemID::FrogMedal, 38);
    // A save that renamed a new file over this path would have replaced the link with a plain
    // file.
    EXPECT_TRUE(std::filesystem::is_symlink(ProfilePath()));
    EXPECT_EQ(OnDisk().items, user.userData.items);
    // One entry means that no temporary file was left beside the link's target.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_ / "synced"), {}), 1);
}

TEST_F(ProfileFileTest, TemporaryFilesOfAnInterruptedSaveAreSweptOnLoad) {
    testing::WriteBytes(ProfilePath(), Sample());
    // The leftover carries this process's own id and is swept all the same.
    const std::string half = "UserDataPath.tmp-" + std::to_string(::getpid()) + "-41";
    testing::WriteBytes(dir_ / half, {0, 1, 2});
    engine::LogCapture log;
    User user(Defaults());
    user.Load();
    EXPECT_EQ(Files(), std::vector<std::string>{"UserDataPath"});
    EXPECT_TRUE(log.Contains("interrupted")) << log.Text();
    EXPECT_EQ(user.Item(ItemID::FrogMedal), 37);
}

// Runs a loaded User through headless engine frames to show when its changes reach the disk:
// together by the end of a frame, or at once outside one.
class FrameSavesTest : public ProfileFixture {
  protected:
    void SetUp() override {
        ProfileFixture::SetUp();
        user_.Load();
    }
    void TearDown() override {
        engine::Engine::RemoveSystem("test.changes");
        engine::Engine::Reset();
        ProfileFixture::TearDown();
    }
    // One frame in which `changes` runs among the frame's hooks.
    void FrameWith(std::function<void()> changes) {
        // The hook may hold references to locals of the test, so it is removed again after its
        // single frame.
        engine::Engine::AddSystem(engine::FramePhase::Update, "test.changes", std::move(changes));
        engine::Engine::HeadlessFrame();
        engine::Engine::RemoveSystem("test.changes");
    }
    User user_{Defaults()};
};

TEST_F(FrameSavesTest, AFrameWritesItsChangesOnceByItsEnd) {
    engine::LogCapture log;
    UserData midFrame;
    FrameWith([&] {
        user_.SetItem(ItemID::FrogMedal, 12);  // also lifetime medals and the rank
        user_.SetUserName("Ana");
        user_.SetUsingFrog(ItemID::Frog_Leaf);
        // Reads the file while the frame is still running. It still has the old name, so the write
        // happens after this hook.
        midFrame = OnDisk();
    });
    EXPECT_EQ(Saves(log), 1);
    EXPECT_EQ(midFrame.userName, "Player");
    const UserData disk = OnDisk();
    EXPECT_EQ(disk.items, user_.userData.items);
    EXPECT_EQ(disk.userName, "Ana");
    EXPECT_EQ(disk.usingFrog, ItemID::Frog_Leaf);
}

TEST_F(FrameSavesTest, NothingIsWrittenWhileNothingChanged) {
    user_.SetItem(ItemID::Win, 1);
    // The capture starts after the save made by the line above, so the count begins at zero.
    engine::LogCapture log;
    engine::Engine::HeadlessFrame();
    // Setters that store what is already there, as the splash's theme at every start.
    FrameWith([&] {
        user_.SetTheme(user_.Theme());
        user_.SetMap(user_.Map());
    });
    // Outside a frame a real change would be written immediately, so this covers the other path
    // for a value that stays the same.
    user_.SetTutCompleted(user_.TutCompleted());
    EXPECT_EQ(Saves(log), 0);
}

TEST_F(FrameSavesTest, OutsideAFrameEachChangeIsWrittenAtOnceAndAMatchResultOnce) {
    engine::LogCapture log;
    user_.SetItem(ItemID::FrogMedal, 3);
    EXPECT_EQ(OnDisk().items, user_.userData.items);
    log.Clear();
    // One result changes items and the win map together, yet it must be written once even with no
    // frame to gather the changes.
    user_.WinRate(true);
    EXPECT_EQ(Saves(log), 1);
    EXPECT_EQ(OnDisk().items, user_.userData.items);
    EXPECT_EQ(OnDisk().winCountMap, user_.userData.winCountMap);
}

}  // namespace
}  // namespace game
