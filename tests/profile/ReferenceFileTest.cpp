/*
 * Checks the profile's binary reader and writer against stored reference files. One test decodes a
 * sample's .bin and compares its JSON dump with the .json beside it; the other decodes the .bin,
 * encodes the result again and wants the same bytes back. The last test pins the table size the
 * writer picks for a given count.
 */
#include <gtest/gtest.h>

#include "game/profile/nrbf/UserDataReader.h"
#include "game/profile/nrbf/UserDataWriter.h"
#include "tests/profile/ProfileTestFiles.h"

namespace game {
namespace {

using testing::ReadBytes;
using testing::ReadText;
using testing::ReferenceFile;

class ReferenceFileTest : public ::testing::TestWithParam<const char*> {};

TEST_P(ReferenceFileTest, ReadsTheValuesTheDotNetRuntimeReadBack) {
    const std::string name = GetParam();
    const UserData data = nrbf::UserDataReader::Read(ReadBytes(ReferenceFile(name + ".bin")));
    // This compares exact text, so key order and spacing matter; only line breaks at the end of
    // the file are dropped by ReadText.
    EXPECT_EQ(data.ToJson().dump(), ReadText(ReferenceFile(name + ".json")));
}

TEST_P(ReferenceFileTest, WritesTheSameBytesTheDotNetRuntimeWrote) {
    const std::string name = GetParam();
    const std::vector<std::uint8_t> original = ReadBytes(ReferenceFile(name + ".bin"));
    const UserData data = nrbf::UserDataReader::Read(original);
    EXPECT_EQ(nrbf::UserDataWriter::Write(data), original);
}

// A name added here runs through both tests, so it needs a .bin and a .json file.
INSTANTIATE_TEST_SUITE_P(DotNet, ReferenceFileTest,
                         ::testing::Values("dotnet-default", "dotnet-sample"));

// Sizes move in steps: a count of 3 still fits size 3, while 4 jumps to 7.
TEST(HashSizeTest, FollowsTheDotNetGrowth) {
    EXPECT_EQ(nrbf::UserDataWriter::HashSizeFor(0), 0);
    EXPECT_EQ(nrbf::UserDataWriter::HashSizeFor(1), 3);
    EXPECT_EQ(nrbf::UserDataWriter::HashSizeFor(3), 3);
    EXPECT_EQ(nrbf::UserDataWriter::HashSizeFor(4), 7);
    EXPECT_EQ(nrbf::UserDataWriter::HashSizeFor(11), 17);
    EXPECT_EQ(nrbf::UserDataWriter::HashSizeFor(18), 37);
    EXPECT_EQ(nrbf::UserDataWriter::HashSizeFor(60), 89);
}

}  // namespace
}  // namespace game
