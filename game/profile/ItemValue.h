#pragma once
#include <cstdint>

#include <nlohmann/json_fwd.hpp>

#include "game/match/ItemID.h"

namespace game {

// One counter or ownership entry, as the profile asset lists its default items.
struct ItemValue {
    ItemID item = ItemID::None;
    std::int32_t value = 0;

    ItemValue Clone() const { return *this; }
    bool operator==(const ItemValue&) const = default;

    // {"item": "Frog_Blue", "value": 1}; throws std::runtime_error naming what is wrong.
    static ItemValue FromJson(const nlohmann::json& j);
};

}  // namespace game
