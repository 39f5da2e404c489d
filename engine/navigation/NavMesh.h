#pragma once
// A loaded navigation mesh and the queries the game asks of it. Owns the Detour mesh and
// its query object (NavMeshQuery, which agents walk with); everything it returns is in
// engine types (no Detour status leaks out). Main thread only: the query object keeps
// scratch state.
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavMeshQuery.h"
#include "engine/navigation/NavTypes.h"

class dtNavMesh;

namespace engine {

class NavMesh {
  public:
    // Nullptr, with a log line, when the bytes are not a navigation tile this engine can
    // read (damaged or from another build).
    static std::unique_ptr<NavMesh> Create(std::shared_ptr<const NavMeshData> data);
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    const NavMeshData& data() const { return *data_; }
    const std::shared_ptr<const NavMeshData>& sharedData() const { return data_; }
    int polygonCount() const;

    // The walkable surface as triangles, and the box around its vertices.
    const NavTriangulation& triangulation() const { return triangulation_; }
    const NavBounds& bounds() const { return bounds_; }

    // The walkable point nearest to point, if one lies within maxDistance (straight-line
    // distance). A negative or non-finite distance finds nothing.
    std::optional<NavHit> SamplePosition(const Vec3& point, float maxDistance) const;

    // The point on the walkable area's border nearest to point, measured across the ground
    // (x and z). Works from inside and from outside the area, at any distance; empty only
    // when the mesh has no border (never, for a baked mesh) or point is not finite.
    std::optional<NavHit> FindClosestEdge(const Vec3& point) const;

    // Where a mover that stands at from and wants to reach to ends up when it may not
    // leave the walkable area: it slides along borders instead of crossing them. A from
    // off the area is first put on the nearest border point. Only x and z are constrained;
    // the result keeps to.y, so jumps and other height changes pass through. Meant for one
    // frame's step: the slide looks for a way within half the step's length, so a step
    // longer than a gap may come out on its far side. Empty when an input is not finite.
    std::optional<Vec3> MoveAlongSurface(const Vec3& from, const Vec3& to) const;

    // The polygon-level queries agents walk with.
    const NavMeshQuery& query() const { return *query_; }

  private:
    struct Edge {
        Vec3 a, b;
        Vec3 inward;  // horizontal unit normal pointing into the walkable area
    };

    explicit NavMesh(std::shared_ptr<const NavMeshData> data);
    bool Init();
    void CollectEdgesAndTriangles();

    std::shared_ptr<const NavMeshData> data_;
    dtNavMesh* mesh_ = nullptr;
    std::unique_ptr<NavMeshQuery> query_;
    std::vector<Edge> edges_;
    NavTriangulation triangulation_;
    NavBounds bounds_;
};

}  // namespace engine
