/*
 * Keeps the component types that content and copying can look up. Add and BindTypeId fill two
 * maps, one from name to type and one from C++ type id to name; FindByTypeId goes through both and
 * remembers what it found. Map entries stay at their address as others are added, so the returned
 * pointers and references hold.
 */
#include "engine/core/ComponentType.h"

#include <typeindex>
#include <unordered_map>

namespace engine {

namespace {

// Answers of FindByTypeId by type, so copying an object does not look its components' types
// up by name each time. Forgotten whenever a registration changes.
std::unordered_map<std::type_index, const ComponentType*>& TypeMemo() {
    static std::unordered_map<std::type_index, const ComponentType*> memo;
    return memo;
}

}  // namespace

const FieldInfo* ComponentType::FindField(const std::string& field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

std::map<std::string, ComponentType>& ComponentRegistry::Types() {
    // Built on first use, because registrations run from static objects in other source files,
    // whose order of construction is not fixed.
    static std::map<std::string, ComponentType> types;
    return types;
}

std::map<std::string, std::string>& ComponentRegistry::TypeIds() {
    static std::map<std::string, std::string> ids;
    return ids;
}

ComponentType& ComponentRegistry::Add(const std::string& name) {
    TypeMemo().clear();
    ComponentType& t = Types()[name];
    t.name = name;
    return t;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

void ComponentRegistry::BindTypeId(const std::type_info& type, const std::string& name) {
    TypeMemo().clear();
    TypeIds()[type.name()] = name;
}

const ComponentType* ComponentRegistry::FindByTypeId(const std::type_info& type) {
    auto& memo = TypeMemo();
    if (auto m = memo.find(type); m != memo.end()) return m->second;
    auto it = TypeIds().find(type.name());
    const ComponentType* found = it == TypeIds().end() ? nullptr : Find(it->second);
    // Only hits are remembered; an unregistered type gives null and is looked up again next time.
    if (found != nullptr) memo.emplace(type, found);
    return found;
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [n, t] : Types()) names.push_back(n);
    return names;
}

}  // namespace engine
