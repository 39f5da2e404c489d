#pragma once
// Answers the tutorial's steps the way a player does, through the screen's own controls:
// it presses Continue once the frog has walked a while, moves the movement stick once and
// presses jump once. Headless runs (sim) use it to play a first launch from start to end.
#include "engine/core/Object.h"

namespace engine {
class VirtualStick;
}

namespace game {

class TutorialAutoplay {
  public:
    static constexpr float kWatchSeconds = 3.0f;  // step 0 is watched this long
    static constexpr float kHoldSeconds = 0.3f;   // a stick is held this long

    // Once a frame, before the frame runs.
    void Step();

  private:
    void Hold(engine::VirtualStick* stick, float x, float y);
    void ReleaseWhenDue();

    int answered_ = -1;  // the last step answered
    double continueSeenAt_ = -1.0;
    double releaseAt_ = -1.0;
    engine::Weak<engine::VirtualStick> held_;
};

}  // namespace game
