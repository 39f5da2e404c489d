#pragma once
// Reflection for components that content can describe: each component type declares its
// fields once, and the same declaration serves the content loader (fill fields by name
// from JSON, with precise errors) and Instantiate (copy the fields of a template).
//
// In the component's header:
//   template <class F> static void DescribeFields(F& f) {
//       Item::DescribeFields(f);              // a base's fields first
//       f.Field("foodType", &FoodItem::foodType);
//   }
// and in its .cpp file: PB_COMPONENT(FoodItem);  (a type without DescribeFields has no
// content fields). Abstract bases are not registered.
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/JsonValue.h"

namespace engine {

struct FieldInfo {
    std::string name;
    std::function<void(Component&, const nlohmann::json&)> read;  // throws JsonValueError
    std::function<void(Component&, const Component&)> copy;
};

struct ComponentType {
    std::string name;
    std::function<std::unique_ptr<Component>()> create;  // empty for abstract bases
    std::vector<FieldInfo> fields;
    const FieldInfo* FindField(const std::string& field) const;
};

class ComponentRegistry {
  public:
    static ComponentType& Add(const std::string& name);
    static const ComponentType* Find(const std::string& name);
    static const ComponentType* FindByTypeId(const std::type_info& type);
    static void BindTypeId(const std::type_info& type, const std::string& name);
    static std::vector<std::string> Names();

  private:
    static std::map<std::string, ComponentType>& Types();
    static std::map<std::string, std::string>& TypeIds();
};

template <class T>
class Fields {
  public:
    explicit Fields(ComponentType& type) : type_(type) {}

    // member may belong to T or to one of its bases.
    template <class V, class C>
    Fields& Field(const std::string& name, V C::*member) {
        return Add(name, member, [member](Component& c, const nlohmann::json& j) {
            FromJsonValue(j, static_cast<T&>(c).*member);
        });
    }
    // A numeric field with its sane range: content outside it is refused.
    template <class V, class C>
    Fields& Field(const std::string& name, V C::*member, const Range& range) {
        return Add(name, member, [member, range](Component& c, const nlohmann::json& j) {
            FromJsonValue(j, static_cast<T&>(c).*member, range);
        });
    }

  private:
    template <class V, class C, class Reader>
    Fields& Add(const std::string& name, V C::*member, Reader read) {
        static_assert(std::is_base_of_v<C, T>);
        FieldInfo info;
        info.name = name;
        info.read = std::move(read);
        info.copy = [member](Component& dst, const Component& src) {
            static_cast<T&>(dst).*member = static_cast<const T&>(src).*member;
        };
        for (auto& existing : type_.fields)
            if (existing.name == name) {
                existing = std::move(info);
                return *this;
            }
        type_.fields.push_back(std::move(info));
        return *this;
    }

    ComponentType& type_;
};

template <class T>
struct ComponentRegistration {
    explicit ComponentRegistration(const char* name) {
        ComponentType& type = ComponentRegistry::Add(name);
        type.create = [] { return std::unique_ptr<Component>(std::make_unique<T>()); };
        ComponentRegistry::BindTypeId(typeid(T), name);
        if constexpr (requires(Fields<T> & f) { T::DescribeFields(f); }) {
            Fields<T> f(type);
            T::DescribeFields(f);
        }
    }
};

}  // namespace engine

#define PB_COMPONENT_CAT2(a, b) a##b
#define PB_COMPONENT_CAT(a, b) PB_COMPONENT_CAT2(a, b)
// Registers a component type under its class name (see the top of this file).
#define PB_COMPONENT(Type)                                                               \
    static const ::engine::ComponentRegistration<Type> PB_COMPONENT_CAT(pbComponentReg_, \
                                                                        __LINE__)(#Type)
