#include "game/foundation/ItemIDNames.h"

#include <string>

const std::vector<std::pair<game::ItemID, const char*>>& engine::EnumNames<game::ItemID>::Get() {
    static const std::vector<std::pair<game::ItemID, const char*>> names = [] {
        // The table's names are views into string literals, so their data ends in a NUL.
        std::vector<std::pair<game::ItemID, const char*>> n;
        for (const auto& e : game::kAllItemIDs) n.emplace_back(e.id, e.name.data());
        return n;
    }();
    return names;
}
