/*
 * Decodes a UserData record in one of two ways: a fast attempt at the writer's own layout, then a
 * full parse into an object graph from which members are fetched by name. In the graph path,
 * values may sit inline or behind references, and small converters resolve them, check their kind
 * and throw NrbfError naming the member at fault. The graph has to stay alive while it is being
 * read, since the reader keeps a reference to it.
 */
#include "game/profile/nrbf/UserDataReader.h"

#include <limits>
#include <string>

#include "game/profile/nrbf/NrbfByteReader.h"
#include "game/profile/nrbf/NrbfGraph.h"
#include "game/profile/nrbf/NrbfRecordReader.h"
#include "game/profile/nrbf/UserDataLayoutReader.h"

namespace game::nrbf {
namespace {

[[noreturn]] void Fail(const std::string& message) {
    throw NrbfError(message);
}

class GraphReader {
  public:
    explicit GraphReader(const NrbfGraph& graph) : g_(graph) {}

    UserData Read() {
        const NrbfObject* root = g_.Root();
        // The type check comes first, so a stream with some other root is reported as such and not
        // as a missing member.
        if (root->kind != NrbfObject::Kind::Class || !IsUserData(root->TypeName()))
            Fail("the file holds no UserData record");
        UserData d;
        // The key converter is passed in because the two maps differ there: item keys are boxed
        // enumerations, win keys plain integers. Both share the rest of ReadMap.
        ReadMap(Required(*root, "items"), "items", d.items,
                [this](const NrbfValue& v) { return static_cast<ItemID>(Enum(v, "items key")); });
        d.usingFrog = static_cast<ItemID>(Enum(Required(*root, "usingFrog"), "usingFrog"));
        d.usingWeapon = static_cast<ItemID>(Enum(Required(*root, "usingWeapon"), "usingWeapon"));
        d.userName = Text(Required(*root, "userName"), "userName");
        d.countryCode = Text(Required(*root, "countryCode"), "countryCode");
        d.tutCompleted = Bool(Required(*root, "tutCompleted"), "tutCompleted");
        d.rank = Int32(Required(*root, "rank"), "rank");
        d.globalRank = Int32(Required(*root, "globalRank"), "globalRank");
        d.progressItem = static_cast<ItemID>(Enum(Required(*root, "progressItem"), "progressItem"));
        d.joystickPos = Bool(Required(*root, "joystickPos"), "joystickPos");
        d.theme = static_cast<Theme>(Enum(Required(*root, "theme"), "theme"));
        d.map = Int32(Required(*root, "map"), "map");
        // A missing map leaves `d.winCountMap` as constructed, while a member that is present must
        // still be null or a proper dictionary.
        if (const NrbfValue* wins = root->Member("winCountMap"))
            ReadMap(*wins, "winCountMap", d.winCountMap,
                    [this](const NrbfValue& v) { return Int32(v, "winCountMap key"); });
        return d;
    }

  private:
    static bool IsUserData(const std::string& name) {
        // The suffix is 9 characters with its dot, so "Game.UserData" passes, while "OldUserData"
        // and a bare ".UserData" do not.
        return name == "UserData" ||
               (name.size() > 9 && name.compare(name.size() - 9, 9, ".UserData") == 0);
    }

    // Tells an absent member from a null one: absence throws here, and a null value is returned
    // for the caller's converter to judge. Text and ReadMap accept null; the number, boolean and
    // enumeration converters reject it.
    static const NrbfValue& Required(const NrbfObject& o, const char* name) {
        const NrbfValue* v = o.Member(name);
        if (!v) Fail(std::string("member ") + name + " is missing");
        return *v;
    }

    static std::int32_t Int32(const NrbfValue& v, const std::string& what) {
        // The range is tested before the cast, so 3000000000 is an error instead of wrapping to a
        // negative number.
        if (v.kind != NrbfValue::Kind::Integer ||
            v.integer < std::numeric_limits<std::int32_t>::min() ||
            v.integer > std::numeric_limits<std::int32_t>::max())
            Fail(what + " is not a 32-bit integer");
        return static_cast<std::int32_t>(v.integer);
    }

    static bool Bool(const NrbfValue& v, const std::string& what) {
        if (v.kind != NrbfValue::Kind::Boolean) Fail(what + " is not a boolean");
        return v.boolean;
    }

    // An enumeration is boxed as a class with one member `value__`; a bare integer is
    // accepted too.
    std::int32_t Enum(const NrbfValue& v, const std::string& what) const {
        // Bare integers are handled before Deref, which is needed for the boxed form. Either way
        // the number passes Int32's range check, but it is not compared with the enumeration's
        // known values.
        if (v.kind == NrbfValue::Kind::Integer) return Int32(v, what);
        const NrbfObject* o = g_.Deref(v);
        if (!o || o->kind != NrbfObject::Kind::Class) Fail(what + " is not an enumeration value");
        const NrbfValue* inner = o->Member("value__");
        if (!inner) Fail(what + " is not an enumeration value");
        return Int32(*inner, what);
    }

    std::string Text(const NrbfValue& v, const std::string& what) const {
        // Null reads as an empty string. Otherwise the text is either held in the value itself or
        // in a string object that the value refers to.
        if (v.kind == NrbfValue::Kind::Null) return {};
        if (v.kind == NrbfValue::Kind::Text) return v.text;
        const NrbfObject* o = g_.Deref(v);
        if (!o || o->kind != NrbfObject::Kind::String) Fail(what + " is not a string");
        return o->text;
    }

    // A .NET dictionary stores its pairs in the member KeyValuePairs (absent when empty).
    template <class K, class KeyFn>
    void ReadMap(const NrbfValue& v, const std::string& what, OrderedMap<K, std::int32_t>& out,
                 KeyFn key) const {
        if (v.kind == NrbfValue::Kind::Null) return;
        const NrbfObject* dict = g_.Deref(v);
        // Whatever its comparer, a serialized dictionary records its bucket count.
        if (!dict || dict->kind != NrbfObject::Kind::Class || !dict->Member("HashSize"))
            Fail(what + " is not a dictionary");
        const NrbfValue* pairsValue = dict->Member("KeyValuePairs");
        // A null pair member counts as absent, and both leave `out` empty.
        if (!pairsValue || pairsValue->kind == NrbfValue::Kind::Null) return;
        const NrbfObject* pairs = g_.Deref(*pairsValue);
        if (!pairs || pairs->kind != NrbfObject::Kind::Array) Fail(what + " has no array of pairs");
        for (const NrbfValue& element : pairs->values) {
            const NrbfObject* pair = g_.Deref(element);
            if (!pair || pair->kind != NrbfObject::Kind::Class || !pair->Member("key") ||
                !pair->Member("value"))
                Fail(what + " holds something that is not a key/value pair");
            // The key is converted before the value, so when both are bad the message names the
            // key.
            const K k = key(*pair->Member("key"));
            // Insert refuses a key already present, so a repeated key ends the read and neither
            // value silently wins.
            if (!out.Insert(k, Int32(*pair->Member("value"), what + " value")))
                Fail(what + " holds the key " + std::to_string(static_cast<std::int64_t>(k)) +
                     " twice");
        }
    }

    const NrbfGraph& g_;
};

}  // namespace

UserData UserDataReader::Read(std::span<const std::uint8_t> bytes) {
    // TryRead turns its own NrbfError into an empty result, so the error a caller sees for a
    // damaged file comes from the general reader, which starts again at the first byte.
    if (std::optional<UserData> known = UserDataLayoutReader::TryRead(bytes)) return *known;
    return ReadAnyLayout(bytes);
}

UserData UserDataReader::ReadAnyLayout(std::span<const std::uint8_t> bytes) {
    const NrbfGraph graph = NrbfRecordReader::Read(bytes);
    return GraphReader(graph).Read();
}

}  // namespace game::nrbf
