/*
 * Adds no behaviour to the trail component, whose state is plain data.
 */
#include "game/match/WeaponTrail.h"

#include "engine/core/ComponentType.h"

namespace game {

PB_COMPONENT(WeaponTrail);

}  // namespace game
