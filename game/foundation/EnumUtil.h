#pragma once
// Every value of an enumeration, ascending. The enumeration lists its values through
// engine::EnumNames (the same list content reads names from).
#include <algorithm>
#include <stdexcept>
#include <type_traits>
#include <vector>

#include "engine/core/JsonValue.h"

namespace game {

class EnumUtil {
  public:
    template <class T>
    static std::vector<T> GetEnumValues() {
        if constexpr (!std::is_enum_v<T>) {
            throw std::invalid_argument("T must be an enumerated type");
        } else {
            static_assert(engine::NamedEnum<T>, "list the enumeration's values in EnumNames");
            std::vector<T> out;
            for (const auto& [value, name] : engine::EnumNames<T>::Get())
                if (std::find(out.begin(), out.end(), value) == out.end()) out.push_back(value);
            std::sort(out.begin(), out.end(), [](T a, T b) {
                using U = std::underlying_type_t<T>;
                return static_cast<U>(a) < static_cast<U>(b);
            });
            return out;
        }
    }
};

}  // namespace game
