/*
 * Advances the clocks by one frame from the step the loop passes in, and puts them back to their
 * start values.
 */
#include "engine/core/Time.h"

#include <algorithm>

namespace engine {

void Time::BeginFrame(float unscaledSeconds, float realSeconds) {
    unscaledSeconds = std::clamp(unscaledSeconds, 0.0f, kMaximumDeltaTime);
    unscaledDeltaTime_ = unscaledSeconds;
    unscaledTime_ += unscaledSeconds;
    deltaTime_ = unscaledSeconds * timeScale_;
    time_ += deltaTime_;
    // Added uncut: a 2 s stall adds 2 here but only 1/3 to unscaledTime_.
    realTime_ += realSeconds;
    ++frameCount_;
}

void Time::Reset() {
    time_ = 0.0;
    deltaTime_ = 0.0f;
    unscaledTime_ = 0.0;
    unscaledDeltaTime_ = 0.0f;
    realTime_ = 0.0;
    fixedDeltaTime_ = 1.0f / 60.0f;
    timeScale_ = 1.0f;
    targetFrameRate_ = -1;
    frameCount_ = 0;
    inFixedStep_ = false;
}

}  // namespace engine
