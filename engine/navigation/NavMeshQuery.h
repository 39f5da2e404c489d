#pragma once
// The mesh queries navigation is built on: nearest point, path, straight path, move along
// the surface, raycast and height. This is the only place that talks to Detour's query
// object; the corridor and steering on top of it use these calls alone, so any build of
// the library that offers them (the browser build has no crowd) serves the same agents.
// Results are in engine types; no Detour status leaks out. Main thread only: the query
// object keeps scratch state.
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavPolygonGrid.h"
#include "engine/navigation/NavTypes.h"

class dtNavMesh;
class dtNavMeshQuery;

namespace engine {

class NavMeshQuery {
  public:
    // Nullptr, with a log line, when the query object cannot be set up.
    static std::unique_ptr<NavMeshQuery> Create(const dtNavMesh& mesh);
    ~NavMeshQuery();
    NavMeshQuery(const NavMeshQuery&) = delete;
    NavMeshQuery& operator=(const NavMeshQuery&) = delete;

    // The walkable point nearest to point inside the box point +- halfExtents. A point
    // standing on one polygon (within the climb height) is answered from the polygon grid;
    // the rest, and ties, by Detour's search, which gives the same answer.
    std::optional<NavLocation> NearestPoint(const Vec3& point, const Vec3& halfExtents) const;
    // NearestPoint(point, halfExtents) when found is NearestPoint(point, foundHalfExtents)
    // for a box that holds this one: the search keeps the first polygon at the smallest
    // distance in an order a smaller box keeps too, so found's polygon, if it reaches into
    // the smaller box, is its answer as well, and no search is needed.
    std::optional<NavLocation> NearestPointWithin(const Vec3& point, const Vec3& halfExtents,
                                                  const NavLocation& found,
                                                  const Vec3& foundHalfExtents) const;
    // The same by Detour's search alone.
    std::optional<NavLocation> SearchNearestPoint(const Vec3& point, const Vec3& halfExtents) const;

    // Polygons from start to end, at most maxPolygons. When end cannot be reached (or the
    // limit cuts the path) the path ends on the polygon closest to it and complete is false.
    // Empty when the start or end polygon is not on this mesh.
    NavPath FindPath(const NavLocation& start, const NavLocation& end, int maxPolygons = 256) const;

    // The corners of the shortest way from start to end inside polygons (a path from
    // FindPath starting on start's polygon), start left out, at most maxCorners; the last
    // one is end when the list is not cut short. Empty when the polygons are not valid.
    std::vector<Vec3> StraightPath(const Vec3& start, const Vec3& end,
                                   std::span<const NavPolyRef> polygons, int maxCorners) const;
    // The same into corners (its room kept from call to call).
    void StraightPath(const Vec3& start, const Vec3& end, std::span<const NavPolyRef> polygons,
                      int maxCorners, std::vector<Vec3>& corners) const;

    // Where a mover on from ends up walking toward to without leaving the walkable area
    // (it slides along borders), with the polygons it passed, from's first. The height is
    // the surface's. From itself when from is not on this mesh.
    NavMove MoveAlongSurface(const NavLocation& from, const Vec3& to) const;

    // A walkability ray from from toward to across the surface: hit at the first border
    // in the way (fraction along the ray and the border's normal), no hit when to can be
    // seen from from.
    NavRayHit Raycast(const NavLocation& from, const Vec3& to) const;

    // The surface height under point on polygon, if point lies over it.
    std::optional<float> Height(NavPolyRef polygon, const Vec3& point) const;
    // The point of polygon nearest to point.
    std::optional<Vec3> ClosestPointOn(NavPolyRef polygon, const Vec3& point) const;
    bool IsValid(NavPolyRef polygon) const;

  private:
    NavMeshQuery() = default;
    void SlideOnce(const NavLocation& from, const Vec3& to, NavMove& move) const;
    std::optional<NavLocation> StandingOn(const Vec3& point, const Vec3& halfExtents) const;
    void FindFlatPolygons();
    void BuildPolygonGrid();
    void CopyPolygonCorners();

    // A polygon's corners side by side, as Detour's own tests take them.
    struct PolygonCorners {
        int count = 0;
        float verts[3 * 6] = {};
        float flatHeight = 0.0f;  // a level polygon's height, NaN for one that is not
    };
    // The corners of a valid polygon of this mesh, nullptr for any other reference (the
    // checks Detour makes of a reference).
    const PolygonCorners* CornersOf(NavPolyRef polygon) const;

    const dtNavMesh* mesh_ = nullptr;
    dtNavMeshQuery* query_ = nullptr;
    // Per tile and polygon: the height of a flat polygon, NaN for one that is not. Most
    // polygons of an arena are flat, and their height needs no triangle search.
    std::vector<std::vector<float>> flatHeights_;
    NavPolygonGrid grid_;
    // Every tile's polygons' corners in one list, copied once (the mesh never changes), and
    // per tile its salt and where its polygons begin.
    struct TileCorners {
        unsigned int salt = 0;
        std::size_t first = 0, count = 0;
    };
    std::vector<TileCorners> tileCorners_;
    std::vector<PolygonCorners> corners_;
    // How a reference holds its salt, tile and polygon, as the mesh decodes it.
    struct RefFields {
        unsigned int polyMask = 0, tileMask = 0, saltMask = 0, tileShift = 0, saltShift = 0;
    };
    RefFields refFields_;
    // Scratch for one query at a time (main thread only).
    mutable std::vector<std::uint32_t> polys_;
    mutable std::vector<float> verts_;
};

}  // namespace engine
