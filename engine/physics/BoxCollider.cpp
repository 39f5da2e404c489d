/*
 * Applies PB_COMPONENT to the box collider, whose members are defined inline in its header.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/core/ComponentType.h"

namespace engine {
PB_COMPONENT(BoxCollider);
}  // namespace engine
