#include "engine/navigation/NavMeshQuery.h"

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <cfloat>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/navigation/NavPolyFlags.h"

namespace engine {

namespace {

constexpr int kQueryNodes = 2048;
constexpr int kMaxVisited = 16;

const dtQueryFilter& WalkFilter() {
    static const dtQueryFilter filter = [] {
        dtQueryFilter f;
        f.setIncludeFlags(kNavPolyWalk);
        f.setExcludeFlags(0);
        return f;
    }();
    return filter;
}

Vec3 ToVec3(const float* p) {
    return {p[0], p[1], p[2]};
}

dtPolyRef ToDetour(NavPolyRef ref) {
    return static_cast<dtPolyRef>(ref);
}

}  // namespace

std::unique_ptr<NavMeshQuery> NavMeshQuery::Create(const dtNavMesh& mesh) {
    std::unique_ptr<NavMeshQuery> q(new NavMeshQuery());
    q->query_ = dtAllocNavMeshQuery();
    if (!q->query_ || dtStatusFailed(q->query_->init(&mesh, kQueryNodes))) {
        Log::Error("NavMesh: could not set up navigation queries");
        return nullptr;
    }
    return q;
}

NavMeshQuery::~NavMeshQuery() {
    dtFreeNavMeshQuery(query_);
}

std::optional<NavLocation> NavMeshQuery::NearestPoint(const Vec3& point,
                                                      const Vec3& halfExtents) const {
    dtPolyRef ref = 0;
    float nearest[3];
    bool over = false;
    if (dtStatusFailed(query_->findNearestPoly(&point.x, &halfExtents.x, &WalkFilter(), &ref,
                                               nearest, &over)) ||
        ref == 0)
        return std::nullopt;
    return NavLocation{ref, ToVec3(nearest), over};
}

NavPath NavMeshQuery::FindPath(const NavLocation& start, const NavLocation& end,
                               int maxPolygons) const {
    NavPath out;
    if (maxPolygons < 1) return out;
    std::vector<dtPolyRef> polys(static_cast<std::size_t>(maxPolygons));
    int count = 0;
    const dtStatus status =
        query_->findPath(ToDetour(start.polygon), ToDetour(end.polygon), &start.position.x,
                         &end.position.x, &WalkFilter(), polys.data(), &count, maxPolygons);
    if (dtStatusFailed(status) || count == 0) return out;
    out.polygons.assign(polys.begin(), polys.begin() + count);
    out.complete = !(status & DT_PARTIAL_RESULT) && polys[count - 1] == ToDetour(end.polygon);
    return out;
}

std::vector<Vec3> NavMeshQuery::StraightPath(const Vec3& start, const Vec3& end,
                                             std::span<const NavPolyRef> polygons,
                                             int maxCorners) const {
    std::vector<Vec3> corners;
    if (polygons.empty() || maxCorners < 1) return corners;
    std::vector<dtPolyRef> polys(polygons.begin(), polygons.end());
    // Detour counts the start as a corner.
    const int room = maxCorners + 1;
    std::vector<float> verts(static_cast<std::size_t>(room) * 3);
    int count = 0;
    if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polys.data(),
                                                static_cast<int>(polys.size()), verts.data(),
                                                nullptr, nullptr, &count, room)))
        return corners;
    for (int i = 1; i < count; ++i) corners.push_back(ToVec3(&verts[3 * i]));
    return corners;
}

NavMove NavMeshQuery::MoveAlongSurface(const NavLocation& from, const Vec3& to) const {
    NavMove move = SlideOnce(from, to);
    // A slide ends at the reachable point nearest to its goal, never farther than it
    // started. Detour misses a goal lying exactly on the edge between two polygons and
    // slides to the nearest border instead, which can be far off: the goal is then moved
    // a hair toward the start, off the edge, and failing that the mover stays put.
    const auto worse = [&](const NavMove& m) {
        return glm::length(m.end.position - to) > glm::length(from.position - to) + 1.0e-4f;
    };
    if (!move.visited.empty() && worse(move))
        move = SlideOnce(from, to + (from.position - to) * 1.0e-3f);
    if (!move.visited.empty() && worse(move)) {
        move.end = from;
        move.visited.assign(1, from.polygon);
    }
    return move;
}

NavMove NavMeshQuery::SlideOnce(const NavLocation& from, const Vec3& to) const {
    NavMove move;
    move.end = from;
    dtPolyRef visited[kMaxVisited];
    int count = 0;
    float result[3];
    if (dtStatusFailed(query_->moveAlongSurface(ToDetour(from.polygon), &from.position.x, &to.x,
                                                &WalkFilter(), result, visited, &count,
                                                kMaxVisited)) ||
        count == 0)
        return move;
    move.visited.assign(visited, visited + count);
    move.end.polygon = visited[count - 1];
    move.end.position = ToVec3(result);
    move.end.overPolygon = true;
    float h = 0.0f;
    if (dtStatusSucceed(query_->getPolyHeight(visited[count - 1], result, &h)))
        move.end.position.y = h;
    return move;
}

NavRayHit NavMeshQuery::Raycast(const NavLocation& from, const Vec3& to) const {
    NavRayHit out;
    float t = FLT_MAX;
    float normal[3] = {0.0f, 0.0f, 0.0f};
    dtPolyRef path[kMaxVisited];
    int count = 0;
    if (dtStatusFailed(query_->raycast(ToDetour(from.polygon), &from.position.x, &to.x,
                                       &WalkFilter(), &t, normal, path, &count, kMaxVisited)))
        return out;
    if (t <= 1.0f) {
        out.hit = true;
        out.fraction = t;
        out.normal = ToVec3(normal);
    }
    return out;
}

std::optional<float> NavMeshQuery::Height(NavPolyRef polygon, const Vec3& point) const {
    float h = 0.0f;
    if (dtStatusFailed(query_->getPolyHeight(ToDetour(polygon), &point.x, &h))) return std::nullopt;
    return h;
}

std::optional<Vec3> NavMeshQuery::ClosestPointOn(NavPolyRef polygon, const Vec3& point) const {
    float closest[3];
    if (dtStatusFailed(query_->closestPointOnPoly(ToDetour(polygon), &point.x, closest, nullptr)))
        return std::nullopt;
    return ToVec3(closest);
}

bool NavMeshQuery::IsValid(NavPolyRef polygon) const {
    return polygon != 0 && query_->isValidPolyRef(ToDetour(polygon), &WalkFilter());
}

}  // namespace engine
