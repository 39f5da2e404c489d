/*
 * Walks a frog to a destination with a navigation agent while turning its body by hand. A task's
 * EnemySetDestination data reaches NavMeshAgent_Start, which passes it to SetDestination; that
 * moves the point, and if need be the body, onto the mesh before the agent gets it.
 * NavMeshAgent_Update then turns the root along the agent's velocity, and IsReachDestination
 * reports arrival. Init has to find the agent first, as without one no walking takes place.
 */
#include "game/characters/CharactorNavMeshAgent.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavMeshAgentComponent.h"
#include "engine/navigation/NavSystem.h"
#include "engine/physics/Collider.h"
#include "game/characters/CharactorCells.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/CharactorMatchLinks.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/StateAction.h"

namespace game {

PB_COMPONENT(CharactorNavMeshAgent);
PB_STATE_ACTION(CharactorNavMeshAgent, NavMeshAgent_Start);
PB_STATE_ACTION(CharactorNavMeshAgent, NavMeshAgent_Update);
PB_STATE_ACTION(CharactorNavMeshAgent, NavMeshAgent_Stop);

namespace {
constexpr float kOnMeshDistance = 0.2f;
constexpr float kTurnSpeed = 0.1f;  // slower than this the agent is standing
}  // namespace

void CharactorNavMeshAgent::Init() {
    engine::GameObject* frog = root != nullptr ? root->gameObject() : gameObject();
    agent = frog->GetComponentInChildren<engine::NavMeshAgentComponent>(true);
    // A frog given legs at run time (the tutorial's player) carries no agent of its own.
    if (agent == nullptr) agent = frog->AddComponent<engine::NavMeshAgentComponent>();
    col = frog->GetComponent<engine::Collider>();
    // A frog that died with its agent and body switched off comes back with both on.
    ActiveAgent(true);
    if (agent == nullptr || !data) return;
    agent->agent().setSpeed(data->moveSpeed.Value());
    ListenCell(data->moveSpeed, this, [this](const float& speed) {
        if (agent != nullptr) agent->agent().setSpeed(speed);
    });
}

void CharactorNavMeshAgent::OnDestroy() {
    // The callback holds this module's pointer, so it has to leave the cell before the module is
    // gone.
    if (data) data->moveSpeed.RemoveListener(this);
    BaseCharactorModule::OnDestroy();
}

void CharactorNavMeshAgent::ActiveAgent(bool active) {
    if (agent != nullptr) agent->setEnabled(active);
    if (col != nullptr) col->setEnabled(active);
}

void CharactorNavMeshAgent::NavMeshAgent_Start() {
    const auto* d =
        AsData<EnemyDestinationTransferData>(GetTransferData(State::EnemySetDestination));
    if (d == nullptr) return;
    SetDestination(d->destination);
}

void CharactorNavMeshAgent::SetDestination(const engine::Vec3& position) {
    const engine::NavSystem& nav = engine::NavSystem::Main();
    engine::Vec3 p = position;
    // A point within 0.2 of the mesh is kept as given. Otherwise the nearest edge is used, then a
    // random point of the match, and if neither exists the raw position stays.
    if (!nav.SamplePosition(position, kOnMeshDistance)) {
        if (auto edge = nav.FindClosestEdge(position))
            p = edge->position;
        else if (auto random = CharactorMatchLinks::RandomPoint())
            p = *random;
    }
    targetPos = p;
    ActiveAgent(true);
    if (agent == nullptr) return;
    // The agent is switched on before this question is asked. Off the mesh, the body is set on the
    // nearest edge while agent and collider are off, and the destination is handed over after both
    // are back on.
    if (!agent->isOnNavMesh()) {
        ActiveAgent(false);
        engine::Transform& body = root != nullptr ? root->transform() : transform();
        if (auto edge = nav.FindClosestEdge(body.position())) body.setPosition(edge->position);
        ActiveAgent(true);
    }
    agent->SetDestination(targetPos);
}

bool CharactorNavMeshAgent::IsReachDestination() const {
    // Off the mesh counts as not arrived, so a caller waiting for arrival goes on waiting.
    if (agent == nullptr || !agent->isOnNavMesh()) return false;
    return agent->agent().IsWithinDistance(agent->agent().stoppingDistance());
}

void CharactorNavMeshAgent::NavMeshAgent_Update() {
    if (agent == nullptr || !data || root == nullptr) return;
    engine::Vec3 v = agent->agent().velocity();
    v.y = 0.0f;
    if (glm::length(v) < kTurnSpeed) return;
    engine::Transform& body = root->transform();
    const engine::Quat look = glm::quatLookAtLH(glm::normalize(v), engine::Vec3(0, 1, 0));
    // The share of the turn made this frame: rotateSpeed 5 over 0.02 s covers a tenth of the angle
    // left. The cap at 1 makes a long frame land on the target instead of swinging past it.
    const float t = std::clamp(data->rotateSpeed.Value() * engine::Time::deltaTime(), 0.0f, 1.0f);
    body.setRotation(glm::slerp(body.rotation(), look, t));
}

std::span<const CharactorState> CharactorNavMeshAgent::DataStates() const {
    static constexpr State kRead[] = {State::EnemySetDestination};
    return kRead;
}

}  // namespace game
