#pragma once
// A handle to one agent of a NavSystem: move-only, and the agent leaves the system when
// the handle is destroyed. Agents move only in NavSystem::Update. A default-made
// handle, or one whose system is gone, is off the mesh and ignores every request.
//
// Lifecycle: created enabled at a position; SetDestination starts a walk; the system
// stops the agent once its remaining distance is within the stopping distance (with a
// stopping distance below 0.1 the agent is set exactly on the path's end). An agent that
// has arrived stays arrived until its next destination: others may push it aside, but it
// does not walk back, so two agents sent to one point never hold each other up for good.
// Disabling takes
// the agent off the mesh (position kept, path dropped); enabling puts it back where it
// was, on the mesh if the mesh is near enough.
#include <memory>

#include "engine/core/Math.h"
#include "engine/navigation/NavAgentSettings.h"

namespace engine {

struct NavAgentState;
class NavSystem;

class NavAgent {
  public:
    NavAgent() = default;
    ~NavAgent();
    NavAgent(NavAgent&& other) noexcept;
    NavAgent& operator=(NavAgent&& other) noexcept;
    NavAgent(const NavAgent&) = delete;
    NavAgent& operator=(const NavAgent&) = delete;

    bool valid() const;

    bool enabled() const;
    void setEnabled(bool value);

    float speed() const;
    void setSpeed(float unitsPerSecond);
    float acceleration() const;
    void setAcceleration(float unitsPerSecondSquared);
    float radius() const;
    void setRadius(float value);
    float stoppingDistance() const;
    void setStoppingDistance(float value);
    const NavAgentSettings& settings() const;

    // Enabled and standing on a polygon of the system's active mesh.
    bool isOnNavMesh() const;

    // Walks to the mesh point nearest to destination, which must lie within 2 units of
    // it. False, with nothing changed, when the agent is off the mesh or no mesh
    // point is near destination.
    bool SetDestination(const Vec3& destination);
    // Stops and forgets the destination.
    void ResetPath();
    bool hasPath() const;
    // True from SetDestination until the path has been planned (planning runs in Update).
    bool pathPending() const;
    // The destination put on the mesh (meaningful while hasPath()).
    Vec3 destination() const;
    // Path length left to the destination; once arrived, what was left when it stopped
    // (within the stopping distance). 0 without a destination; the straight-line
    // distance while the path is still being planned or could not be found; +infinity
    // when the agent is off the mesh.
    float remainingDistance() const;
    // remainingDistance() <= distance, cheaply while the agent is far from its end (the
    // path is never shorter than the straight line). False off the mesh.
    bool IsWithinDistance(float distance) const;

    Vec3 position() const;
    Vec3 velocity() const;
    // Moves the agent at once. On: put on the mesh near position (see NavCrowdSettings) and
    // the path dropped unless keepDestination. Off (disabled): the position is kept for
    // when it is enabled. Returns isOnNavMesh().
    bool Warp(const Vec3& position, bool keepDestination = false);

  private:
    friend class NavSystem;
    explicit NavAgent(std::shared_ptr<NavAgentState> state) : state_(std::move(state)) {}
    void Release();

    std::shared_ptr<NavAgentState> state_;
};

}  // namespace engine
