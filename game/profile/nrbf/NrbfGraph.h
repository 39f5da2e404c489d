#pragma once
// The object graph read from an MS-NRBF stream: every object record by its id, with its
// members (or array elements) as plain values. References are kept as ids and resolved by
// whoever walks the graph, so a cyclic file is just a graph with a loop, never a loop in
// the reader.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace game::nrbf {

struct NrbfValue {
    enum class Kind { Null, Boolean, Integer, Real, Text, Object, Other };

    Kind kind = Kind::Null;
    bool boolean = false;
    std::int64_t integer = 0;
    double real = 0.0;
    std::string text;
    std::int32_t objectId = 0;  // Kind::Object: an inline object or a reference to one

    static NrbfValue Null() { return {}; }
    static NrbfValue Boolean(bool b) {
        NrbfValue v;
        v.kind = Kind::Boolean;
        v.boolean = b;
        return v;
    }
    static NrbfValue Integer(std::int64_t i) {
        NrbfValue v;
        v.kind = Kind::Integer;
        v.integer = i;
        return v;
    }
    static NrbfValue Real(double d) {
        NrbfValue v;
        v.kind = Kind::Real;
        v.real = d;
        return v;
    }
    static NrbfValue Text(std::string s) {
        NrbfValue v;
        v.kind = Kind::Text;
        v.text = std::move(s);
        return v;
    }
    static NrbfValue Object(std::int32_t id) {
        NrbfValue v;
        v.kind = Kind::Object;
        v.objectId = id;
        return v;
    }
    static NrbfValue Other() {
        NrbfValue v;
        v.kind = Kind::Other;
        return v;
    }
};

// Name, library and member names of a class, shared by every object of that class.
struct NrbfClassInfo {
    std::string name;
    std::string library;  // empty for system classes
    std::vector<std::string> memberNames;
};

struct NrbfObject {
    enum class Kind { Class, Array, String };

    Kind kind = Kind::Class;
    std::shared_ptr<const NrbfClassInfo> classInfo;  // Kind::Class
    std::vector<NrbfValue> values;                   // members in order, or array elements
    std::string text;                                // Kind::String

    const std::string& TypeName() const;

    // The member of that name, or nothing.
    const NrbfValue* Member(std::string_view name) const;
};

struct NrbfGraph {
    std::int32_t rootId = 0;
    std::unordered_map<std::int32_t, NrbfObject> objects;

    const NrbfObject* Find(std::int32_t id) const;
    const NrbfObject* Root() const { return Find(rootId); }
    // The object a value points at, or nothing for any other value.
    const NrbfObject* Deref(const NrbfValue& value) const;
};

}  // namespace game::nrbf
