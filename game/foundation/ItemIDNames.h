#pragma once
// Lets content name an ItemID ("ConBo") as well as number it.
#include <utility>
#include <vector>

#include "engine/core/JsonValue.h"
#include "game/match/ItemID.h"

template <>
struct engine::EnumNames<game::ItemID> {
    static const std::vector<std::pair<game::ItemID, const char*>>& Get();
};
