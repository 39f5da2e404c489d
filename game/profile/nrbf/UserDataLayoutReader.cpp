#include "game/profile/nrbf/UserDataLayoutReader.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "game/profile/nrbf/NrbfByteReader.h"
#include "game/profile/nrbf/UserDataWriter.h"

namespace game::nrbf {
namespace {

// Record and member type codes of the format that the layout uses.
enum : std::uint8_t {
    kSystemClassWithMembersAndTypes = 4,
    kClassWithMembersAndTypes = 5,
    kClassWithId = 1,
    kObjectString = 6,
    kBinaryArray = 7,
    kReference = 9,
    kMessageEnd = 11,
    kLibrary = 12,
    kPrimitiveMember = 0,
    kSystemClassMember = 3,
    kClassMember = 4,
    kPrimitiveArrayMember = 7,
};

// Walks the records in the order the writer puts them. It trusts the shape only as far
// as reading safely needs: every read is bounds-checked (NrbfError), and the final
// comparison with the re-encoded bytes decides whether the shape was really that one.
class LayoutScan {
  public:
    explicit LayoutScan(std::span<const std::uint8_t> bytes) : in_(bytes) {}

    UserData Scan() {
        UserData d;
        for (int i = 0; i < 17; ++i) in_.ReadByte();  // stream header
        Expect(kLibrary);
        in_.ReadInt32();
        in_.ReadLengthPrefixedBytes();
        if (ClassHeader(Byte()) != 13) Abandon();
        Reference();  // items
        d.usingFrog = ItemId();
        d.usingWeapon = ItemId();
        d.userName = Text();
        d.countryCode = Text();
        d.tutCompleted = Byte() != 0;
        d.rank = in_.ReadInt32();
        d.globalRank = in_.ReadInt32();
        d.progressItem = ItemId();
        d.joystickPos = Byte() != 0;
        if (ClassHeader(Byte()) != 1) Abandon();  // the boxed theme
        d.theme = static_cast<Theme>(in_.ReadInt32());
        d.map = in_.ReadInt32();
        Reference();  // winCountMap
        const bool itemPairs = Dictionary();
        const bool winPairs = Dictionary();
        ClassHeader(Byte());  // items comparer
        if (itemPairs) {
            const std::int32_t count = PairArray();
            for (std::int32_t i = 0; i < count; ++i) {
                ClassHeader(Byte());
                const ItemID key = ItemId();
                Pair(d.items, key, in_.ReadInt32());
            }
        }
        ClassHeader(Byte());  // win map comparer
        if (winPairs) {
            const std::int32_t count = PairArray();
            for (std::int32_t i = 0; i < count; ++i) {
                ClassHeader(Byte());
                const std::int32_t key = in_.ReadInt32();
                Pair(d.winCountMap, key, in_.ReadInt32());
            }
        }
        Expect(kMessageEnd);
        return d;
    }

    std::size_t Offset() const { return in_.Offset(); }

  private:
    [[noreturn]] void Abandon() const { in_.Fail("not the layout the writer uses"); }
    std::uint8_t Byte() { return in_.ReadByte(); }
    void Expect(std::uint8_t b) {
        if (Byte() != b) Abandon();
    }
    void Reference() {
        Expect(kReference);
        in_.ReadInt32();
    }

    // The rest of a class record after its type byte, up to its first member value; the
    // number of members.
    std::int32_t ClassHeader(std::uint8_t type) {
        in_.ReadInt32();  // object id
        if (type == kClassWithId) {
            in_.ReadInt32();
            return -1;
        }
        if (type != kClassWithMembersAndTypes && type != kSystemClassWithMembersAndTypes) Abandon();
        in_.ReadLengthPrefixedBytes();
        const std::int32_t count = in_.ReadInt32();
        if (count < 0 || count > 16) Abandon();
        std::uint8_t kinds[16];
        for (std::int32_t i = 0; i < count; ++i) in_.ReadLengthPrefixedBytes();
        for (std::int32_t i = 0; i < count; ++i) kinds[i] = Byte();
        for (std::int32_t i = 0; i < count; ++i) {
            if (kinds[i] == kPrimitiveMember || kinds[i] == kPrimitiveArrayMember) Byte();
            if (kinds[i] == kSystemClassMember || kinds[i] == kClassMember)
                in_.ReadLengthPrefixedBytes();
            if (kinds[i] == kClassMember) in_.ReadInt32();
        }
        if (type == kClassWithMembersAndTypes) in_.ReadInt32();  // library
        return count;
    }

    // A boxed ItemID: its class record (the first time) or a reference to that class.
    ItemID ItemId() {
        ClassHeader(Byte());
        return static_cast<ItemID>(in_.ReadInt32());
    }

    std::string Text() {
        const std::uint8_t type = Byte();
        in_.ReadInt32();
        if (type == kReference) return {};  // the one empty string, shared
        if (type != kObjectString) Abandon();
        return SanitizeUtf8(in_.ReadLengthPrefixedBytes());
    }

    // A dictionary record; whether it has a pair array.
    bool Dictionary() {
        const std::int32_t members = ClassHeader(Byte());
        in_.ReadInt32();  // version
        Reference();      // comparer
        in_.ReadInt32();  // bucket count
        if (members == 4) Reference();
        return members == 4;
    }

    // The array record of a dictionary's pairs; its length.
    std::int32_t PairArray() {
        Expect(kBinaryArray);
        in_.ReadInt32();  // id
        Byte();           // single-dimensional
        in_.ReadInt32();  // rank
        const std::int32_t length = in_.ReadInt32();
        Byte();  // element kind
        in_.ReadLengthPrefixedBytes();
        return length;
    }

    // A key seen twice is a damaged file; the general reader says so.
    template <class K>
    void Pair(OrderedMap<K, std::int32_t>& map, K key, std::int32_t value) {
        if (!map.Insert(key, value)) Abandon();
    }

    NrbfByteReader in_;
};

}  // namespace

std::optional<UserData> UserDataLayoutReader::TryRead(std::span<const std::uint8_t> bytes) {
    UserData d;
    std::size_t used = 0;
    try {
        LayoutScan scan(bytes);
        d = scan.Scan();
        used = scan.Offset();
    } catch (const NrbfError&) {
        return std::nullopt;
    }
    // The same bytes from the writer prove that every id, name, type and count was the
    // writer's own, so the record read is the one the file holds.
    thread_local std::vector<std::uint8_t> again;
    UserDataWriter::WriteInto(d, again);
    if (again.size() != used || std::memcmp(again.data(), bytes.data(), used) != 0)
        return std::nullopt;
    return d;
}

}  // namespace game::nrbf
