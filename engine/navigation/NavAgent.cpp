/*
 * Passes a handle's requests on to the NavSystem named in its shared state and answers plain reads
 * from that state directly. Requests that need the mesh check valid() first, so an empty handle,
 * or one whose system pointer is null, gives false or infinity without calling out. Settings need
 * only the state and can be changed without a system. setEnabled and Warp both clear the
 * destination flags before they call Place, so an agent comes back onto the mesh with no walk left
 * over.
 */
#include "engine/navigation/NavAgent.h"

#include <cmath>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/navigation/NavAgentState.h"
#include "engine/navigation/NavSystem.h"

namespace engine {

namespace {

// settings() returns a reference, so an empty handle needs an object that outlives the call; its
// getters then give the defaults, such as a speed of 3.5.
const NavAgentSettings kNoSettings{};

// Guards a setter's value: negative or not a number is refused with a log line.
bool Acceptable(float value, const char* what) {
    // Zero passes here; setRadius refuses it by itself.
    if (std::isfinite(value) && value >= 0.0f) return true;
    Log::Warning(std::string("NavAgent: ignored ") + what + " " + std::to_string(value));
    return false;
}

}  // namespace

NavAgent::~NavAgent() {
    Release();
}

// Moving leaves the other handle's pointer null, so its destructor has no agent to release.
NavAgent::NavAgent(NavAgent&& other) noexcept : state_(std::move(other.state_)) {}

NavAgent& NavAgent::operator=(NavAgent&& other) noexcept {
    if (this != &other) {
        // The agent held so far must leave its system before state_ is overwritten. Without the
        // self check, a handle moved onto itself would release its own agent.
        Release();
        state_ = std::move(other.state_);
    }
    return *this;
}

void NavAgent::Release() {
    // The system is told while the state is still alive. With a null system only this handle's
    // share of the state is dropped.
    if (state_ && state_->system) state_->system->Release(*state_);
    state_.reset();
}

bool NavAgent::valid() const {
    return state_ && state_->system;
}

bool NavAgent::enabled() const {
    return state_ && state_->enabled;
}

void NavAgent::setEnabled(bool value) {
    // Returning on an unchanged value keeps a running walk: enabling an enabled agent would
    // otherwise clear its destination below.
    if (!valid() || state_->enabled == value) return;
    state_->enabled = value;
    state_->hasDestination = false;
    state_->arrived = false;
    if (value)
        state_->system->Place(*state_);
    else
        state_->system->Unplace(*state_);
}

float NavAgent::speed() const {
    return settings().speed;
}

void NavAgent::setSpeed(float unitsPerSecond) {
    if (!state_ || !Acceptable(unitsPerSecond, "speed")) return;
    state_->settings.speed = unitsPerSecond;
}

float NavAgent::acceleration() const {
    return settings().acceleration;
}

void NavAgent::setAcceleration(float unitsPerSecondSquared) {
    if (!state_ || !Acceptable(unitsPerSecondSquared, "acceleration")) return;
    state_->settings.acceleration = unitsPerSecondSquared;
}

float NavAgent::radius() const {
    return settings().radius;
}

void NavAgent::setRadius(float value) {
    // A radius of zero is refused without a log line, which keeps the stored radius above zero.
    if (!state_ || !Acceptable(value, "radius") || value == 0.0f) return;
    state_->settings.radius = value;
}

float NavAgent::stoppingDistance() const {
    return settings().stoppingDistance;
}

void NavAgent::setStoppingDistance(float value) {
    if (!state_ || !Acceptable(value, "stopping distance")) return;
    state_->settings.stoppingDistance = value;
}

const NavAgentSettings& NavAgent::settings() const {
    return state_ ? state_->settings : kNoSettings;
}

bool NavAgent::isOnNavMesh() const {
    return valid() && state_->system->IsOnMesh(*state_);
}

bool NavAgent::SetDestination(const Vec3& destination) {
    return valid() && state_->system->RequestDestination(*state_, destination);
}

void NavAgent::ResetPath() {
    if (!valid()) return;
    state_->system->StopAgent(*state_);
    state_->hasDestination = false;
    state_->arrived = false;
}

bool NavAgent::hasPath() const {
    return valid() && state_->hasDestination;
}

bool NavAgent::pathPending() const {
    return valid() && state_->system->PathPending(*state_);
}

Vec3 NavAgent::destination() const {
    return state_ ? state_->destination.position : Vec3(0.0f);
}

float NavAgent::remainingDistance() const {
    // Infinity fails a test such as "remaining <= 0.5", so a handle without a system does not look
    // as if it had arrived.
    if (!valid()) return std::numeric_limits<float>::infinity();
    return state_->system->RemainingDistance(*state_);
}

bool NavAgent::IsWithinDistance(float distance) const {
    return valid() && state_->system->RemainingWithin(*state_, distance);
}

Vec3 NavAgent::position() const {
    return state_ ? state_->position : Vec3(0.0f);
}

Vec3 NavAgent::velocity() const {
    return state_ ? state_->velocity : Vec3(0.0f);
}

bool NavAgent::Warp(const Vec3& position, bool keepDestination) {
    if (!state_) return false;
    if (!std::isfinite(position.x) || !std::isfinite(position.y) || !std::isfinite(position.z)) {
        Log::Warning("NavAgent: ignored a warp to a position that is not finite");
        return isOnNavMesh();
    }
    NavSystem* system = state_->system;
    // Both are copied out before the flags are cleared, so that the walk can be asked for again at
    // the end.
    const bool hadDestination = state_->hasDestination;
    const Vec3 target = state_->destination.position;
    if (!system || !state_->enabled) {
        state_->position = position;
        return false;
    }
    // Place is given only the state, so the new position has to be written between leaving the
    // mesh and being placed again.
    system->Unplace(*state_);
    state_->position = position;
    state_->hasDestination = false;
    state_->arrived = false;
    system->Place(*state_);
    // The result of this request is not passed on: the return value tells whether the agent is on
    // the mesh, not whether the walk goes on.
    if (keepDestination && hadDestination) system->RequestDestination(*state_, target);
    return isOnNavMesh();
}

}  // namespace engine
