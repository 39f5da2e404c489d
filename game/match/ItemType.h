#pragma once
// Static lists that classify item identifiers. They are built by filtering every value of
// ItemID by range, so a value added inside a range joins its list.
#include <vector>

#include "game/match/ItemID.h"

namespace game {

class ItemType {
  public:
    static const std::vector<ItemID>& foods();        // 100 ... 118
    static const std::vector<ItemID>& frogs();        // 300 ... 314
    static const std::vector<ItemID>& weapons();      // 500 ... 519
    static const std::vector<ItemID>& famousFrogs();  // opponents' frogs of the first matches

    static constexpr ItemID defaultFrog = ItemID::Frog_Blue;
    static constexpr ItemID defaultWeapon = ItemID::CayChoi;

    static bool IsFood(ItemID id);
    static bool IsFrog(ItemID id);
    static bool IsWeapon(ItemID id);
};

}  // namespace game
