/*
 * Roams by a coroutine that OnEnable starts once the agent is switched on and has a random speed.
 * The loop sends the agent to a random map point, then checks every kCheckInterval seconds and
 * picks another point on arrival. Without an agent, OnEnable returns before the loop starts.
 */
#include "game/bots/AutoMove.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/navigation/NavMeshAgentComponent.h"
#include "engine/navigation/NavSystem.h"
#include "game/foundation/WaitForSecondsCache.h"
#include "game/match/MapPrefab.h"

namespace game {

PB_COMPONENT(AutoMove);

engine::NavMeshAgentComponent* AutoMove::Agent() const {
    return GetComponent<engine::NavMeshAgentComponent>();
}

void AutoMove::OnEnable() {
    engine::NavMeshAgentComponent* agent = Agent();
    if (agent == nullptr) return;
    // OnDisable switched it off; it comes back with this component.
    agent->setEnabled(true);
    agent->agent().setSpeed(engine::Random::Range(speedMin, speedMax));
    StartCoroutine(IE_Roam(), "AutoMove.roam");
}

void AutoMove::OnDisable() {
    if (engine::NavMeshAgentComponent* agent = Agent()) agent->setEnabled(false);
}

void AutoMove::SetDestination(const engine::Vec3& target) {
    engine::NavMeshAgentComponent* agent = Agent();
    if (agent == nullptr) return;
    engine::NavSystem& nav = engine::NavSystem::Main();
    engine::Vec3 goal = target;
    if (!nav.SamplePosition(goal, MapPrefab::kSampleDistance)) {
        if (auto edge = nav.FindClosestEdge(goal))
            goal = edge->position;
        else
            goal = MapPrefab::RandomPoint();
    }
    // This comes before the agent gets its goal, so that it sets out from the mesh; if no edge is
    // found, it stays where it is.
    if (!agent->isOnNavMesh())
        if (auto edge = nav.FindClosestEdge(transform().position())) agent->Warp(edge->position);
    // Holds the adjusted goal, which can differ from the point asked for.
    lastTarget_ = goal;
    agent->SetDestination(goal);
}

bool AutoMove::IsReachDestination() const {
    const engine::NavMeshAgentComponent* agent = Agent();
    // Counting an agent off the mesh as arrived makes the roam loop call SetDestination again,
    // which tries to warp it back.
    if (agent == nullptr || !agent->isOnNavMesh()) return true;
    // The tolerance is a floor: with a stopping distance of zero, coming that close still counts
    // as arrival.
    return agent->agent().IsWithinDistance(
        std::max(agent->agent().stoppingDistance(), engine::NavSystem::kArrivalTolerance));
}

engine::Routine AutoMove::IE_Roam() {
    SetDestination(MapPrefab::RandomPoint());
    for (;;) {
        co_await WaitForSecondsCache::Get(kCheckInterval);
        if (IsReachDestination()) SetDestination(MapPrefab::RandomPoint());
    }
}

}  // namespace game
