/*
 * Looks up objects by id and members by name in a finished graph. A failed lookup gives nullptr,
 * so whoever walks the graph must check each step.
 */
#include "game/profile/nrbf/NrbfGraph.h"

namespace game::nrbf {

const NrbfValue* NrbfObject::Member(std::string_view name) const {
    if (kind != Kind::Class || !classInfo) return nullptr;
    const auto& names = classInfo->memberNames;
    // Names and values are parallel lists; the second bound covers an object with fewer values
    // than names.
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
        if (names[i] == name) return &values[i];
    return nullptr;
}

const std::string& NrbfObject::TypeName() const {
    static const std::string kNone;
    return classInfo ? classInfo->name : kNone;
}

const NrbfObject* NrbfGraph::Find(std::int32_t id) const {
    const auto it = objects.find(id);
    return it == objects.end() ? nullptr : &it->second;
}

const NrbfObject* NrbfGraph::Deref(const NrbfValue& value) const {
    return value.kind == NrbfValue::Kind::Object ? Find(value.objectId) : nullptr;
}

}  // namespace game::nrbf
