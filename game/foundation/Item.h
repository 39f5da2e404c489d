#pragma once
// Base of every game item: food, special food, weapons, weapon drop effects, skins and
// screen markers. Derived items declare their own fields after Item's:
//   template <class F> static void DescribeFields(F& f) {
//       Item::DescribeFields(f);
//       f.Field("foodType", &FoodItem::foodType);
//   }
#include "game/foundation/ILiveContentPoolable.h"
#include "game/foundation/ItemIDNames.h"
#include "game/match/ItemID.h"

namespace game {

class Item : public ILiveContentPoolable {
  public:
    ItemID id = ItemID::None;  // which item this template is
    int point = 0;             // points the item is worth
    int spawnRate = 0;         // weight in weighted random spawning
    bool isAvailable = false;  // whether the item lying on the map may still be taken

    template <class F>
    static void DescribeFields(F& f) {
        ILiveContentPoolable::DescribeFields(f);
        f.Field("id", &Item::id);
        f.Field("point", &Item::point, {0, 1000000});
        f.Field("spawnRate", &Item::spawnRate, {0, 1000000});
        f.Field("isAvailable", &Item::isAvailable);
    }
};

}  // namespace game
