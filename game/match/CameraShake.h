#pragma once
// Shakes the game camera: the shake is an animation of the camera, started by a trigger.
#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class CameraShake : public engine::Component {
  public:
    static constexpr const char* kShakeTrigger = "CameraShakeTrigger";

    engine::Weak<engine::Animator> CamerShakeAnimator;  // set by the scene

    void ShakeCamera();
};

}  // namespace game
