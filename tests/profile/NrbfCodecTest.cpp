/*
 * Checks that profiles survive encoding and decoding, that harmless differences in names are
 * accepted, and that malformed bytes end in an NrbfError and no other exception. The input comes
 * from records encoded by UserDataWriter, from reference files that are patched, cut or corrupted,
 * and from streams assembled record by record. Decodes turns the outcome into a bool and a
 * message, so a test can check the reason for a rejection as well. The quick layout reader is
 * measured against the general one: it may decline a file, but whatever it accepts must read the
 * same.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <optional>
#include <random>

#include "game/profile/nrbf/NrbfByteReader.h"
#include "game/profile/nrbf/NrbfRecordReader.h"
#include "game/profile/nrbf/NrbfWriter.h"
#include "game/profile/nrbf/UserDataLayoutReader.h"
#include "game/profile/nrbf/UserDataReader.h"
#include "game/profile/nrbf/UserDataWriter.h"
#include "tests/profile/ProfileTestFiles.h"

namespace game {
namespace {

using nrbf::NrbfError;
using nrbf::UserDataReader;
using nrbf::UserDataWriter;
using Bytes = std::vector<std::uint8_t>;

// Every member away from its default, every frog and weapon owned.
UserData FullProfile() {
    UserData d;
    // A count is 3 plus the item's number, for example 4 for FrogMedal (1) and 11 for TotalMedal
    // (8), so values swapped between two items would break the equality.
    for (ItemID id : {ItemID::FrogMedal, ItemID::TotalMedal, ItemID::Win, ItemID::Lose,
                      ItemID::WinStreak, ItemID::PlayCount, ItemID::Music, ItemID::Sound})
        d.items.Set(id, 3 + ToInt(id));
    d.items.Set(ItemID::Vibrate, 0);
    for (ItemID id : ItemType::frogs()) d.items.Set(id, 1);
    for (ItemID id : ItemType::weapons()) d.items.Set(id, 1);
    d.items.Set(static_cast<ItemID>(4242), -7);  // a number this build does not know
    d.usingFrog = ItemID::Frog_Younghee;
    d.usingWeapon = ItemID::Devil_Sword;
    d.userName = "Ana \"the\" Frog\n\\ 蛙 🐸";
    d.countryCode = "pt";
    d.tutCompleted = true;
    d.rank = 60;
    d.globalRank = -1;
    d.progressItem = ItemID::None;
    d.joystickPos = false;
    d.theme = Theme::Snow;
    d.map = 3;
    d.winCountMap.Set(3, 12);
    d.winCountMap.Set(0, 5);
    // The keys go in as 3, 0, -1, which is not sorted order, and this value is the largest Int32.
    d.winCountMap.Set(-1, 2147483647);
    return d;
}

Bytes Reference(const char* name) {
    return testing::ReadBytes(testing::ReferenceFile(name));
}

// Decodes and reports the outcome; any exception other than NrbfError fails the test.
bool Decodes(const Bytes& bytes, std::string* message = nullptr) {
    try {
        UserDataReader::Read(bytes);
        return true;
    } catch (const NrbfError& e) {
        if (message) *message = e.what();
        return false;
    }
}

// Replaces the first occurrence of `from` by `to` (same length) in a copy of `bytes`.
Bytes Patched(Bytes bytes, std::string_view from, std::string_view to) {
    // The length must stay the same because strings in the stream carry a length prefix, and a
    // longer `to` could be copied past the end. A pattern that is not found fails the test but
    // leaves the bytes as they were.
    auto it = std::search(bytes.begin(), bytes.end(), from.begin(), from.end());
    EXPECT_NE(it, bytes.end()) << from;
    if (it != bytes.end()) std::copy(to.begin(), to.end(), it);
    return bytes;
}

TEST(NrbfCodecTest, RoundTripKeepsEveryMemberAndTheOrderOfPairs) {
    const UserData full = FullProfile();
    EXPECT_EQ(UserDataReader::Read(UserDataWriter::Write(full)), full);
    const UserData fresh;
    EXPECT_EQ(UserDataReader::Read(UserDataWriter::Write(fresh)), fresh);
}

TEST(NrbfCodecTest, MemberLookupIsByNameSoAnOldFileWithoutWinMapLoads) {
    // The member renamed to something this build does not know: it is skipped, and the
    // missing win map reads as empty.
    const UserData d =
        UserDataReader::Read(Patched(Reference("dotnet-sample.bin"), "winCountMap", "winCountMaq"));
    EXPECT_TRUE(d.winCountMap.empty());
    EXPECT_EQ(d.userName, "Ếch Xanh Vô Địch");
    EXPECT_EQ(d.items.size(), 11u);
}

TEST(NrbfCodecTest, AnyLibraryAndComparerNameIsAccepted) {
    // Both replacements are as long as the text they replace. The 11 items still load, so the
    // record is recognised without regard to the library that claims to define it.
    Bytes b = Reference("dotnet-sample.bin");
    b = Patched(b, "Assembly-CSharp, Version=0.0.0.0", "Other-Library00, Version=9.9.9.9");
    b = Patched(b, "EnumEqualityComparer", "SomeEqualityComparer");
    EXPECT_EQ(UserDataReader::Read(b).items.size(), 11u);
}

TEST(NrbfCodecTest, MissingOrMistypedMembersAreRejectedByName) {
    const struct {
        // The leading byte is the length prefix of the name, 4 for rank, which ties the match to a
        // whole name instead of a part of a longer one.
        const char* from;
        const char* to;
        const char* message;
    } cases[] = {
        {"\x04rank", "\x04rant", "member rank is missing"},
        {"UserData", "UserDatum", "no UserData record"},
        {"\x05items", "\x05itemz", "member items is missing"},
    };
    for (const auto& c : cases) {
        std::string message;
        Bytes b = Reference("dotnet-default.bin");
        // "UserData" -> "UserDatum" changes the length, so rename within the same length.
        if (std::string_view(c.to) == "UserDatum")
            b = Patched(b, "\x08UserData", "\x08UserDatx");
        else
            b = Patched(b, c.from, c.to);
        EXPECT_FALSE(Decodes(b, &message)) << c.from;
        EXPECT_NE(message.find(c.message), std::string::npos) << message;
    }
}

TEST(NrbfCodecTest, EveryTruncationIsRejected) {
    for (const char* name : {"dotnet-sample.bin", "dotnet-default.bin"}) {
        const Bytes full = Reference(name);
        // The longest prefix lacks just the last byte, so the reader has to insist on the closing
        // record even when the profile itself is complete.
        for (std::size_t n = 0; n < full.size(); ++n)
            EXPECT_FALSE(Decodes(Bytes(full.begin(), full.begin() + n))) << name << " at " << n;
    }
}

TEST(NrbfCodecTest, CorruptedBytesNeverEscapeAsAnythingButARejection) {
    const Bytes full = Reference("dotnet-sample.bin");
    std::mt19937 rng(1234);
    // Every byte set to a few telling values: lengths, counts and ids all get hit.
    for (std::size_t i = 0; i < full.size(); ++i)
        for (std::uint8_t v : {0x00, 0x80, 0xFF}) {
            Bytes b = full;
            b[i] = v;
            // The result is ignored on purpose: a changed byte, for instance inside the user name,
            // can still leave a readable file. The test fails here if something other than
            // NrbfError is thrown.
            Decodes(b);
        }
    // The seed is fixed, so a failing round comes back on the next run. Lengths run from 0 to 299,
    // and the header is copied in only where more than 17 bytes are there to hold it.
    for (int round = 0; round < 1000; ++round) {
        Bytes b(rng() % 300);
        for (auto& x : b) x = static_cast<std::uint8_t>(rng());
        if (round % 2 == 0 && b.size() > 17)  // a valid header, so the records get parsed
            std::copy(full.begin(), full.begin() + 17, b.begin());
        EXPECT_FALSE(Decodes(b));
    }
}

// The general reader's outcome: the record, or nothing when it rejects the bytes.
std::optional<UserData> ReadAnyLayout(const Bytes& bytes) {
    try {
        return UserDataReader::ReadAnyLayout(bytes);
    } catch (const NrbfError&) {
        return std::nullopt;
    }
}

TEST(NrbfCodecTest, TheQuickReaderTakesOurFilesAndTheRuntimesAndAgreesOnEveryDamagedOne) {
    UserData empty;
    // An empty name is stored as a lone zero length with no text after it.
    empty.userName.clear();
    const std::vector<Bytes> files = {UserDataWriter::Write(FullProfile()),
                                      UserDataWriter::Write(UserData{}),
                                      UserDataWriter::Write(empty), Reference("dotnet-sample.bin"),
                                      Reference("dotnet-default.bin")};
    for (const Bytes& file : files) {
        const std::optional<UserData> quick = nrbf::UserDataLayoutReader::TryRead(file);
        // The undamaged file must be accepted first; if the quick reader declined it, the
        // comparisons below could pass without comparing anything.
        ASSERT_TRUE(quick.has_value());
        EXPECT_EQ(quick, ReadAnyLayout(file));
        // Whatever the quick reader accepts of a damaged copy, the general reader reads
        // the same; what it declines the general reader decides on.
        for (std::size_t i = 0; i < file.size(); ++i)
            for (std::uint8_t delta : {0x01, 0x80, 0xFF}) {
                Bytes b = file;
                // The sum wraps at 256, so the three deltas move a byte one up, flip its top bit
                // and move it one down: 0x05 becomes 0x06, 0x85 and 0x04. The byte is therefore
                // different in each copy.
                b[i] = static_cast<std::uint8_t>(b[i] + delta);
                const std::optional<UserData> q = nrbf::UserDataLayoutReader::TryRead(b);
                // Declining is always allowed, so there is nothing to compare without a value.
                if (q) {
                    EXPECT_EQ(q, ReadAnyLayout(b)) << "byte " << i << " +" << int(delta);
                }
            }
    }
}

TEST(NrbfCodecTest, TheQuickReaderLeavesInvalidTextToTheGeneralOne) {
    UserData d = FullProfile();
    d.userName = "abc";
    Bytes b = UserDataWriter::Write(d);
    // The literals are split because a hex escape takes in as many hex digits as follow, and the
    // letter c would become part of it. 0xFF cannot occur in valid UTF-8.
    b = Patched(b, "abc",
                "a\xFF"
                "c");
    EXPECT_FALSE(nrbf::UserDataLayoutReader::TryRead(b).has_value());
    // The one bad byte turns into the three bytes of U+FFFD, so the name grows from 3 bytes to 5
    // while the rest of it is kept.
    EXPECT_EQ(UserDataReader::Read(b).userName,
              "a\xEF\xBF\xBD"
              "c");
}

// A stream header for root 1, then the given records.
Bytes Stream(const std::function<void(nrbf::NrbfWriter&)>& body) {
    // The closing 0x0B is not written here; tests that need it append it themselves.
    nrbf::NrbfWriter w;
    w.Header(1);
    body(w);
    return w.Take();
}

// Writes the least significant byte first, as the stream format stores integers: 258 becomes 02 01
// 00 00. The cast to unsigned keeps the shift free of sign bits.
void RawInt32(Bytes& b, std::int32_t v) {
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
}

TEST(NrbfCodecTest, HugeDeclaredSizesAreRejectedBeforeAnyAllocation) {
    const struct {
        // This text must appear in the error message, which proves that the intended check
        // rejected the case and not some later one.
        const char* name;
        // A case starts with the record type and a four-byte object id of 1. String lengths come
        // in 7-bit groups, lowest first, with the top bit meaning that more follow: FF FF FF FF 07
        // is 28 one bits plus 7 << 28, or 2147483647. The rank-3 case has three lengths of 256,
        // which multiply to 16777216 elements.
        std::vector<std::uint8_t> records;
    } cases[] = {
        // string of 2^31-1 bytes
        {"needs 2147483647 bytes", {0x06, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0x07}},
        // string length of more than five 7-bit groups
        {"string length", {0x06, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x01}},
        // class with 2^31-1 members
        {"member names", {0x02, 1, 0, 0, 0, 1, 'A', 0xFF, 0xFF, 0xFF, 0x7F}},
        // primitive array of 2^31-1 Int32
        {"array elements", {0x0F, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 8}},
        // object array of 2^31-1 elements filled by one null run
        {"values", {0x10, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0x0E, 0xFF, 0xFF, 0xFF, 0x7F}},
        // rank-3 array whose lengths multiply past the limit
        {"too large", {0x07, 1, 0, 0, 0, 2, 3, 0, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 2}},
        // null run longer than the array
        {"past the end", {0x10, 1, 0, 0, 0, 2, 0, 0, 0, 0x0D, 3}},
        {"negative", {0x10, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF}},
    };
    for (const auto& c : cases) {
        Bytes b = Stream([](nrbf::NrbfWriter&) {});
        b.insert(b.end(), c.records.begin(), c.records.end());
        b.push_back(0x0B);
        std::string message;
        EXPECT_FALSE(Decodes(b, &message)) << c.name;
        EXPECT_NE(message.find(c.name), std::string::npos) << c.name << ": " << message;
    }
}

TEST(NrbfCodecTest, DeepNestingIsRejected) {
    // Each object holds the next one inline: far deeper than any profile.
    Bytes b = Stream([](nrbf::NrbfWriter&) {});
    for (int i = 1; i <= 5000; ++i) {
        b.push_back(0x02);  // class with untyped members
        RawInt32(b, i);
        // Class N with one member x, whose value is the next object in the stream. At 13 bytes a
        // level, 65000 bytes are enough for 5000 levels.
        b.insert(b.end(), {1, 'N', 1, 0, 0, 0, 1, 'x'});
    }
    std::string message;
    EXPECT_FALSE(Decodes(b, &message));
    // The objects are never completed, so the data would run out as well; the message shows that
    // the depth limit stopped the reader first.
    EXPECT_NE(message.find("nested too deeply"), std::string::npos) << message;
}

TEST(NrbfCodecTest, ReferenceCyclesAndDanglingReferencesAreRejected) {
    using M = nrbf::NrbfWriter::Member;
    // The links are well-formed records that lead to the wrong object or to none. The reader has
    // to check what it arrives at, since following a link blindly could go round a cycle forever.
    const struct {
        const char* name;
        std::function<void(nrbf::NrbfWriter&)> body;
        const char* message;
    } cases[] = {
        {"items is the record itself",
         [](nrbf::NrbfWriter& w) {
             w.Library(2, "L");
             w.ClassWithMembersAndTypes(1, "UserData", {M::SystemClass("items", "D")}, 2);
             w.Reference(1);
         },
         "not a dictionary"},
        {"pair array holds itself",
         [](nrbf::NrbfWriter& w) {
             w.Library(2, "L");
             w.ClassWithMembersAndTypes(1, "UserData", {M::SystemClass("items", "D")}, 2);
             // Object 3 is defined further down, so a reference cannot always be resolved at the
             // moment it is read.
             w.Reference(3);
             w.SystemClassWithMembersAndTypes(
                 3, "D", {M::Int32("HashSize"), M::SystemClass("KeyValuePairs", "P[]")});
             w.Int32(3);
             w.Reference(4);
             w.SystemClassArray(4, 1, "P");
             // The array's single element is the array itself; the reader stops because an array
             // stands where a pair is expected.
             w.Reference(4);
         },
         "not a key/value pair"},
        {"pair whose key is the pair",
         [](nrbf::NrbfWriter& w) {
             w.Library(2, "L");
             w.ClassWithMembersAndTypes(1, "UserData", {M::SystemClass("items", "D")}, 2);
             w.Reference(3);
             w.SystemClassWithMembersAndTypes(
                 3, "D", {M::Int32("HashSize"), M::SystemClass("KeyValuePairs", "P[]")});
             w.Int32(3);
             w.Reference(4);
             w.SystemClassArray(4, 1, "P");
             w.SystemClassWithMembersAndTypes(-5, "P",
                                              {M::SystemClass("key", "P"), M::Int32("value")});
             // The key refers back to the pair that is still being read, so it names a pair where
             // an enumeration value belongs.
             w.Reference(-5);
             w.Int32(1);
         },
         "not an enumeration value"},
        {"dangling reference",
         [](nrbf::NrbfWriter& w) {
             w.Library(2, "L");
             w.ClassWithMembersAndTypes(1, "UserData", {M::SystemClass("items", "D")}, 2);
             w.Reference(77);
         },
         "missing object 77"},
        {"object defined twice",
         [](nrbf::NrbfWriter& w) {
             // Both strings claim id 1, which would leave a reference to 1 ambiguous.
             w.String(1, "a");
             w.String(1, "b");
         },
         "defined twice"},
        {"class of unknown metadata", [](nrbf::NrbfWriter& w) { w.ClassWithId(1, 9); }, "unknown"},
    };
    for (const auto& c : cases) {
        Bytes b = Stream(c.body);
        b.push_back(0x0B);
        std::string message;
        EXPECT_FALSE(Decodes(b, &message)) << c.name;
        EXPECT_NE(message.find(c.message), std::string::npos) << c.name << ": " << message;
    }
}

TEST(NrbfCodecTest, DuplicateKeysAreRejected) {
    Bytes b = Reference("dotnet-sample.bin");
    // The pair for FrogMedal (1) gets the key of TotalMedal's pair (8) ... 1, 37 then 8, 52:
    // turn the first key into 8.
    const Bytes from = {0xF0, 0xFF, 0xFF, 0xFF, 0xFC, 0xFF, 0xFF, 0xFF, 0x01, 0, 0, 0};
    auto it = std::search(b.begin(), b.end(), from.begin(), from.end());
    ASSERT_NE(it, b.end());
    // Two Int32 values, -16 and -4, come before the key in the pattern, so offset 8 is the key's
    // low byte and the key changes from 1 to 8.
    it[8] = 0x08;
    std::string message;
    EXPECT_FALSE(Decodes(b, &message));
    EXPECT_NE(message.find("twice"), std::string::npos) << message;
}

TEST(NrbfCodecTest, InvalidUtf8BecomesReplacementCharacters) {
    EXPECT_EQ(nrbf::SanitizeUtf8("ok \xC3\xA9"), "ok \xC3\xA9");
    EXPECT_EQ(nrbf::SanitizeUtf8("a\xFF"
                                 "b"),
              "a\xEF\xBF\xBD"
              "b");
    // A sequence cut short gets one replacement character for each of its bytes, not one for the
    // whole.
    EXPECT_EQ(nrbf::SanitizeUtf8("\xE2\x82"), "\xEF\xBF\xBD\xEF\xBF\xBD");
    // These three bytes would decode to U+D800, a surrogate, which UTF-8 does not allow.
    EXPECT_EQ(nrbf::SanitizeUtf8("\xED\xA0\x80"), "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD");
}

}  // namespace
}  // namespace game
