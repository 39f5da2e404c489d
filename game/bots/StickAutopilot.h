#pragma once
// Legs for a bot brain on the player's frog. The frog is given a navigation body like a
// bot's (the bots' template's agent: its radius keeps it apart from other frogs, its
// stopping distance says when it has arrived, its speed follows the frog's moveSpeed), and
// that body walks the brain's destinations as a bot's does. The sticks still carry the
// rest: the "Movement" stick points where the body walks, so the frog faces that way by
// the player's rules, and the brain's jump presses hold the "Jump" stick.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/bots/IBotLegs.h"

namespace engine {
class NavMeshAgentComponent;
class VirtualStick;
}  // namespace engine

namespace game {

class CharactorNavMeshAgent;
class MainCharactor;

class StickAutopilot : public engine::Component, public IBotLegs {
  public:
    void SetDestination(const engine::Vec3& destination) override;
    bool IsReachDestination() const override;
    // A bot's every press reaches its jump and sprint; a press while the stick is already
    // held lets go of it for a frame first, so the button goes down again.
    void PressJump() override;
    void ReleaseJump() override;

    // Keeps the player's own steering out of the way and points the sticks.
    void Update() override;
    void OnDisable() override;

    // The body that walks the frog (made on the first destination).
    CharactorNavMeshAgent* Body();

  private:
    CharactorNavMeshAgent* MakeBody();
    engine::VirtualStick* Stick(engine::Weak<engine::VirtualStick>& cache, const char* name);
    engine::Weak<engine::VirtualStick> moveStick_;
    engine::Weak<engine::VirtualStick> jumpStick_;
    engine::Weak<CharactorNavMeshAgent> body_;
    engine::Weak<engine::NavMeshAgentComponent> agent_;
    bool jumpHeld_ = false;
    bool jumpWritten_ = false;  // what the jump stick was last given
    bool pressAgain_ = false;
};

}  // namespace game
