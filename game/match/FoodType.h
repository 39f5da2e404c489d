#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/JsonValue.h"

namespace game {

// What kind of food an item is: insects walk about, fruit and snacks lie still, special
// food grants a skill.
enum class FoodType : std::int32_t { Bug = 0, Fruit = 1, Special = 2 };

}  // namespace game

template <>
struct engine::EnumNames<game::FoodType> {
    static const std::vector<std::pair<game::FoodType, const char*>>& Get();
};
