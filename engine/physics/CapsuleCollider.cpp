/*
 * Turns the component's radius, height, direction and center into a capsule ColliderShape,
 * replacing an unusable direction with the Y axis.
 */
#include "engine/physics/CapsuleCollider.h"

#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
PB_COMPONENT(CapsuleCollider);

ColliderShape CapsuleCollider::Shape() const {
    // Only this copy is corrected: with direction 5 the field stays 5 and the capsule runs along
    // Y.
    int axis = direction;
    if (axis < 0 || axis > 2) {
        Log::Warning("CapsuleCollider on '" +
                     (gameObject() ? gameObject()->name() : std::string()) + "': direction " +
                     std::to_string(direction) + " is not 0, 1 or 2; using 1");
        axis = 1;
    }
    return ColliderShape::Capsule(radius, height, static_cast<CapsuleAxis>(axis), center);
}

}  // namespace engine
