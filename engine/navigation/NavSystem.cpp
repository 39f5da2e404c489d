#include "engine/navigation/NavSystem.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavAgentState.h"

namespace engine {

namespace {

// How far a destination may lie from the mesh point it is put on.
constexpr float kDestinationReach = 2.0f;
// A corner this close (or within one step) is passed.
constexpr float kCornerReach = 0.05f;

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

NavSystem::NavSystem(NavCrowdSettings crowdSettings) : crowdSettings_(crowdSettings) {
    if (!(crowdSettings_.maxAgentRadius > 0.0f)) crowdSettings_.maxAgentRadius = 1.0f;
}

NavSystem::~NavSystem() {
    for (auto& a : agents_) {
        a->system = nullptr;
        a->placed = false;
    }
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
    PlaceAllOnActiveMesh();
    return handle;
}

bool NavSystem::Remove(NavMeshHandle handle) {
    const auto it = std::find_if(meshes_.begin(), meshes_.end(),
                                 [&](const LoadedMesh& m) { return m.handle == handle; });
    if (it == meshes_.end()) return false;
    const bool wasActive = it->mesh.get() == walkMesh_;
    if (wasActive) {
        // The agents' corridors point into this mesh: take them off before it goes.
        for (auto& a : agents_) Unplace(*a);
        walkMesh_ = nullptr;
    }
    meshes_.erase(it);
    if (wasActive) PlaceAllOnActiveMesh();
    return true;
}

void NavSystem::RemoveAll() {
    for (auto& a : agents_) Unplace(*a);
    walkMesh_ = nullptr;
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

void NavSystem::PlaceAllOnActiveMesh() {
    for (auto& a : agents_) Unplace(*a);
    walkMesh_ = activeMesh();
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
    if (!agent.enabled || !walkMesh_ || agent.placed) return;
    // An agent further than the placement reach stays off the mesh.
    const float reach = 2.0f * crowdSettings_.maxAgentRadius;
    if (!Finite(agent.position) || !std::isfinite(reach)) return;
    // Within reach at all (as SamplePosition tells), then the nearest point in a flatter box.
    const NavMeshQuery& query = walkMesh_->query();
    const auto near = query.NearestPoint(agent.position, Vec3(reach));
    if (!near || glm::length(near->position - agent.position) > reach) return;
    const auto where = query.NearestPointWithin(
        agent.position, Vec3(reach, 1.5f * crowdSettings_.maxAgentRadius, reach), *near,
        Vec3(reach));
    if (!where) return;
    agent.corridor.Reset(*where);
    agent.placed = true;
    agent.position = where->position;
    agent.velocity = Vec3(0.0f);
    agent.planPending = false;
    agent.planFailed = false;
}

void NavSystem::Unplace(NavAgentState& agent) {
    agent.placed = false;
    agent.planPending = false;
    agent.velocity = Vec3(0.0f);
}

void NavSystem::Release(NavAgentState& agent) {
    Unplace(agent);
    agent.system = nullptr;
    std::erase_if(agents_, [&](const auto& a) { return a.get() == &agent; });
}

bool NavSystem::IsOnMesh(const NavAgentState& agent) const {
    return agent.placed && walkMesh_ != nullptr;
}

bool NavSystem::RequestDestination(NavAgentState& agent, const Vec3& point) {
    if (!IsOnMesh(agent) || !Finite(point)) return false;
    const auto nearest = walkMesh_->query().NearestPoint(point, Vec3(kDestinationReach));
    if (!nearest || glm::length(nearest->position - point) > kDestinationReach) return false;
    agent.hasDestination = true;
    agent.arrived = false;
    agent.blockedSeconds = 0.0f;
    agent.destination = *nearest;
    // Planned in the next update, so several requests in one frame cost one search.
    agent.planPending = true;
    agent.planFailed = false;
    return true;
}

void NavSystem::Plan(NavAgentState& agent) {
    agent.planPending = false;
    const NavMeshQuery& query = walkMesh_->query();
    NavPath path = query.FindPath(agent.corridor.location(), agent.destination);
    if (path.polygons.empty()) {
        agent.planFailed = true;
        agent.corridor.Reset(agent.corridor.location());
        return;
    }
    // Out of reach: the walk ends where the way gets closest.
    Vec3 end = agent.destination.position;
    if (!path.complete) end = query.ClosestPointOn(path.polygons.back(), end).value_or(end);
    agent.corridor.SetPath(end, std::move(path.polygons), query);
}

void NavSystem::StopAgent(NavAgentState& agent) {
    if (agent.placed) agent.corridor.Reset(agent.corridor.location());
    agent.planPending = false;
    agent.velocity = Vec3(0.0f);
    agent.heading = Vec3(0.0f);
}

bool NavSystem::PathPending(const NavAgentState& agent) const {
    return agent.hasDestination && !agent.arrived && IsOnMesh(agent) && agent.planPending;
}

float NavSystem::RemainingDistance(const NavAgentState& agent) const {
    if (!IsOnMesh(agent)) return std::numeric_limits<float>::infinity();
    if (!agent.hasDestination) return 0.0f;
    if (agent.arrived) return agent.arrivedRemaining;
    if (agent.planPending || agent.planFailed)
        return glm::length(agent.destination.position - agent.position);
    return agent.corridor.RemainingLength();
}

bool NavSystem::RemainingWithin(const NavAgentState& agent, float distance) const {
    if (!IsOnMesh(agent)) return false;
    if (!agent.hasDestination) return distance >= 0.0f;
    if (agent.arrived) return agent.arrivedRemaining <= distance;
    // The path is never shorter than the straight line to its end.
    const Vec3& end = agent.planPending || agent.planFailed ? agent.destination.position
                                                            : agent.corridor.target();
    if (glm::length(end - agent.position) > distance) return false;
    return RemainingDistance(agent) <= distance;
}

// Desired velocity toward the next corner, reached with the agent's acceleration; near the
// end it brakes so that it comes to rest on it.
void NavSystem::Steer(NavAgentState& agent, float deltaTime) {
    const NavAgentSettings& s = agent.settings;
    Vec3 desired(0.0f);
    agent.heading = Vec3(0.0f);
    float stepLimit = std::numeric_limits<float>::infinity();
    if (agent.hasDestination && !agent.arrived && !agent.planFailed) {
        const float reach = std::max(kCornerReach, s.speed * deltaTime);
        const Vec3 corner = agent.corridor.NextCorner(reach, walkMesh_->query());
        Vec3 toCorner(corner.x - agent.position.x, 0.0f, corner.z - agent.position.z);
        const float distance = glm::length(toCorner);
        if (distance > 1.0e-4f) {
            agent.heading = toCorner / distance;
            float speed = s.speed;
            if (agent.corridor.headingForTarget()) {
                if (s.acceleration > 0.0f)
                    speed = std::min(speed, std::sqrt(2.0f * s.acceleration * distance));
                stepLimit = distance;
            }
            desired = agent.heading * speed;
        }
    }
    Vec3 change = desired - agent.velocity;
    const float most = s.acceleration * deltaTime;
    const float length = glm::length(change);
    if (length > most) change *= most / length;
    agent.velocity += change;
    agent.velocity.y = 0.0f;
    // The last step ends on the end, not past it.
    const float step = glm::length(agent.velocity) * deltaTime;
    if (step > stepLimit) agent.velocity *= stepLimit / step;
}

// Two agents pushing against each other head-on (on a bridge, say) cancel out for ever.
// One that has wanted to walk but stood still for a moment steps to its right, as people
// do; two facing each other then step to opposite sides and pass.
void NavSystem::Unblock(NavAgentState& agent, const Vec3& before, float deltaTime) {
    constexpr float kBlockedSpeedShare = 0.1f;
    constexpr float kBlockedSeconds = 0.25f;
    // Measured by where it got to: pushed back, it still has its full walking velocity.
    const Vec3 moved(agent.position.x - before.x, 0.0f, agent.position.z - before.z);
    const float speed = glm::length(moved) / deltaTime;
    if (speed >= kBlockedSpeedShare * agent.settings.speed || glm::length(agent.heading) < 0.5f) {
        agent.blockedSeconds = 0.0f;
        return;
    }
    agent.blockedSeconds += deltaTime;
    if (agent.blockedSeconds < kBlockedSeconds) return;
    const Vec3 right(agent.heading.z, 0.0f, -agent.heading.x);
    agent.corridor.MovePosition(agent.position + right * (0.5f * agent.settings.speed * deltaTime),
                                walkMesh_->query());
    agent.position = agent.corridor.position();
}

// After the move: a lost corridor is planned again, a stuck walker steps aside, and an
// agent within its stopping distance stops.
void NavSystem::FinishStep(NavAgentState& agent, const Vec3& before, float deltaTime) {
    if (!agent.hasDestination || agent.arrived || agent.planPending || agent.planFailed) return;
    if (agent.corridor.lost()) Plan(agent);
    Unblock(agent, before, deltaTime);
    const float stop = agent.settings.stoppingDistance;
    if (!RemainingWithin(agent, std::max(stop, kArrivalTolerance))) return;
    float remaining = RemainingDistance(agent);
    if (stop < kArrivalTolerance) {
        // Finish the last few centimetres along the surface.
        const Vec3 end = agent.corridor.target();
        agent.corridor.MovePosition(end, walkMesh_->query());
        agent.position = agent.corridor.position();
        remaining = glm::length(end - agent.position);
    }
    StopAgent(agent);
    agent.arrived = true;
    agent.arrivedRemaining = remaining;
}

void NavSystem::Update(float deltaTime) {
    if (!walkMesh_ || !(deltaTime > 0.0f)) return;
    const NavMeshQuery& query = walkMesh_->query();
    placed_.clear();
    bodies_.clear();
    for (auto& a : agents_) {
        if (!a->placed) continue;
        if (a->planPending) Plan(*a);
        Steer(*a, deltaTime);
        NavBody body;
        body.position = a->position + a->velocity * deltaTime;
        body.radius = a->settings.radius;
        body.keepsApart = a->settings.avoidOthers;
        body.heading = a->heading;
        placed_.push_back(a.get());
        bodies_.push_back(body);
    }
    separation_.Resolve(bodies_);
    for (std::size_t i = 0; i < placed_.size(); ++i) {
        NavAgentState& a = *placed_[i];
        const Vec3 before = a.position;
        a.corridor.MovePosition(bodies_[i].position, query);
        a.position = a.corridor.position();
        FinishStep(a, before, deltaTime);
    }
}

}  // namespace engine
