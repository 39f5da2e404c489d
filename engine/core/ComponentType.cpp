#include "engine/core/ComponentType.h"

namespace engine {

const FieldInfo* ComponentType::FindField(const std::string& field) const {
    for (const auto& f : fields)
        if (f.name == field) return &f;
    return nullptr;
}

std::map<std::string, ComponentType>& ComponentRegistry::Types() {
    static std::map<std::string, ComponentType> types;
    return types;
}

std::map<std::string, std::string>& ComponentRegistry::TypeIds() {
    static std::map<std::string, std::string> ids;
    return ids;
}

ComponentType& ComponentRegistry::Add(const std::string& name) {
    ComponentType& t = Types()[name];
    t.name = name;
    return t;
}

const ComponentType* ComponentRegistry::Find(const std::string& name) {
    auto it = Types().find(name);
    return it == Types().end() ? nullptr : &it->second;
}

void ComponentRegistry::BindTypeId(const std::type_info& type, const std::string& name) {
    TypeIds()[type.name()] = name;
}

const ComponentType* ComponentRegistry::FindByTypeId(const std::type_info& type) {
    auto it = TypeIds().find(type.name());
    return it == TypeIds().end() ? nullptr : Find(it->second);
}

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    for (const auto& [n, t] : Types()) names.push_back(n);
    return names;
}

}  // namespace engine
