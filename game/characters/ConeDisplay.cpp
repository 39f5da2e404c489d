/*
 * Registers the cone component; its data and switches live in the header.
 */
#include "game/characters/ConeDisplay.h"

#include "engine/core/ComponentType.h"

namespace game {

PB_COMPONENT(ConeDisplay);

}  // namespace game
