#include "engine/navigation/NavSystem.h"

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgentState.h"

namespace engine {

namespace {

constexpr int kMaxCorners = 32;
// How far a destination may lie from the mesh point it is put on.
constexpr float kDestinationReach = 2.0f;

Vec3 ToVec3(const float* p) {
    return {p[0], p[1], p[2]};
}

dtCrowdAgentParams ToParams(const NavAgentSettings& s) {
    dtCrowdAgentParams p{};
    p.radius = s.radius;
    p.height = s.height;
    p.maxAcceleration = s.acceleration;
    p.maxSpeed = s.speed;
    // Neighbours are what an agent is pushed apart from; with no range it meets nobody.
    p.collisionQueryRange = s.avoidOthers ? s.radius * 12.0f : 0.0f;
    p.pathOptimizationRange = s.radius * 30.0f;
    // Steering around others (Detour's avoidance and separation) is left off on purpose:
    // a walker then circles an agent that stands on its destination for ever, where plain
    // pushing lets it shove the stander aside and arrive.
    p.separationWeight = 0.0f;
    p.updateFlags = DT_CROWD_ANTICIPATE_TURNS | DT_CROWD_OPTIMIZE_VIS | DT_CROWD_OPTIMIZE_TOPO;
    p.obstacleAvoidanceType = 0;
    p.queryFilterType = 0;
    return p;
}

}  // namespace

NavSystem::NavSystem(NavCrowdSettings crowdSettings) : crowdSettings_(crowdSettings) {
    if (crowdSettings_.maxAgents < 1) crowdSettings_.maxAgents = 1;
    if (!(crowdSettings_.maxAgentRadius > 0.0f)) crowdSettings_.maxAgentRadius = 1.0f;
}

NavSystem::~NavSystem() {
    for (auto& a : agents_) {
        a->system = nullptr;
        a->crowdIndex = -1;
    }
    dtFreeCrowd(crowd_);
}

NavSystem& NavSystem::Main() {
    static NavSystem system;
    // Agents move with game time, after the frame's Update hooks; a reset of the engine
    // unloads the meshes (the agents go with their objects).
    static const bool installed = [] {
        Engine::AddSystem(FramePhase::Update, "navigation",
                          [] { Main().Update(Time::deltaTime()); });
        Engine::AddResetHook("navigation", [] { Main().RemoveAll(); });
        return true;
    }();
    (void)installed;
    return system;
}

// --- meshes ---

NavMeshHandle NavSystem::Load(std::shared_ptr<const NavMeshData> data) {
    auto mesh = NavMesh::Create(std::move(data));
    if (!mesh) return {};
    const NavMeshHandle handle{nextHandle_++};
    meshes_.push_back({handle, std::move(mesh)});
    RebuildCrowd();
    return handle;
}

bool NavSystem::Remove(NavMeshHandle handle) {
    const auto it = std::find_if(meshes_.begin(), meshes_.end(),
                                 [&](const LoadedMesh& m) { return m.handle == handle; });
    if (it == meshes_.end()) return false;
    const bool wasActive = it->mesh.get() == crowdMesh_;
    if (wasActive) {
        // The crowd points into this mesh: take the agents off before it goes.
        for (auto& a : agents_) Unplace(*a);
        dtFreeCrowd(crowd_);
        crowd_ = nullptr;
        crowdMesh_ = nullptr;
    }
    meshes_.erase(it);
    if (wasActive) RebuildCrowd();
    return true;
}

void NavSystem::RemoveAll() {
    for (auto& a : agents_) Unplace(*a);
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    crowdMesh_ = nullptr;
    meshes_.clear();
}

const NavMesh* NavSystem::activeMesh() const {
    return meshes_.empty() ? nullptr : meshes_.back().mesh.get();
}

const NavMesh* NavSystem::Find(NavMeshHandle handle) const {
    for (const auto& m : meshes_)
        if (m.handle == handle) return m.mesh.get();
    return nullptr;
}

void NavSystem::SetCapacity(int maxAgents) {
    crowdSettings_.maxAgents = std::max(1, maxAgents);
    if (crowd_) RebuildCrowd();
}

void NavSystem::RebuildCrowd() {
    for (auto& a : agents_) Unplace(*a);
    dtFreeCrowd(crowd_);
    crowd_ = nullptr;
    crowdMesh_ = activeMesh();
    if (crowdMesh_) {
        crowd_ = dtAllocCrowd();
        if (!crowd_ || !crowd_->init(crowdSettings_.maxAgents, crowdSettings_.maxAgentRadius,
                                     crowdMesh_->detourMesh())) {
            Log::Error("NavSystem: could not set up the agent crowd");
            dtFreeCrowd(crowd_);
            crowd_ = nullptr;
            crowdMesh_ = nullptr;
        }
    }
    for (auto& a : agents_) {
        a->hasDestination = false;
        a->arrived = false;
        Place(*a);
    }
}

// --- queries ---

std::optional<NavHit> NavSystem::SamplePosition(const Vec3& point, float maxDistance) const {
    std::optional<NavHit> best;
    for (const auto& m : meshes_)
        if (auto hit = m.mesh->SamplePosition(point, maxDistance);
            hit && (!best || hit->distance < best->distance))
            best = hit;
    return best;
}

std::optional<NavHit> NavSystem::FindClosestEdge(const Vec3& point) const {
    std::optional<NavHit> best;
    for (const auto& m : meshes_)
        if (auto hit = m.mesh->FindClosestEdge(point);
            hit && (!best || hit->distance < best->distance))
            best = hit;
    return best;
}

const NavMesh* NavSystem::MeshNearest(const Vec3& point) const {
    if (meshes_.size() == 1) return meshes_.front().mesh.get();
    const NavMesh* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (const auto& m : meshes_) {
        std::optional<NavHit> hit = m.mesh->SamplePosition(point, 0.5f);
        if (!hit) hit = m.mesh->FindClosestEdge(point);
        if (hit && hit->distance < bestDistance) {
            bestDistance = hit->distance;
            best = m.mesh.get();
        }
    }
    return best;
}

std::optional<Vec3> NavSystem::MoveAlongSurface(const Vec3& from, const Vec3& to) const {
    const NavMesh* mesh = MeshNearest(from);
    if (!mesh) return std::nullopt;
    return mesh->MoveAlongSurface(from, to);
}

NavTriangulation NavSystem::CalculateTriangulation() const {
    NavTriangulation all;
    for (const auto& m : meshes_) {
        const NavTriangulation& t = m.mesh->triangulation();
        const auto base = static_cast<std::uint32_t>(all.vertices.size());
        all.vertices.insert(all.vertices.end(), t.vertices.begin(), t.vertices.end());
        for (std::uint32_t i : t.indices) all.indices.push_back(base + i);
    }
    return all;
}

std::optional<NavBounds> NavSystem::Bounds() const {
    std::optional<NavBounds> out;
    for (const auto& m : meshes_) {
        const NavBounds& b = m.mesh->bounds();
        if (!out) {
            out = b;
        } else {
            out->min = glm::min(out->min, b.min);
            out->max = glm::max(out->max, b.max);
        }
    }
    return out;
}

// --- agents ---

NavAgent NavSystem::CreateAgent(const Vec3& position, const NavAgentSettings& settings) {
    auto state = std::make_shared<NavAgentState>();
    state->system = this;
    state->settings = settings;
    state->position = position;
    agents_.push_back(state);
    Place(*state);
    return NavAgent(std::move(state));
}

void NavSystem::Place(NavAgentState& agent) {
    if (!agent.enabled || !crowd_ || agent.crowdIndex >= 0) return;
    // Detour places an agent on any polygon whose box is near, however far the polygon
    // itself is; an agent further than the placement reach stays off the mesh.
    if (!crowdMesh_->SamplePosition(agent.position, 2.0f * crowdSettings_.maxAgentRadius)) return;
    const dtCrowdAgentParams params = ToParams(agent.settings);
    agent.crowdIndex = crowd_->addAgent(&agent.position.x, &params);
    if (agent.crowdIndex < 0) {
        Log::Warning("NavSystem: the crowd is full (" + std::to_string(crowdSettings_.maxAgents) +
                     " agents); an agent stays off the mesh");
        return;
    }
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex);
    if (ag->state == DT_CROWDAGENT_STATE_WALKING) agent.position = ToVec3(ag->npos);
    agent.velocity = Vec3(0.0f);
}

void NavSystem::Unplace(NavAgentState& agent) {
    if (agent.crowdIndex < 0 || !crowd_) {
        agent.crowdIndex = -1;
        return;
    }
    agent.position = ToVec3(crowd_->getAgent(agent.crowdIndex)->npos);
    crowd_->removeAgent(agent.crowdIndex);
    agent.crowdIndex = -1;
    agent.velocity = Vec3(0.0f);
}

void NavSystem::ApplyParameters(NavAgentState& agent) {
    if (agent.crowdIndex < 0 || !crowd_) return;
    const dtCrowdAgentParams params = ToParams(agent.settings);
    crowd_->updateAgentParameters(agent.crowdIndex, &params);
}

void NavSystem::Release(NavAgentState& agent) {
    Unplace(agent);
    agent.system = nullptr;
    std::erase_if(agents_, [&](const auto& a) { return a.get() == &agent; });
}

bool NavSystem::IsOnMesh(const NavAgentState& agent) const {
    if (agent.crowdIndex < 0 || !crowd_) return false;
    return crowd_->getAgent(agent.crowdIndex)->state != DT_CROWDAGENT_STATE_INVALID;
}

bool NavSystem::RequestDestination(NavAgentState& agent, const Vec3& point) {
    if (!IsOnMesh(agent) || !std::isfinite(point.x) || !std::isfinite(point.y) ||
        !std::isfinite(point.z))
        return false;
    const float extents[3] = {kDestinationReach, kDestinationReach, kDestinationReach};
    dtPolyRef ref = 0;
    float nearest[3];
    crowdMesh_->detourQuery()->findNearestPoly(&point.x, extents, crowd_->getFilter(0), &ref,
                                               nearest);
    if (ref == 0 || glm::length(ToVec3(nearest) - point) > kDestinationReach ||
        !crowd_->requestMoveTarget(agent.crowdIndex, ref, nearest))
        return false;
    agent.hasDestination = true;
    agent.arrived = false;
    agent.blockedSeconds = 0.0f;
    agent.destination = ToVec3(nearest);
    return true;
}

void NavSystem::StopAgent(NavAgentState& agent) {
    if (agent.crowdIndex >= 0 && crowd_) {
        crowd_->resetMoveTarget(agent.crowdIndex);
        dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex);
        for (float* v : {ag->vel, ag->dvel, ag->nvel}) v[0] = v[1] = v[2] = 0.0f;
    }
    agent.velocity = Vec3(0.0f);
}

bool NavSystem::PathPending(const NavAgentState& agent) const {
    if (!agent.hasDestination || agent.arrived || !IsOnMesh(agent)) return false;
    const unsigned char s = crowd_->getAgent(agent.crowdIndex)->targetState;
    return s == DT_CROWDAGENT_TARGET_REQUESTING || s == DT_CROWDAGENT_TARGET_WAITING_FOR_QUEUE ||
           s == DT_CROWDAGENT_TARGET_WAITING_FOR_PATH;
}

float NavSystem::RemainingDistance(const NavAgentState& agent) const {
    if (!IsOnMesh(agent)) return std::numeric_limits<float>::infinity();
    if (!agent.hasDestination) return 0.0f;
    if (agent.arrived) return agent.arrivedRemaining;
    dtCrowdAgent* ag = crowd_->getEditableAgent(agent.crowdIndex);
    const Vec3 here = ToVec3(ag->npos);
    if (ag->targetState != DT_CROWDAGENT_TARGET_VALID) return glm::length(agent.destination - here);
    float verts[kMaxCorners * 3];
    unsigned char flags[kMaxCorners];
    dtPolyRef polys[kMaxCorners];
    const int n = ag->corridor.findCorners(verts, flags, polys, kMaxCorners,
                                           crowdMesh_->detourQuery(), crowd_->getFilter(0));
    float total = 0.0f;
    Vec3 last = here;
    for (int i = 0; i < n; ++i) {
        const Vec3 c = ToVec3(&verts[3 * i]);
        total += glm::length(c - last);
        last = c;
    }
    // More corners than the buffer holds: the rest goes in a straight line.
    if (n == 0 || !(flags[n - 1] & DT_STRAIGHTPATH_END))
        total += glm::length(ToVec3(ag->corridor.getTarget()) - last);
    return total;
}

bool NavSystem::RemainingWithin(const NavAgentState& agent, float distance) const {
    if (!IsOnMesh(agent)) return false;
    if (!agent.hasDestination) return distance >= 0.0f;
    if (agent.arrived) return agent.arrivedRemaining <= distance;
    // The path is never shorter than the straight line to its end: a far agent needs no
    // corner search.
    const dtCrowdAgent* ag = crowd_->getAgent(agent.crowdIndex);
    const Vec3 end = ag->targetState == DT_CROWDAGENT_TARGET_VALID
                         ? ToVec3(ag->corridor.getTarget())
                         : agent.destination;
    if (glm::length(end - ToVec3(ag->npos)) > distance) return false;
    return RemainingDistance(agent) <= distance;
}

// Two agents pushing against each other head-on (on a bridge, say) cancel out for ever.
// One that has wanted to walk but stood still for a moment steps to its right, as people
// do; two facing each other then step to opposite sides and pass.
void NavSystem::Unblock(NavAgentState& agent, dtCrowdAgent& ag, const Vec3& before,
                        float deltaTime) {
    constexpr float kBlockedSpeedShare = 0.1f;
    constexpr float kBlockedSeconds = 0.25f;
    // Measured by where it got to: pushed back, it still has its full walking velocity.
    const float speed =
        glm::length(Vec3(ag.npos[0] - before.x, 0.0f, ag.npos[2] - before.z)) / deltaTime;
    if (speed >= kBlockedSpeedShare * agent.settings.speed || ag.ncorners == 0) {
        agent.blockedSeconds = 0.0f;
        return;
    }
    agent.blockedSeconds += deltaTime;
    if (agent.blockedSeconds < kBlockedSeconds) return;
    Vec3 ahead(ag.cornerVerts[0] - ag.npos[0], 0.0f, ag.cornerVerts[2] - ag.npos[2]);
    const float len = glm::length(ahead);
    if (len < 1.0e-4f) return;
    ahead /= len;
    const Vec3 right(ahead.z, 0.0f, -ahead.x);
    const Vec3 step = ToVec3(ag.npos) + right * (0.5f * agent.settings.speed * deltaTime);
    ag.corridor.movePosition(&step.x, crowdMesh_->detourQuery(), crowd_->getFilter(0));
    const float* p = ag.corridor.getPos();
    ag.npos[0] = p[0];
    ag.npos[1] = p[1];
    ag.npos[2] = p[2];
    agent.position = ToVec3(p);
}

void NavSystem::Update(float deltaTime) {
    if (!crowd_ || !(deltaTime > 0.0f)) return;
    crowd_->update(deltaTime, nullptr);
    for (auto& a : agents_) {
        if (a->crowdIndex < 0) continue;
        dtCrowdAgent* ag = crowd_->getEditableAgent(a->crowdIndex);
        const Vec3 before = a->position;
        a->position = ToVec3(ag->npos);
        a->velocity = ToVec3(ag->vel);
        if (!a->hasDestination || a->arrived || ag->targetState != DT_CROWDAGENT_TARGET_VALID)
            continue;
        Unblock(*a, *ag, before, deltaTime);
        const float stop = a->settings.stoppingDistance;
        if (!RemainingWithin(*a, std::max(stop, kArrivalTolerance))) continue;
        float remaining = RemainingDistance(*a);
        const Vec3 end = ToVec3(ag->corridor.getTarget());
        if (stop < kArrivalTolerance) {
            // The crowd slows down near the end without ever quite reaching it; finish the
            // last few centimetres along the surface.
            ag->corridor.movePosition(&end.x, crowdMesh_->detourQuery(), crowd_->getFilter(0));
            const float* p = ag->corridor.getPos();
            ag->npos[0] = p[0];
            ag->npos[1] = p[1];
            ag->npos[2] = p[2];
            a->position = ToVec3(p);
            remaining = glm::length(end - a->position);
        }
        StopAgent(*a);
        a->arrived = true;
        a->arrivedRemaining = remaining;
    }
}

}  // namespace engine
