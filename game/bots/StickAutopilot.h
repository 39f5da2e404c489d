#pragma once
// Legs for a bot brain on the player's frog: the brain's destinations and jump presses
// become input on the "Movement" and "Jump" sticks, so the frog moves by the player's
// rules (its input module reads the sticks as if a thumb held them).
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/bots/IBotLegs.h"

namespace engine {
class VirtualStick;
}

namespace game {

class StickAutopilot : public engine::Component, public IBotLegs {
  public:
    static constexpr float kArrivalDistance = 0.4f;  // world units, on the ground plane
    // A frog that gets no nearer for this long (against a shore) counts as arrived, as a
    // bot's agent at the edge of its mesh would.
    static constexpr float kStuckSeconds = 1.5f;

    void SetDestination(const engine::Vec3& destination) override;
    bool IsReachDestination() const override;
    void PressJump() override { jumpHeld_ = true; }
    void ReleaseJump() override { jumpHeld_ = false; }

    // Steers the sticks towards the destination.
    void Update() override;
    void OnDisable() override;

  private:
    float GroundDistance() const;
    engine::VirtualStick* Stick(engine::Weak<engine::VirtualStick>& cache, const char* name);
    engine::Weak<engine::VirtualStick> moveStick_;
    engine::Weak<engine::VirtualStick> jumpStick_;
    engine::Vec3 destination_{0.0f};
    bool hasDestination_ = false;
    bool jumpHeld_ = false;
    float bestDistance_ = 0.0f;
    float sinceProgress_ = 0.0f;
};

}  // namespace game
