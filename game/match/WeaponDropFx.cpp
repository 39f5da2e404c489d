/*
 * Finds the transform an item hangs on, falling back to the effect's own when the path finds
 * nothing.
 */
#include "game/match/WeaponDropFx.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"

namespace game {

PB_COMPONENT(WeaponDropFx);

engine::Transform& WeaponDropFx::weaponTf() {
    if (!weaponTfPath.empty())
        if (engine::Transform* t = transform().Find(weaponTfPath)) return *t;
    return transform();
}

}  // namespace game
