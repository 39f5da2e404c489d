#pragma once
// The persisted profile record. Members are in file order.
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "game/match/ItemID.h"
#include "game/match/ItemType.h"
#include "game/profile/OrderedMap.h"
#include "game/profile/Theme.h"

namespace game {

struct UserData {
    OrderedMap<ItemID, std::int32_t> items;  // counters and ownership flags; absent reads 0
    ItemID usingFrog = ItemType::defaultFrog;
    ItemID usingWeapon = ItemType::defaultWeapon;
    std::string userName = "Player";
    std::string countryCode;
    bool tutCompleted = false;
    std::int32_t rank = 1;           // 1 ... 60, from lifetime medals
    std::int32_t globalRank = 1000;  // displayed world ranking
    ItemID progressItem = ItemID::Frog_Blob;
    bool joystickPos = true;  // true: "Control 1", false: "Control 2"
    Theme theme = Theme::Normal;
    std::int32_t map = 0;                                // map of the current or last match
    OrderedMap<std::int32_t, std::int32_t> winCountMap;  // wins per map index

    bool operator==(const UserData&) const = default;

    // The record as JSON: maps keyed by the decimal number of the key in ascending order,
    // enumerations as numbers, members in file order.
    nlohmann::ordered_json ToJson() const;
};

}  // namespace game
