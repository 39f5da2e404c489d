/*
 * Sets the camera to the target's position plus a fixed offset, so the target's own turning does
 * not swing it; without a target it stays put.
 */
#include "game/match/CameraFollow.h"

#include "engine/core/ComponentType.h"

namespace game {

PB_COMPONENT(CameraFollow);

void CameraFollow::LateUpdate() {
    engine::GameObject* target = role.Get();
    if (target == nullptr) return;
    transform().setPosition(target->transform().position() + offset);
    transform().setRotation(engine::QuatFromEulerDegrees(rotation));
}

}  // namespace game
