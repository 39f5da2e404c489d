/*
 * Returns a transform to its parent's origin and orientation, with a local scale of one.
 */
#include "game/foundation/Utils.h"

#include "engine/core/Transform.h"

namespace game {

void Utils::Reset(engine::Transform& transform) {
    transform.setLocalRotation(engine::QuatIdentity());
    transform.setLocalPosition(engine::Vec3(0.0f));
    transform.setLocalScale(engine::Vec3(1.0f));
}

}  // namespace game
