#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/JsonValue.h"

namespace game {

// The hand in which a frog holds a weapon.
enum class WeaponPosition : std::int32_t { Left = 0, Right = 1, Center = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::WeaponPosition> {
    static const std::vector<std::pair<game::WeaponPosition, const char*>>& Get();
};
