#pragma once
// The icon sprite of a frog, weapon or food as the screens show it. An item listed in the
// sprite catalogue is drawn from its 3D model ("Icon/<item id>", rendered by the frontend);
// an item the catalogue does not list shows the placeholder, with one log line per item,
// so a content slip never leaves a cell without a picture.
#include <string>

#include "game/match/ItemID.h"

namespace game {

class ItemIcon {
  public:
    static constexpr const char* kPlaceholder = "Icons/Missing";

    // The sprite to show for `id`; the placeholder for an item without an icon.
    static std::string Of(ItemID id);
    // Whether the sprite catalogue lists an icon for `id`.
    static bool Has(ItemID id);
};

}  // namespace game
