#pragma once
// Binds a navigation agent of NavSystem::Main() to its object: the agent walks, the object
// follows. Content knows it as "NavMeshAgent".
//
// Hooks: OnEnable puts the agent where the object stands (making it the first time) and
// switches it on; OnDisable switches it off; destroying the component removes the agent.
// Each frame the navigation system moves agents after Update; LateUpdate then writes the
// agent's position (plus baseOffset up) to the object. Whoever else moves the object
// (game code, a routine, a jump tween) wins: a move across the ground is seen in Update or
// LateUpdate and the agent is put there, keeping its destination; a height changed after
// the navigation update (a tween's jump arc) is left as it is that frame, while the agent
// walks on underneath.
//
// The fields below are the agent's settings when it is made; change a live agent through
// agent().
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/navigation/NavAgent.h"

namespace engine {

class NavMeshAgentComponent : public Component {
  public:
    float speed = 3.5f;             // units per second
    float acceleration = 8.0f;      // units per second squared
    float radius = 0.5f;            // units
    float height = 1.0f;            // units
    float stoppingDistance = 0.0f;  // units
    bool avoidOthers = true;
    float baseOffset = 0.0f;     // how far the object stands above the agent
    bool updatePosition = true;  // false: the agent walks but the object is left alone

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("speed", &NavMeshAgentComponent::speed, {0, 100});
        f.Field("acceleration", &NavMeshAgentComponent::acceleration, {0, 1000});
        f.Field("radius", &NavMeshAgentComponent::radius, {0.01, 5});
        f.Field("height", &NavMeshAgentComponent::height, {0.01, 10});
        f.Field("stoppingDistance", &NavMeshAgentComponent::stoppingDistance, {0, 100});
        f.Field("avoidOthers", &NavMeshAgentComponent::avoidOthers);
        f.Field("baseOffset", &NavMeshAgentComponent::baseOffset, {-10, 10});
        f.Field("updatePosition", &NavMeshAgentComponent::updatePosition);
    }

    // The live agent (an empty handle before the component was first enabled).
    NavAgent& agent() { return agent_; }
    const NavAgent& agent() const { return agent_; }

    // Shorthands of the agent's that the game uses most.
    bool SetDestination(const Vec3& destination) { return agent_.SetDestination(destination); }
    bool isOnNavMesh() const { return agent_.isOnNavMesh(); }
    float remainingDistance() const { return agent_.remainingDistance(); }
    // Moves object and agent at once; the path is dropped.
    bool Warp(const Vec3& position);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    Vec3 AgentPositionFor(const Vec3& objectPosition) const;
    // True, after putting the agent there, when the object (standing at here) was moved by
    // someone else.
    bool FollowOutsideMove(const Vec3& here);

    NavAgent agent_;
    Vec3 lastWritten_{0.0f};
};

}  // namespace engine
