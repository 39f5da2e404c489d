/*
 * Starts the camera's shake by setting a trigger on its animator, if there is one.
 */
#include "game/match/CameraShake.h"

#include "engine/core/ComponentType.h"

namespace game {

PB_COMPONENT(CameraShake);

void CameraShake::ShakeCamera() {
    if (engine::Animator* animator = CamerShakeAnimator.Get()) animator->SetTrigger(kShakeTrigger);
}

}  // namespace game
