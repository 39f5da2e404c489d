/*
 * Maps an item id to the sprite name the screens draw, with a placeholder when the id has no name
 * or no catalogued sprite.
 */
#include "game/ui/ItemIcon.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/ItemIDNames.h"
#include "game/foundation/SpriteManager.h"

namespace game {

bool ItemIcon::Has(ItemID id) {
    return id != ItemID::None && SpriteManager::Instance().GetSprite(id) != nullptr;
}

std::string ItemIcon::Of(ItemID id) {
    const auto name = ItemIDName(id);
    if (name && Has(id)) return engine::Image::IconSprite(*name);
    static std::set<ItemID> warned;
    // The insertion succeeds only for an id not seen before, so repeated refreshes log once.
    if (warned.insert(id).second)
        engine::Log::Warning(std::string("ItemIcon: no icon for ") +
                             (name ? std::string(*name) : std::to_string(static_cast<int>(id))) +
                             "; the placeholder is shown");
    return kPlaceholder;
}

}  // namespace game
