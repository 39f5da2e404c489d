/*
 * Holds the PB_COMPONENT line for SphereCollider, whose members are defined in its header.
 */
#include "engine/physics/SphereCollider.h"

#include "engine/core/ComponentType.h"

namespace engine {
PB_COMPONENT(SphereCollider);
}  // namespace engine
