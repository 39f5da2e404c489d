/*
 * Sets up Item as an engine component; its behaviour is inherited.
 */
#include "game/foundation/Item.h"

#include "engine/core/ComponentType.h"

namespace game {

PB_COMPONENT(Item);

}  // namespace game
