/*
 * Feeds the listed clips to the player on waking, then advances it on each Update; clips listed
 * later need AddClip.
 */
#include "engine/animation/Animation.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"

namespace engine {

PB_COMPONENT(Animation);

void Animation::Awake() {
    for (const AnimationClip& clip : clips) player_.AddClip(clip);
}

void Animation::Update() {
    player_.Update(ignoreTimeScale ? Time::unscaledDeltaTime() : Time::deltaTime());
}

}  // namespace engine
