#pragma once
// The glow under a special food or a weapon lying on the map. The item sits on weaponTf,
// a child of the effect, so the glow's own animation carries it.
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "game/foundation/Item.h"

namespace game {

class WeaponDropFx : public Item {
  public:
    // Path of the child that holds the item ("Holder"); the effect's own object when
    // empty or not found.
    std::string weaponTfPath = "Holder";

    template <class F>
    static void DescribeFields(F& f) {
        Item::DescribeFields(f);
        f.Field("weaponTfPath", &WeaponDropFx::weaponTfPath);
    }

    engine::Transform& weaponTf();
};

}  // namespace game
