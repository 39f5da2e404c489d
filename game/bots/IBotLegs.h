#pragma once
// How a bot brain moves its frog. A bot's brain works through the frog's states
// (EnemySetDestination, InputJump, InputJumpStop) and its navigation module; a brain that
// drives a frog without one (the player's frog on autopilot) is given legs of its own
// (StickAutopilot) that walk it the way a bot's navigation module does.
#include "engine/core/Math.h"

namespace game {

class IBotLegs {
  public:
    virtual ~IBotLegs() = default;
    virtual void SetDestination(const engine::Vec3& destination) = 0;
    virtual bool IsReachDestination() const = 0;
    virtual void PressJump() = 0;
    virtual void ReleaseJump() = 0;
};

}  // namespace game
