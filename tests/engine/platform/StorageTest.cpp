#include "engine/platform/Storage.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

namespace engine {
namespace {

namespace fs = std::filesystem;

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
    const char* name_;
    std::optional<std::string> old_;
};

class StorageTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/pb-storage-XXXXXX";
        dir_ = ::mkdtemp(pattern);
    }
    void TearDown() override {
        Storage::SetDataDirOverride("");
        fs::remove_all(dir_);
    }
    std::vector<std::uint8_t> Bytes(std::string_view s) { return {s.begin(), s.end()}; }
    std::size_t FilesIn(const fs::path& folder) {
        return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), {}));
    }

    fs::path dir_;
};

TEST_F(StorageTest, DataDirFollowsOverrideThenEnvironmentThenXdgThenHome) {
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
    EXPECT_EQ(*Storage::ReadFile(path).bytes, Bytes("old"));
}

TEST_F(StorageTest, ReadOfMissingFileSaysMissing) {
    const auto read = Storage::ReadFile((dir_ / "nothing").string());
    EXPECT_FALSE(read.bytes);
    EXPECT_TRUE(read.missing);
    EXPECT_FALSE(read.error.empty());
}

TEST_F(StorageTest, ReadRefusesFilesPastTheLimit) {
    const std::string path = (dir_ / "big").string();
    ASSERT_TRUE(Storage::WriteFileAtomic(path, std::vector<std::uint8_t>(100000, 7)));
    EXPECT_TRUE(Storage::ReadFile(path, 100000).bytes);
    const auto read = Storage::ReadFile(path, 99999);
    EXPECT_FALSE(read.bytes);
    EXPECT_FALSE(read.missing);
    EXPECT_NE(read.error.find("larger than"), std::string::npos) << read.error;
}

TEST_F(StorageTest, DeleteAcceptsMissingFile) {
    const std::string path = (dir_ / "profile").string();
    ASSERT_TRUE(Storage::WriteFileAtomic(path, Bytes("x")));
    EXPECT_TRUE(Storage::DeleteFile(path));
    EXPECT_FALSE(Storage::Exists(path));
    EXPECT_TRUE(Storage::DeleteFile(path));
}

TEST_F(StorageTest, MoveAsideKeepsContentUnderANewNameEachTime) {
    const std::string path = (dir_ / "profile").string();
    ASSERT_TRUE(Storage::WriteFileAtomic(path, Bytes("first")));
    const auto first = Storage::MoveAside(path, "damaged");
    ASSERT_TRUE(first);
    EXPECT_FALSE(Storage::Exists(path));
    EXPECT_EQ(first->rfind(path + ".damaged-", 0), 0u) << *first;
    ASSERT_TRUE(Storage::WriteFileAtomic(path, Bytes("second")));
    const auto second = Storage::MoveAside(path, "damaged");
    ASSERT_TRUE(second);
    EXPECT_NE(*first, *second);
    EXPECT_EQ(*Storage::ReadFile(*first).bytes, Bytes("first"));
    EXPECT_EQ(*Storage::ReadFile(*second).bytes, Bytes("second"));
    EXPECT_FALSE(Storage::MoveAside(path, "damaged"));
}

}  // namespace
}  // namespace engine
