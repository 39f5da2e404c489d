/*
 * Registers ParticleEffect as a component type; its behaviour is inline.
 */
#include "game/characters/ParticleEffect.h"

#include "engine/core/ComponentType.h"

namespace game {

PB_COMPONENT(ParticleEffect);

}  // namespace game
