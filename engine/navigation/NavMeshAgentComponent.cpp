#include "engine/navigation/NavMeshAgentComponent.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavSystem.h"

namespace engine {

namespace {

const ComponentRegistration<NavMeshAgentComponent> registration("NavMeshAgent");

// Smaller moves than this are rounding, not somebody moving the object.
constexpr float kMovedEpsilon = 1.0e-4f;

}  // namespace

Vec3 NavMeshAgentComponent::AgentPositionFor(const Vec3& objectPosition) const {
    return objectPosition - Vec3(0.0f, baseOffset, 0.0f);
}

void NavMeshAgentComponent::OnEnable() {
    const Vec3 here = transform().position();
    if (!agent_.valid()) {
        NavAgentSettings s;
        s.speed = speed;
        s.acceleration = acceleration;
        s.radius = radius;
        s.height = height;
        s.stoppingDistance = stoppingDistance;
        s.avoidOthers = avoidOthers;
        agent_ = NavSystem::Main().CreateAgent(AgentPositionFor(here), s);
    } else {
        agent_.Warp(AgentPositionFor(here));  // while off: only remembered
        agent_.setEnabled(true);
    }
    lastWritten_ = here;
}

void NavMeshAgentComponent::OnDisable() {
    agent_.setEnabled(false);
}

void NavMeshAgentComponent::OnDestroy() {
    agent_ = NavAgent();
}

bool NavMeshAgentComponent::FollowOutsideMove(const Vec3& here) {
    const Vec3 d = here - lastWritten_;
    if (d.x * d.x + d.z * d.z <= kMovedEpsilon * kMovedEpsilon) return false;
    agent_.Warp(AgentPositionFor(here), true);
    lastWritten_ = Vec3(here.x, lastWritten_.y, here.z);
    return true;
}

void NavMeshAgentComponent::Update() {
    if (!updatePosition || !agent_.isOnNavMesh()) return;
    const Vec3 here = transform().position();
    FollowOutsideMove(here);
    // Height set before the navigation update (a teleport) is not a jump: the object goes
    // back onto the agent in LateUpdate.
    lastWritten_.y = here.y;
}

void NavMeshAgentComponent::LateUpdate() {
    if (!updatePosition || !agent_.isOnNavMesh()) return;
    const Vec3 here = transform().position();
    // Height set by someone else since the last write (a jump) is theirs this frame.
    const bool heightTaken = std::abs(here.y - lastWritten_.y) > kMovedEpsilon;
    const bool moved = FollowOutsideMove(here);
    Vec3 p = moved ? here : agent_.position() + Vec3(0.0f, baseOffset, 0.0f);
    if (heightTaken) p.y = here.y;
    transform().setPosition(p);
    lastWritten_ = p;
}

bool NavMeshAgentComponent::Warp(const Vec3& position) {
    const bool onMesh = agent_.Warp(AgentPositionFor(position));
    const Vec3 p = onMesh ? agent_.position() + Vec3(0.0f, baseOffset, 0.0f) : position;
    transform().setPosition(p);
    lastWritten_ = p;
    return onMesh;
}

}  // namespace engine
