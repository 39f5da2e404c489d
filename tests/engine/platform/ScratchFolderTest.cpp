#include "engine/platform/ScratchFolder.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

// Each test gets its own temporary folder, so no sweep touches another program's runs.
class ScratchFolderTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/pb-scratch-XXXXXX";
        root_ = ::mkdtemp(pattern);
        if (const char* old = std::getenv("TMPDIR")) oldTmp_ = old;
        ::setenv("TMPDIR", root_.c_str(), 1);
    }
    void TearDown() override {
        if (oldTmp_.empty())
            ::unsetenv("TMPDIR");
        else
            ::setenv("TMPDIR", oldTmp_.c_str(), 1);
        fs::remove_all(root_);
    }
    std::size_t Folders() const {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(root_), {}));
    }

    // A child process that makes a scratch folder with a file in it, tells its path and
    // then ends by `end`; returns the path and how the child ended.
    std::pair<std::string, int> ChildThatEnds(void (*end)()) {
        int pipeFds[2];
        EXPECT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        if (child == 0) {
            ::close(pipeFds[0]);
            auto folder = ScratchFolder::Make("sim");
            if (!folder) ::_exit(90);
            std::ofstream(folder->path() + "/UserDataPath") << "profile";
            fs::create_directory(folder->path() + "/nested");
            std::ofstream(folder->path() + "/nested/more") << "x";
            const std::string path = folder->path() + "\n";
            if (::write(pipeFds[1], path.data(), path.size()) < 0) ::_exit(91);
            end();
            ::_exit(92);
        }
        ::close(pipeFds[1]);
        std::string path;
        char c;
        while (::read(pipeFds[0], &c, 1) == 1 && c != '\n') path += c;
        ::close(pipeFds[0]);
        int status = 0;
        ::waitpid(child, &status, 0);
        return {path, status};
    }

    fs::path root_;
    std::string oldTmp_;
};

TEST_F(ScratchFolderTest, IsMadeInTheTemporaryFolderAndRemovedWithItsContent) {
    std::string path;
    {
        auto a = ScratchFolder::Make("sim");
        auto b = ScratchFolder::Make("sim");
        ASSERT_TRUE(a && b);
        EXPECT_NE(a->path(), b->path());
        EXPECT_EQ(fs::path(a->path()).parent_path(), root_);
        path = a->path();
        std::ofstream(path + "/UserDataPath") << "profile";
        // A folder in use is never taken for abandoned.
        EXPECT_TRUE(ScratchFolder::SweepAbandoned().empty());
    }
    EXPECT_FALSE(fs::exists(path));
    EXPECT_EQ(Folders(), 0u);
}

TEST_F(ScratchFolderTest, IsRemovedWhenTheRunIsStoppedByASignalOrAborts) {
    const struct {
        const char* name;
        void (*end)();
        int signal;
    } cases[] = {
        {"interrupt", [] { ::raise(SIGINT); }, SIGINT},
        {"terminate", [] { ::raise(SIGTERM); }, SIGTERM},
        {"hang-up", [] { ::raise(SIGHUP); }, SIGHUP},
        {"abort", [] { std::abort(); }, SIGABRT},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [path, status] = ChildThatEnds(c.end);
        ASSERT_FALSE(path.empty());
        // The process still ends by its signal, as it would have without the clean-up.
        EXPECT_EQ(WIFSIGNALED(status) ? WTERMSIG(status) : -1, c.signal);
        EXPECT_FALSE(fs::exists(path));
    }
}

TEST_F(ScratchFolderTest, FolderOfACrashedRunIsSweptByTheNextRun) {
    // _exit skips every clean-up, as a crash does.
    const auto [crashed, status] = ChildThatEnds([] { ::_exit(0); });
    ASSERT_TRUE(fs::exists(crashed));
    // An unmarked folder of an older build is left until it is a day old.
    const fs::path young = root_ / "pondbrawl-sim-AbCdEf";
    const fs::path old = root_ / "pondbrawl-bench-GhIjKl";
    const fs::path other = root_ / "pondbrawl-notes";
    for (const auto& p : {young, old, other}) fs::create_directory(p);
    fs::last_write_time(old, fs::file_time_type::clock::now() - std::chrono::hours(30));
    fs::last_write_time(other, fs::file_time_type::clock::now() - std::chrono::hours(30));
    auto next = ScratchFolder::Make("sim");
    ASSERT_TRUE(next);
    EXPECT_FALSE(fs::exists(crashed));
    EXPECT_FALSE(fs::exists(old));
    EXPECT_TRUE(fs::exists(young));
    EXPECT_TRUE(fs::exists(other));
    EXPECT_TRUE(fs::exists(next->path()));
}

}  // namespace
}  // namespace engine
