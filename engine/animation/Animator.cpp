#include "engine/animation/Animator.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"

namespace engine {

PB_COMPONENT(Animator);

void Animator::Awake() {
    // A controller set up by code before the object woke is kept.
    if (!controllerData.states.empty()) controller_ = AnimatorController(controllerData);
}

void Animator::Update() {
    controller_.Update(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
