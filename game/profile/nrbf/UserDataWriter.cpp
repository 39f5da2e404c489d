/*
 * Encodes a UserData as the stream the .NET serializer would produce, down to ids, type names and
 * hash sizes. Static tables hold the type and member descriptions, and Layout walks the record
 * once, drawing ids from a counter as it writes. Dictionaries are referred to from the root and
 * written after it, and their comparers and pair arrays come later still. UserDataLayoutReader
 * re-encodes through this code and compares bytes, so a change in the output makes its quick path
 * refuse files written before.
 */
#include "game/profile/nrbf/UserDataWriter.h"

#include <string>

#include "game/profile/nrbf/NrbfWriter.h"

namespace game::nrbf {
namespace {

// The strings and tables below are built from one another at start-up, in the order they stand in
// this file, so a definition must stay below those it uses.
const std::string kGameLibrary =
    "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
const std::string kCoreLibrary =
    "mscorlib, Version=4.0.0.0, Culture=neutral, PublicKeyToken=b77a5c561934e089";
const std::string kItemIdType = "ItemID, " + kGameLibrary;
const std::string kInt32Type = "System.Int32, " + kCoreLibrary;

// Builds the runtime's name for a closed generic type, where the digit after the backtick is the
// number of type arguments. Each argument has its own brackets because an assembly-qualified name
// contains commas itself.
std::string Generic(const std::string& name, const std::string& a) {
    return "System.Collections.Generic." + name + "`1[[" + a + "]]";
}
std::string Generic(const std::string& name, const std::string& a, const std::string& b) {
    return "System.Collections.Generic." + name + "`2[[" + a + "],[" + b + "]]";
}

using M = NrbfWriter::Member;

// The types of one of the two maps, and the members of its dictionary record with and
// without pairs.
struct MapTypes {
    // The parameters are moved from, so the later initialisers use the fields `comparer` and
    // `pair`. That works because fields initialise in declaration order; moving `emptyMembers`
    // above them would read strings not yet constructed.
    MapTypes(std::string dictionaryType, std::string comparerType, std::string pairType)
        : dictionary(std::move(dictionaryType)),
          comparer(std::move(comparerType)),
          pair(std::move(pairType)),
          emptyMembers{M::Int32("Version"), M::SystemClass("Comparer", comparer),
                       M::Int32("HashSize")},
          members(emptyMembers) {
        members.push_back(M::SystemClass("KeyValuePairs", pair + "[]"));
    }

    std::string dictionary;
    std::string comparer;
    std::string pair;
    std::vector<M> emptyMembers;
    std::vector<M> members;
};

const MapTypes kItemsTypes{Generic("Dictionary", kItemIdType, kInt32Type),
                           Generic("EnumEqualityComparer", kItemIdType),
                           Generic("KeyValuePair", kItemIdType, kInt32Type)};
const MapTypes kWinTypes{Generic("Dictionary", kInt32Type, kInt32Type),
                         Generic("GenericEqualityComparer", kInt32Type),
                         Generic("KeyValuePair", kInt32Type, kInt32Type)};

// The game's library is always the second object of the stream.
constexpr std::int32_t kLibraryId = 2;
// The order here must match the order in which Layout::Write emits the values, since the stream
// ties a value to its member by position alone. LayoutScan expects the same sequence and a count
// of 13, so a new member means changing all three.
const std::vector<M> kUserDataMembers = {M::SystemClass("items", kItemsTypes.dictionary),
                                         M::Class("usingFrog", "ItemID", kLibraryId),
                                         M::Class("usingWeapon", "ItemID", kLibraryId),
                                         M::String("userName"),
                                         M::String("countryCode"),
                                         M::Boolean("tutCompleted"),
                                         M::Int32("rank"),
                                         M::Int32("globalRank"),
                                         M::Class("progressItem", "ItemID", kLibraryId),
                                         M::Boolean("joystickPos"),
                                         M::Class("theme", "Theme", kLibraryId),
                                         M::Int32("map"),
                                         M::SystemClass("winCountMap", kWinTypes.dictionary)};
// ItemID and Theme share this list, as both are boxed with a single integer member.
const std::vector<M> kEnumMembers = {M::Int32("value__")};
const std::vector<M> kItemPairMembers = {M::Class("key", "ItemID", kLibraryId), M::Int32("value")};
const std::vector<M> kWinPairMembers = {M::Int32("key"), M::Int32("value")};

// Ids follow the .NET serializer: one counter for objects and libraries, value types
// (boxed enumerations, key/value pairs) get the counter negated.
class Layout {
  public:
    // The buffer is moved in so that its capacity can be reused; NrbfWriter clears the old
    // contents.
    explicit Layout(std::vector<std::uint8_t> buffer) : w_(std::move(buffer)) {}

    // With both maps filled and a country code set, the ids run: root 1, library 2, items 3,
    // usingFrog -4, usingWeapon -5, userName 6, countryCode 7, progressItem -8, theme -9,
    // winCountMap 10, items comparer 11 and pairs 12, win comparer 13 and pairs 14, then the first
    // item pair -15 with its key -16. Moving any call that takes an id renumbers everything after
    // it.
    std::vector<std::uint8_t> Write(const UserData& d) {
        // Fixed records of about 1.4 kB, then some 25 bytes a pair.
        w_.Reserve(1536 + 32 * (d.items.size() + d.winCountMap.size()) + d.userName.size() +
                   d.countryCode.size());
        const std::int32_t root = Next();
        // Must be the second id taken, because the static member tables already name the library
        // by kLibraryId.
        const std::int32_t library = Next();
        w_.Header(root);
        w_.Library(library, kGameLibrary);
        // Set before the first ItemId call, which writes the library id into the ItemID class
        // record.
        libraryId_ = library;
        w_.ClassWithMembersAndTypes(root, "UserData", kUserDataMembers, library);
        // Takes an id for an object not yet written; WriteDictionary later writes the dictionary
        // under this same id.
        const std::int32_t items = Reference();
        ItemId(d.usingFrog);
        ItemId(d.usingWeapon);
        const std::int32_t userName = Next();
        w_.String(userName, d.userName);
        // The runtime holds every empty string as one object and refers back to it.
        if (d.countryCode.empty() && d.userName.empty())
            w_.Reference(userName);
        else
            w_.String(Next(), d.countryCode);
        w_.Boolean(d.tutCompleted);
        w_.Int32(d.rank);
        w_.Int32(d.globalRank);
        ItemId(d.progressItem);
        w_.Boolean(d.joystickPos);
        // Theme occurs once in the stream, so its full class record is written without remembering
        // the id for reuse.
        const std::int32_t theme = -Next();
        w_.ClassWithMembersAndTypes(theme, "Theme", kEnumMembers, library);
        w_.Int32(static_cast<std::int32_t>(d.theme));
        w_.Int32(d.map);
        const std::int32_t wins = Reference();

        // Both dictionary records go out before either one's comparer or pairs, which fixes the
        // ids: two for a filled map, one for an empty one.
        const Dictionary itemsDict = WriteDictionary(items, kItemsTypes, d.items.size());
        const Dictionary winsDict = WriteDictionary(wins, kWinTypes, d.winCountMap.size());
        // A comparer has no members, so no values follow its record.
        w_.SystemClassWithMembersAndTypes(itemsDict.comparer, kItemsTypes.comparer, {});
        if (itemsDict.pairs != 0) {
            // The array announces its length, and exactly that many pair records must follow; the
            // loop runs over the same map to keep the two equal.
            w_.SystemClassArray(itemsDict.pairs, static_cast<std::int32_t>(d.items.size()),
                                kItemsTypes.pair);
            // 0 can mean "no class record yet" because the counter starts at 1 and no id is ever
            // 0. The first pair writes the full class, and later ones point to it.
            std::int32_t pairClass = 0;
            for (const auto& [key, value] : d.items) {
                // The pair takes its id before its key does, so an item pair uses two ids, such as
                // -15 and -16.
                const std::int32_t id = -Next();
                if (pairClass == 0) {
                    w_.SystemClassWithMembersAndTypes(id, kItemsTypes.pair, kItemPairMembers);
                    pairClass = id;
                } else {
                    w_.ClassWithId(id, pairClass);
                }
                ItemId(key);
                w_.Int32(value);
            }
        }
        w_.SystemClassWithMembersAndTypes(winsDict.comparer, kWinTypes.comparer, {});
        if (winsDict.pairs != 0) {
            w_.SystemClassArray(winsDict.pairs, static_cast<std::int32_t>(d.winCountMap.size()),
                                kWinTypes.pair);
            std::int32_t pairClass = 0;
            for (const auto& [key, value] : d.winCountMap) {
                // Keys here are primitive and need no record of their own, so a win pair uses one
                // id where an item pair uses two.
                const std::int32_t id = -Next();
                if (pairClass == 0) {
                    w_.SystemClassWithMembersAndTypes(id, kWinTypes.pair, kWinPairMembers);
                    pairClass = id;
                } else {
                    w_.ClassWithId(id, pairClass);
                }
                w_.Int32(key);
                w_.Int32(value);
            }
        }
        w_.MessageEnd();
        // Hands over the buffer while the id counter stays where it ended, so a Layout serves for
        // one Write.
        return w_.Take();
    }

  private:
    struct Dictionary {
        std::int32_t comparer = 0;
        std::int32_t pairs = 0;  // 0: an empty dictionary stores no pair array
    };

    std::int32_t Next() { return next_++; }

    std::int32_t Reference() {
        const std::int32_t id = Next();
        w_.Reference(id);
        return id;
    }

    void ItemId(ItemID value) {
        const std::int32_t id = -Next();
        // The class description is written once per stream. If the first ItemID is -4, the next is
        // a short record with id -5 that refers to -4.
        if (itemIdClass_ == 0) {
            w_.ClassWithMembersAndTypes(id, "ItemID", kEnumMembers, libraryId_);
            itemIdClass_ = id;
        } else {
            w_.ClassWithId(id, itemIdClass_);
        }
        w_.Int32(ToInt(value));
    }

    // The dictionary's own record; its comparer and pair array follow later, by reference.
    Dictionary WriteDictionary(std::int32_t id, const MapTypes& types, std::size_t count) {
        // The member list and the pair reference below depend on the same test of `count`. If they
        // disagreed, a reader would take the wrong number of values and lose its place in the
        // stream.
        w_.SystemClassWithMembersAndTypes(id, types.dictionary,
                                          count != 0 ? types.members : types.emptyMembers);
        // Version counts modifications; a freshly filled dictionary has one per pair.
        w_.Int32(static_cast<std::int32_t>(count));
        Dictionary d;
        // Version, comparer, hash size and pairs are written in the order of the member list,
        // which also gives the comparer the lower id.
        d.comparer = Reference();
        w_.Int32(UserDataWriter::HashSizeFor(count));
        if (count != 0) d.pairs = Reference();
        return d;
    }

    NrbfWriter w_;
    std::int32_t next_ = 1;
    std::int32_t libraryId_ = 0;
    std::int32_t itemIdClass_ = 0;
};

bool IsPrime(std::size_t n) {
    if (n < 2) return false;
    // A composite number has a factor no larger than its square root, so the search can stop
    // there; 25 is caught at 5.
    for (std::size_t d = 2; d * d <= n; ++d)
        if (n % d == 0) return false;
    return true;
}

// The smallest prime of the .NET table (or past it, any prime) at or above `min`.
std::size_t PrimeAtLeast(std::size_t min) {
    static constexpr std::size_t kPrimes[] = {3,   7,   11,  17,  23,  29,  37,  47,
                                              59,  71,  89,  107, 131, 163, 197, 239,
                                              293, 353, 431, 521, 631, 761, 919, 1103};
    for (std::size_t p : kPrimes)
        if (p >= min) return p;
    // Primes past the table are odd, so the search starts at an odd number and steps by two: 1838
    // leads to 1839 and ends at 1847.
    std::size_t n = min | 1;
    while (!IsPrime(n)) n += 2;
    return n;
}

}  // namespace

// Replays the growth of a .NET dictionary filled one pair at a time: it starts at 3 and, when
// full, moves to a prime at least twice as large. Ten pairs go 3, 7, 17 and give 17, although 11
// would hold them. An empty map gives 0.
std::int32_t UserDataWriter::HashSizeFor(std::size_t count) {
    if (count == 0) return 0;
    std::size_t size = PrimeAtLeast(0);
    while (size < count) size = PrimeAtLeast(2 * size);
    return static_cast<std::int32_t>(size);
}

std::vector<std::uint8_t> UserDataWriter::Write(const UserData& data) {
    return Layout({}).Write(data);
}

void UserDataWriter::WriteInto(const UserData& data, std::vector<std::uint8_t>& out) {
    // The old contents of `out` are dropped but its storage is kept, which spares repeated calls a
    // new allocation when the result fits.
    out = Layout(std::move(out)).Write(data);
}

}  // namespace game::nrbf
