#pragma once
// The navigation meshes in use and the agents walking on them.
//
// Meshes: any number may be loaded; queries look at all of them. Agents walk on the
// active mesh, the one loaded last; loading or removing a mesh that changes the active
// one puts every enabled agent back on the new active mesh where it stands (paths are
// dropped) or leaves it off the mesh when there is none.
//
// Agents move only in Update(deltaTime): each plans its way with the active mesh's
// queries, follows it with its own corridor (NavCorridor), steers for the next corner with
// its speed and acceleration, and is kept apart from the others (NavSeparation). There is
// no limit on the number of agents. Main() is the system of the running game: on
// first use it joins the frame loop's Update phase (after the Update hooks) and is updated
// with the frame's game time, and Engine::Reset unloads its meshes. Tests and tools may make
// systems of their own and update them by hand.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavAgent.h"
#include "engine/navigation/NavAgentSettings.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavSeparation.h"
#include "engine/navigation/NavTypes.h"

namespace engine {

struct NavAgentState;

// Names one loaded mesh; 0 is no mesh.
struct NavMeshHandle {
    int id = 0;
    bool valid() const { return id != 0; }
    bool operator==(const NavMeshHandle&) const = default;
};

class NavSystem {
  public:
    explicit NavSystem(NavCrowdSettings crowdSettings = {});
    ~NavSystem();
    NavSystem(const NavSystem&) = delete;
    NavSystem& operator=(const NavSystem&) = delete;

    static NavSystem& Main();

    // --- meshes ---
    // Loads data as the new active mesh; an invalid handle (and a log line) when the data
    // cannot be read.
    NavMeshHandle Load(std::shared_ptr<const NavMeshData> data);
    // False when handle names no loaded mesh.
    bool Remove(NavMeshHandle handle);
    void RemoveAll();
    bool hasMesh() const { return !meshes_.empty(); }
    int meshCount() const { return static_cast<int>(meshes_.size()); }
    const NavMesh* activeMesh() const;
    const NavMesh* Find(NavMeshHandle handle) const;

    // --- queries over every loaded mesh (see NavMesh); empty when none is loaded ---
    std::optional<NavHit> SamplePosition(const Vec3& point, float maxDistance) const;
    std::optional<NavHit> FindClosestEdge(const Vec3& point) const;
    // Slides on the mesh that from stands on (or is nearest to).
    std::optional<Vec3> MoveAlongSurface(const Vec3& from, const Vec3& to) const;
    // All loaded meshes' triangles, and the box around their vertices.
    NavTriangulation CalculateTriangulation() const;
    std::optional<NavBounds> Bounds() const;

    // --- agents ---
    // A new enabled agent at position (on the active mesh when it is near enough).
    NavAgent CreateAgent(const Vec3& position, const NavAgentSettings& settings = {});
    int agentCount() const { return static_cast<int>(agents_.size()); }
    // Moves every agent by deltaTime seconds and stops those that arrived.
    void Update(float deltaTime);

    // A stopping distance below this counts as "stop exactly on the end".
    static constexpr float kArrivalTolerance = 0.1f;

  private:
    friend class NavAgent;

    struct LoadedMesh {
        NavMeshHandle handle;
        std::unique_ptr<NavMesh> mesh;
    };

    void PlaceAllOnActiveMesh();
    void Place(NavAgentState& agent);
    void Unplace(NavAgentState& agent);
    void Release(NavAgentState& agent);
    void Plan(NavAgentState& agent);
    void Steer(NavAgentState& agent, float deltaTime);
    void FinishStep(NavAgentState& agent, const Vec3& before, float deltaTime);
    bool IsOnMesh(const NavAgentState& agent) const;
    bool RequestDestination(NavAgentState& agent, const Vec3& point);
    void StopAgent(NavAgentState& agent);
    void Unblock(NavAgentState& agent, const Vec3& before, float deltaTime);
    bool PathPending(const NavAgentState& agent) const;
    float RemainingDistance(const NavAgentState& agent) const;
    bool RemainingWithin(const NavAgentState& agent, float distance) const;
    const NavMesh* MeshNearest(const Vec3& point) const;

    NavCrowdSettings crowdSettings_;
    std::vector<LoadedMesh> meshes_;
    int nextHandle_ = 1;
    const NavMesh* walkMesh_ = nullptr;  // the active mesh, which agents are placed on
    std::vector<std::shared_ptr<NavAgentState>> agents_;
    NavSeparation separation_;
    std::vector<NavBody> bodies_;  // one frame's steps of the placed agents
    std::vector<NavAgentState*> placed_;
};

}  // namespace engine
