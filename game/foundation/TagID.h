#pragma once
// Tags the game compares scene objects against (see TagManager for their texts).
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/JsonValue.h"

namespace game {

enum class TagID : std::int32_t {
    Charactor = 0,
    Enemy = 1,
    Food = 2,
    Bullet = 3,
    Default = 4,
    Untagged = 5,
};

}  // namespace game

template <>
struct engine::EnumNames<game::TagID> {
    static const std::vector<std::pair<game::TagID, const char*>>& Get();
};
