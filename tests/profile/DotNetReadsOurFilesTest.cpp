// Files our writer produces, read by the .NET runtime's own BinaryFormatter (Mono's) and
// written back by it. Skipped where mcs or mono is not installed.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>

#include "game/profile/nrbf/UserDataWriter.h"
#include "tests/profile/ProfileTestFiles.h"
#include "tests/profile/ShellCommand.h"

namespace game {
namespace {

namespace fs = std::filesystem;

using testing::HasTool;
using testing::RunShellCommand;

// Compiles the C# checker once for the suite and runs it for each record. The static members carry
// the outcome to SetUp: an empty dir_ means the tools are absent and skips the test, while a false
// compiled_ fails it with the compiler's log.
class DotNetReadsOurFilesTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        if (!HasTool("mcs") || !HasTool("mono")) return;
        // mkdtemp replaces the X's in place, so the pattern must be a writable array and not a
        // string literal.
        char pattern[] = "/tmp/pb-dotnet-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        const std::string source = std::string(PB_SOURCE_DIR) + "/tests/profile/ProfileChecker.cs";
        int status = 0;
        // The output file's name becomes the assembly's name, which BinaryFormatter writes into
        // the stream. With another name the runtime's bytes could not equal ours.
        const std::string log =
            RunShellCommand("mcs -nologo -out:" + (dir_ / "Assembly-CSharp.exe").string() + " '" +
                                source + "' 2>&1",
                            &status);
        compiled_ = status == 0;
        if (!compiled_) compileLog_ = log;
    }
    static void TearDownTestSuite() {
        if (!dir_.empty()) fs::remove_all(dir_);
    }
    void SetUp() override {
        if (dir_.empty()) GTEST_SKIP() << "mcs or mono is not installed";
        ASSERT_TRUE(compiled_) << compileLog_;
    }

    // What the runtime read from our bytes, and the bytes it writes for that record.
    nlohmann::json ReadBack(const std::vector<std::uint8_t>& bytes,
                            std::vector<std::uint8_t>* rewritten) {
        const fs::path in = dir_ / "in.bin";
        const fs::path out = dir_ / "out.bin";
        testing::WriteBytes(in, bytes);
        int status = 0;
        const std::string json =
            RunShellCommand("mono " + (dir_ / "Assembly-CSharp.exe").string() + " " + in.string() +
                                " " + out.string() + " 2>&1",
                            &status);
        EXPECT_EQ(status, 0) << json;
        *rewritten = testing::ReadBytes(out);
        // With exceptions off, output that is not JSON comes back as a discarded value, so the
        // test goes on to its comparison instead of ending in a parse error.
        return nlohmann::json::parse(json, nullptr, false);
    }

    static inline fs::path dir_;
    static inline bool compiled_ = false;
    static inline std::string compileLog_;
};

UserData EveryMemberSet() {
    UserData d;
    d.items.Set(ItemID::FrogMedal, 120);
    d.items.Set(ItemID::TotalMedal, 873);
    for (ItemID id : ItemType::frogs()) d.items.Set(id, 1);
    for (ItemID id : ItemType::weapons()) d.items.Set(id, 1);
    d.items.Set(ItemID::Vibrate, 0);
    d.items.Set(static_cast<ItemID>(4242), -7);
    d.usingFrog = ItemID::Frog_Younghee;
    d.usingWeapon = ItemID::Angle_Axe;
    // Quotes, tab and backslash exercise the JSON escaping; the emoji takes four bytes in UTF-8
    // but two UTF-16 units in a .NET string.
    d.userName = "Ana \"the\" Frog\t\\ 蛙 🐸";
    d.countryCode = "pt";
    d.tutCompleted = true;
    d.rank = 60;
    d.globalRank = 7;
    d.progressItem = ItemID::None;
    d.joystickPos = false;
    d.theme = Theme::Snow;
    d.map = 3;
    // Key 3 goes in before key 0, so a side that sorted the pairs would show up in the byte
    // comparison.
    d.winCountMap.Set(3, 12);
    d.winCountMap.Set(0, 5);
    return d;
}

TEST_F(DotNetReadsOurFilesTest, RuntimeReadsEveryValueAndWritesTheSameLayoutBack) {
    UserData oneItem;
    oneItem.items.Set(ItemID::Frog_Blue, 1);
    oneItem.userName = "";
    for (const UserData& d : {UserData{}, oneItem, EveryMemberSet()}) {
        const std::vector<std::uint8_t> ours = nrbf::UserDataWriter::Write(d);
        std::vector<std::uint8_t> theirs;
        const nlohmann::json read = ReadBack(ours, &theirs);
        // Dumping and parsing again takes our JSON through text, just as the checker's output
        // came, before the two are compared.
        EXPECT_EQ(read, nlohmann::json::parse(d.ToJson().dump()));
        EXPECT_EQ(theirs, ours) << "the runtime lays the same record out differently";
    }
}

}  // namespace
}  // namespace game
