/*
 * Checks how the static Storage calls pick the data folder and read, replace, delete, move aside
 * and sweep files, on a real file system. Each test works in a fresh folder under /tmp, which the
 * fixture makes and removes. Many tests count the entries of a folder after a write, since a
 * leftover temporary file shows up only there. The special cases are paths that are not plain
 * files, symbolic links, and temporary files named after the process that wrote them.
 */
#include "engine/platform/Storage.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Sets an environment variable for the length of a scope, or removes it when value is null, and
// puts the earlier state back at the end. The old value is optional, so a variable that was unset
// is unset again instead of becoming empty. Scopes for one name may nest, as they unwind in
// reverse order.
class ScopedEnv {
  public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }

  private:
    // Kept as a pointer and used again in the destructor, so the name must outlive the object;
    // string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the final name over the X characters, so the pattern must be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/pb-storage-XXXXXX";
        dir_ = ::mkdtemp(pattern);
    }
    void TearDown() override {
        // The override is set through a static call and outlives the fixture, so a test that
        // stopped early would otherwise pass its folder on to the next one.
        Storage::SetDataDirOverride("");
        fs::remove_all(dir_);
    }
    std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }
    // Counts direct entries only, folders and links included, without going into subfolders.
    std::size_t FilesIn(const fs::path& folder) {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
    }

    fs::path dir_;
};

TEST_F(StorageTest, DataDirFollowsOverrideThenEnvironmentThenXdgThenHome) {
    // HOME stays set through the whole test, so each later result also shows that the stronger
    // setting wins over it. The inner scopes unset the variables above it, in case the machine
    // running the test has them.
    ScopedEnv home("HOME", "/home/ana");
    {
        ScopedEnv xdg("XDG_DATA_HOME", nullptr);
        ScopedEnv env("PONDBRAWL_DATA_DIR", nullptr);
        EXPECT_EQ(Storage::DataDir(), "/home/ana/.local/share/pondbrawl");
    }
    ScopedEnv xdg("XDG_DATA_HOME", "/xdg");
    {
        ScopedEnv env("PONDBRAWL_DATA_DIR", nullptr);
        EXPECT_EQ(Storage::DataDir(), "/xdg/pondbrawl");
    }
    ScopedEnv env("PONDBRAWL_DATA_DIR", "/from-env");
    EXPECT_EQ(Storage::DataDir(), "/from-env");
    Storage::SetDataDirOverride("/from-flag");
    EXPECT_EQ(Storage::DataDir(), "/from-flag");
    EXPECT_EQ(Storage::PathInDataDir("UserDataPath"), "/from-flag/UserDataPath");
    Storage::SetDataDirOverride("");
    EXPECT_EQ(Storage::DataDir(), "/from-env");
}

TEST_F(StorageTest, WriteCreatesFolderAndReplacesWholeFileLeavingNoTemporaryFile) {
    const std::string path = (dir_ / "nested" / "profile").string();
    ASSERT_TRUE(Storage::WriteFileAtomic(path, Bytes("a long first version")));
    // The second text is shorter on purpose: writing over the old bytes in place would leave the
    // tail of the first version behind.
    ASSERT_TRUE(Storage::WriteFileAtomic(path, Bytes("short")));
    const auto read = Storage::ReadFile(path);
    ASSERT_TRUE(read.bytes);
    EXPECT_EQ(*read.bytes, Bytes("short"));
    EXPECT_EQ(FilesIn(dir_ / "nested"), 1u);
}

TEST_F(StorageTest, FailedWriteKeepsOldFileAndSaysWhy) {
    const std::string path = (dir_ / "profile").string();
    ASSERT_TRUE(Storage::WriteFileAtomic(path, Bytes("old")));
    // A folder in place of the temporary file's target makes the rename fail.
    fs::create_directory(dir_ / "blocked");
    fs::create_directory(dir_ / "blocked" / "inner");
    std::string error;
    EXPECT_FALSE(Storage::WriteFileAtomic((dir_ / "blocked").string(), Bytes("new"), &error));
    EXPECT_NE(error.find("blocked"), std::string::npos) << error;
    EXPECT_EQ(FilesIn(dir_), 2u);  // profile and the folder, no temporary file left
    // A file where the folder should be makes the folder impossible to create.
    std::ofstream(dir_ / "file") << "x";
    EXPECT_FALSE(
        Storage::WriteFileAtomic((dir_ / "file" / "profile").string(), Bytes("new"), &error));
    EXPECT_FALSE(error.empty());
    // Neither failed write was aimed at this file, and its content must have come through both.
    EXPECT_EQ(*Storage::ReadFile(path).bytes, Bytes("old"));
}

TEST_F(StorageTest, ReadOfMissingFileSaysMissing) {
    const auto read = Storage::ReadFile((dir_ / "nothing").string());
    EXPECT_FALSE(read.bytes);
    EXPECT_EQ(read.failure, StorageFailure::Missing);
    EXPECT_FALSE(read.error.empty());
}

TEST_F(StorageTest, ReadRefusesFilesPastTheLimit) {
    const std::string path = (dir_ / "big").string();
    ASSERT_TRUE(Storage::WriteFileAtomic(path, std::vector<std::uint8_t>(100000, 7)));
    // The limit is inclusive: 100000 bytes pass a limit of 100000 and fail one of 99999.
    EXPECT_TRUE(Storage::ReadFile(path, 100000).bytes);
    const auto read = Storage::ReadFile(path, 99999);
    EXPECT_FALSE(read.bytes);
    EXPECT_EQ(read.failure, StorageFailure::TooLarge);
    EXPECT_NE(read.error.find("larger than"), std::string::npos) << read.error;
}

TEST_F(StorageTest, DeleteAcceptsMissingFile) {
    const std::string path = (dir_ / "profile").string();
    ASSERT_TRUE(Storage::WriteFileAtomic(path, Bytes("x")));
    EXPECT_TRUE(Storage::DeleteFile(path));
    EXPECT_FALSE(Storage::Exists(path));
    // Deleting succeeds when the file is gone afterwards, whether or not it was there before, so
    // callers need no check first.
    EXPECT_TRUE(Storage::DeleteFile(path));
}

TEST_F(StorageTest, MoveAsideKeepsContentUnderANewNameEachTime) {
    const std::string path = (dir_ / "profile").string();
    ASSERT_TRUE(Storage::WriteFileAtomic(path, Bytes("first")));
    const auto first = Storage::MoveAside(path, "damaged");
    ASSERT_TRUE(first);
    EXPECT_FALSE(Storage::Exists(path));
    // rfind with position 0 can match only at the start, so this tests for the prefix, leaving the
    // ending after the dash open.
    EXPECT_EQ(first->rfind(path + ".damaged-", 0), 0u) << *first;
    ASSERT_TRUE(Storage::WriteFileAtomic(path, Bytes("second")));
    const auto second = Storage::MoveAside(path, "damaged");
    ASSERT_TRUE(second);
    // Both moves use the same label, so equal names would have made the second replace the first
    // copy.
    EXPECT_NE(*first, *second);
    EXPECT_EQ(*Storage::ReadFile(*first).bytes, Bytes("first"));
    EXPECT_EQ(*Storage::ReadFile(*second).bytes, Bytes("second"));
    // Nothing is left at the path now, and a move without a source gives an empty result.
    EXPECT_FALSE(Storage::MoveAside(path, "damaged"));
}

// A read must never wait on a FIFO; a hung read is released by opening the other end.
StorageReadResult ReadWithin(const std::string& path, std::chrono::milliseconds limit) {
    // The task holds path by reference, which is sound because both ways out of this function wait
    // for the task first.
    auto read = std::async(std::launch::async, [&] { return Storage::ReadFile(path); });
    if (read.wait_for(limit) == std::future_status::ready) return read.get();
    // With O_NONBLOCK, opening a FIFO for writing fails at once when nobody has it open for
    // reading, so writer may be negative here.
    const int writer = ::open(path.c_str(), O_WRONLY | O_NONBLOCK);
    read.wait();
    if (writer >= 0) ::close(writer);
    ADD_FAILURE() << "reading " << path << " blocked";
    return {};
}

TEST_F(StorageTest, FifoDeviceAndFolderAreRefusedAtOnceAndLeftInPlace) {
    const fs::path fifo = dir_ / "fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    fs::create_directory(dir_ / "folder");
    // Creating a device node needs special rights, while a link to an existing one does not. It
    // also shows that the kind of the link's target counts.
    fs::create_symlink("/dev/null", dir_ / "device");
    for (const char* name : {"fifo", "folder", "device"}) {
        SCOPED_TRACE(name);
        const std::string path = (dir_ / name).string();
        const StorageReadResult read = ReadWithin(path, std::chrono::milliseconds(1000));
        EXPECT_FALSE(read.bytes);
        EXPECT_EQ(read.failure, StorageFailure::NotAFile);
        EXPECT_NE(read.error.find(path), std::string::npos) << read.error;
        std::string error;
        // A write that ends in a rename could replace a FIFO with a plain file without ever
        // opening it, so writing needs the refusal as much as reading does.
        EXPECT_FALSE(Storage::WriteFileAtomic(path, Bytes("new"), &error));
        EXPECT_NE(error.find("not a file"), std::string::npos) << error;
    }
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
    EXPECT_TRUE(fs::is_symlink(dir_ / "device"));
    EXPECT_TRUE(fs::is_character_file("/dev/null"));
    // The three entries are the FIFO, the folder and the link.
    EXPECT_EQ(FilesIn(dir_), 3u);  // no temporary file left
}

TEST_F(StorageTest, ALinkIsFollowedAndItsTargetReplacedAtomically) {
    fs::create_directory(dir_ / "real");
    const fs::path target = dir_ / "real" / "profile";
    const fs::path link = dir_ / "profile";
    ASSERT_TRUE(Storage::WriteFileAtomic(target.string(), Bytes("old")));
    // A relative link is resolved from the folder that holds it, not from the working directory,
    // so this one means real/profile inside dir_.
    fs::create_symlink("real/profile", link);
    EXPECT_EQ(*Storage::ReadFile(link.string()).bytes, Bytes("old"));
    ASSERT_TRUE(Storage::WriteFileAtomic(link.string(), Bytes("new")));
    // Renaming onto the link's own path would turn the link into a plain file and leave the target
    // old, so the new content has to go to the target.
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_EQ(*Storage::ReadFile(target.string()).bytes, Bytes("new"));
    // Here the entries are the real folder and the link; a temporary file beside either the link
    // or its target would raise one of the two counts.
    EXPECT_EQ(FilesIn(dir_), 2u);
    EXPECT_EQ(FilesIn(dir_ / "real"), 1u);
    // A link to nothing yet gets its file; a loop of links is refused.
    fs::create_symlink("real/later", dir_ / "later");
    ASSERT_TRUE(Storage::WriteFileAtomic((dir_ / "later").string(), Bytes("x")));
    EXPECT_EQ(*Storage::ReadFile((dir_ / "real" / "later").string()).bytes, Bytes("x"));
    fs::create_symlink("loop-b", dir_ / "loop-a");
    fs::create_symlink("loop-a", dir_ / "loop-b");
    std::string error;
    EXPECT_FALSE(Storage::WriteFileAtomic((dir_ / "loop-a").string(), Bytes("x"), &error));
    // A loop reads as Unreadable, not as Missing, so it cannot be taken for a file that was never
    // saved.
    EXPECT_EQ(Storage::ReadFile((dir_ / "loop-a").string()).failure, StorageFailure::Unreadable);
}

TEST_F(StorageTest, SweepRemovesTemporaryFilesOfInterruptedWritesOnly) {
    // The child ends at once and is waited for, which frees its process entry. Without the wait it
    // would stay as a zombie, and its pid would still look like that of a running process.
    const pid_t gone = ::fork();
    if (gone == 0) ::_exit(0);
    ::waitpid(gone, nullptr, 0);
    const std::string mine = std::to_string(::getpid());
    const std::string path = (dir_ / "profile").string();
    ASSERT_TRUE(Storage::WriteFileAtomic(path, Bytes("kept")));
    auto touch = [&](const std::string& name) { std::ofstream(dir_ / name) << "half"; };
    // The names hold the writer's pid and then a number. Swept are files of a process that is
    // gone, of this very process, and of pid 1 when the file is old.
    const std::vector<std::string> stale = {"profile.tmp-" + std::to_string(gone) + "-0",
                                            "profile.tmp-" + mine + "-12", "profile.tmp-1-7"};
    for (const auto& name : stale) touch(name);
    // A save of a running process, and files that only look alike.
    const std::vector<std::string> kept = {"profile", "profile.tmp-1-8", "profile.tmp-x",
                                           "other.tmp-" + mine + "-0", "profile.tmp--1"};
    for (const auto& name : kept) touch(name);
    // pid 1 always runs; its old file is left from an earlier boot.
    const auto hoursAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
    // Set after the files are written, since writing renews the time. Of the two files of pid 1
    // only this one is aged, so 1-7 goes and 1-8 stays on age alone.
    fs::last_write_time(dir_ / "profile.tmp-1-7", hoursAgo);
    std::vector<std::string> removed = Storage::SweepTemporaryFiles(path);
    // Folder listings come in no fixed order, so both lists are sorted before they are compared.
    std::sort(removed.begin(), removed.end());
    std::vector<std::string> expected;
    for (const auto& name : stale) expected.push_back((dir_ / name).string());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(removed, expected);
    for (const auto& name : kept) EXPECT_TRUE(fs::exists(dir_ / name)) << name;
}

}  // namespace
}  // namespace engine
