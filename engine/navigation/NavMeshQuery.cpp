#include "engine/navigation/NavMeshQuery.h"

#include <recastnavigation/DetourCommon.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/navigation/NavPointInPolygon.h"
#include "engine/navigation/NavPolyFlags.h"

namespace engine {

namespace {

constexpr int kQueryNodes = 2048;
constexpr int kMaxVisited = NavMove::kMaxVisited;
// Vertex heights closer than this make a flat polygon.
constexpr float kFlatTolerance = 1.0e-4f;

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

static_assert(sizeof(dtPolyRef) == sizeof(std::uint32_t), "scratch buffers hold Detour refs");

dtPolyRef ToDetour(NavPolyRef ref) {
    return static_cast<dtPolyRef>(ref);
}

static_assert(DT_VERTS_PER_POLYGON == 6, "a polygon's corners fit PolygonCorners");

}  // namespace

std::unique_ptr<NavMeshQuery> NavMeshQuery::Create(const dtNavMesh& mesh) {
    std::unique_ptr<NavMeshQuery> q(new NavMeshQuery());
    q->mesh_ = &mesh;
    q->query_ = dtAllocNavMeshQuery();
    if (!q->query_ || dtStatusFailed(q->query_->init(&mesh, kQueryNodes))) {
        Log::Error("NavMesh: could not set up navigation queries");
        return nullptr;
    }
    q->FindFlatPolygons();
    q->BuildPolygonGrid();
    q->CopyPolygonCorners();
    return q;
}

void NavMeshQuery::CopyPolygonCorners() {
    // A reference's fields, found from the mesh's own decoding of a reference with every bit set.
    unsigned int saltMask = 0, tileMask = 0, polyMask = 0;
    mesh_->decodePolyId(~dtPolyRef{0}, saltMask, tileMask, polyMask);
    refFields_.polyMask = polyMask;
    refFields_.tileMask = tileMask;
    refFields_.saltMask = saltMask;
    refFields_.tileShift = static_cast<unsigned int>(std::popcount(polyMask));
    refFields_.saltShift =
        refFields_.tileShift + static_cast<unsigned int>(std::popcount(tileMask));
    const auto tiles = static_cast<std::size_t>(mesh_->getMaxTiles());
    tileCorners_.assign(tiles, {});
    corners_.clear();
    for (std::size_t ti = 0; ti < tiles; ++ti) {
        const dtMeshTile* tile = mesh_->getTile(static_cast<int>(ti));
        if (!tile || !tile->header) continue;
        TileCorners& t = tileCorners_[ti];
        t.salt = tile->salt;
        t.first = corners_.size();
        t.count = static_cast<std::size_t>(tile->header->polyCount);
        corners_.resize(t.first + t.count);
        for (std::size_t pi = 0; pi < t.count; ++pi) {
            const dtPoly& poly = tile->polys[pi];
            PolygonCorners& c = corners_[t.first + pi];
            c.count = poly.vertCount;
            c.flatHeight = flatHeights_[ti][pi];
            for (int i = 0; i < poly.vertCount; ++i)
                std::copy_n(&tile->verts[3 * poly.verts[i]], 3, &c.verts[3 * i]);
        }
    }
}

const NavMeshQuery::PolygonCorners* NavMeshQuery::CornersOf(NavPolyRef polygon) const {
    const dtPolyRef ref = ToDetour(polygon);
    if (ref == 0) return nullptr;
    const unsigned int salt = (ref >> refFields_.saltShift) & refFields_.saltMask;
    const unsigned int ti = (ref >> refFields_.tileShift) & refFields_.tileMask;
    const unsigned int pi = ref & refFields_.polyMask;
    if (ti >= tileCorners_.size()) return nullptr;
    const TileCorners& t = tileCorners_[ti];
    if (t.salt != salt || pi >= t.count) return nullptr;
    return &corners_[t.first + pi];
}

void NavMeshQuery::FindFlatPolygons() {
    flatHeights_.assign(static_cast<std::size_t>(mesh_->getMaxTiles()), {});
    for (int ti = 0; ti < mesh_->getMaxTiles(); ++ti) {
        const dtMeshTile* tile = mesh_->getTile(ti);
        if (!tile || !tile->header) continue;
        auto& heights = flatHeights_[static_cast<std::size_t>(ti)];
        heights.assign(static_cast<std::size_t>(tile->header->polyCount), std::nanf(""));
        for (int pi = 0; pi < tile->header->polyCount; ++pi) {
            const dtPoly& poly = tile->polys[pi];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            float lo = tile->verts[3 * poly.verts[0] + 1], hi = lo;
            for (int j = 0; j < poly.vertCount; ++j) {
                lo = std::min(lo, tile->verts[3 * poly.verts[j] + 1]);
                hi = std::max(hi, tile->verts[3 * poly.verts[j] + 1]);
            }
            const dtPolyDetail& d = tile->detailMeshes[pi];
            for (unsigned int j = 0; j < d.vertCount; ++j) {
                lo = std::min(lo, tile->detailVerts[3 * (d.vertBase + j) + 1]);
                hi = std::max(hi, tile->detailVerts[3 * (d.vertBase + j) + 1]);
            }
            if (hi - lo <= kFlatTolerance) heights[static_cast<std::size_t>(pi)] = lo;
        }
    }
}

void NavMeshQuery::BuildPolygonGrid() {
    std::vector<NavPolygonGrid::Entry> entries;
    for (int ti = 0; ti < mesh_->getMaxTiles(); ++ti) {
        const dtMeshTile* tile = mesh_->getTile(ti);
        if (!tile || !tile->header) continue;
        const dtPolyRef base = mesh_->getPolyRefBase(tile);
        for (int pi = 0; pi < tile->header->polyCount; ++pi) {
            const dtPoly& poly = tile->polys[pi];
            // The polygons the walk filter lets through, as Detour's search sees them.
            if (poly.getType() != DT_POLYTYPE_GROUND || !(poly.flags & kNavPolyWalk)) continue;
            NavPolygonGrid::Entry e;
            e.polygon = base | static_cast<dtPolyRef>(pi);
            const float* v = &tile->verts[3 * poly.verts[0]];
            e.minX = e.maxX = v[0];
            e.minZ = e.maxZ = v[2];
            for (int j = 1; j < poly.vertCount; ++j) {
                v = &tile->verts[3 * poly.verts[j]];
                e.minX = std::min(e.minX, v[0]);
                e.maxX = std::max(e.maxX, v[0]);
                e.minZ = std::min(e.minZ, v[2]);
                e.maxZ = std::max(e.maxZ, v[2]);
            }
            // Level to the last bit (the detail mesh too): Detour's height there is exact.
            e.flatHeight = v[1];
            const auto level = [&](float y) {
                if (y != e.flatHeight) e.flatHeight = std::nanf("");
            };
            for (int j = 0; j < poly.vertCount; ++j) level(tile->verts[3 * poly.verts[j] + 1]);
            const dtPolyDetail& d = tile->detailMeshes[pi];
            for (unsigned int j = 0; j < d.vertCount; ++j)
                level(tile->detailVerts[3 * (d.vertBase + j) + 1]);
            entries.push_back(e);
        }
    }
    grid_.Build(std::move(entries));
}

NavMeshQuery::~NavMeshQuery() {
    dtFreeNavMeshQuery(query_);
}

std::optional<NavLocation> NavMeshQuery::NearestPoint(const Vec3& point,
                                                      const Vec3& halfExtents) const {
    if (halfExtents.x >= 0.0f && halfExtents.z >= 0.0f)
        if (auto on = StandingOn(point, halfExtents)) return on;
    return SearchNearestPoint(point, halfExtents);
}

std::optional<NavLocation> NavMeshQuery::NearestPointWithin(const Vec3& point,
                                                            const Vec3& halfExtents,
                                                            const NavLocation& found,
                                                            const Vec3& foundHalfExtents) const {
    const bool inside = halfExtents.x <= foundHalfExtents.x &&
                        halfExtents.y <= foundHalfExtents.y && halfExtents.z <= foundHalfExtents.z;
    const PolygonCorners* corners = inside ? CornersOf(found.polygon) : nullptr;
    if (!corners) return NearestPoint(point, halfExtents);
    // Detour gathers a polygon when its bounds, rounded outward, meet the box: bounds of its
    // corners that meet it are enough.
    const Vec3 lo = point - halfExtents, hi = point + halfExtents;
    for (int axis = 0; axis < 3; ++axis) {
        float least = corners->verts[axis], most = least;
        for (int i = 1; i < corners->count; ++i) {
            least = std::min(least, corners->verts[3 * i + axis]);
            most = std::max(most, corners->verts[3 * i + axis]);
        }
        if (!(least <= hi[axis] && most >= lo[axis])) return NearestPoint(point, halfExtents);
    }
    return found;
}

// Detour's search keeps the polygon with the smallest distance, where a polygon the
// point stands over within the climb height counts as distance 0, and takes the first
// of equals. A point over exactly one such polygon (and on the border of no other)
// therefore gets that polygon whichever the search's order; the grid names every
// polygon that can be at distance 0 (those whose box holds the point).
std::optional<NavLocation> NavMeshQuery::StandingOn(const Vec3& point,
                                                    const Vec3& halfExtents) const {
    // Closer than this to a border, a point may be at distance 0 from the polygon
    // beyond it too (the detail mesh's border matches the polygon's up to rounding).
    constexpr float kOnBorder = 1.0e-3f;
    if (!std::isfinite(point.y)) return std::nullopt;
    std::optional<NavLocation> found;
    for (const NavPolygonGrid::Entry& e : grid_.Near(point.x, point.z)) {
        if (!e.Holds(point.x, point.z)) continue;
        const dtMeshTile* tile = nullptr;
        const dtPoly* poly = nullptr;
        mesh_->getTileAndPolyByRefUnsafe(e.polygon, &tile, &poly);
        const PolygonCorners& corners = *CornersOf(e.polygon);
        const float* verts = corners.verts;
        const int n = corners.count;
        const bool inside = NavPointInPolygon(&point.x, verts, n);
        if (!inside) {
            // Not over it: Detour measures the distance to its border, 0 only on it.
            bool onBorder = false;
            for (int i = 0, j = n - 1; i < n && !onBorder; j = i++) {
                float t = 0.0f;
                onBorder = dtDistancePtSegSqr2D(&point.x, &verts[3 * j], &verts[3 * i], t) <
                           kOnBorder * kOnBorder;
            }
            if (!onBorder) continue;
        }
        float closest[3] = {point.x, e.flatHeight, point.z};
        bool over = inside;
        if (!(inside && !std::isnan(e.flatHeight)) &&
            (dtStatusFailed(query_->closestPointOnPoly(e.polygon, &point.x, closest, &over)) ||
             over != inside))
            return std::nullopt;
        // Detour's distance, of which only 0 matters here.
        const float dx = point.x - closest[0], dy = point.y - closest[1], dz = point.z - closest[2];
        const bool atZero = over ? std::abs(dy) <= tile->header->walkableClimb
                                 : dx * dx + dy * dy + dz * dz <= 0.0f;
        if (!atZero) continue;
        // Two at distance 0: the search's order decides.
        if (found) return std::nullopt;
        // The search only looks at polygons that reach into its box.
        if (!(std::abs(dy) <= halfExtents.y)) return std::nullopt;
        found = NavLocation{e.polygon, ToVec3(closest), over};
    }
    return found;
}

std::optional<NavLocation> NavMeshQuery::SearchNearestPoint(const Vec3& point,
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
    polys_.resize(static_cast<std::size_t>(maxPolygons));
    int count = 0;
    const dtStatus status =
        query_->findPath(ToDetour(start.polygon), ToDetour(end.polygon), &start.position.x,
                         &end.position.x, &WalkFilter(), polys_.data(), &count, maxPolygons);
    if (dtStatusFailed(status) || count == 0) return out;
    out.polygons.assign(polys_.begin(), polys_.begin() + count);
    out.complete = !(status & DT_PARTIAL_RESULT) && polys_[count - 1] == ToDetour(end.polygon);
    return out;
}

std::vector<Vec3> NavMeshQuery::StraightPath(const Vec3& start, const Vec3& end,
                                             std::span<const NavPolyRef> polygons,
                                             int maxCorners) const {
    std::vector<Vec3> corners;
    StraightPath(start, end, polygons, maxCorners, corners);
    return corners;
}

void NavMeshQuery::StraightPath(const Vec3& start, const Vec3& end,
                                std::span<const NavPolyRef> polygons, int maxCorners,
                                std::vector<Vec3>& corners) const {
    corners.clear();
    if (polygons.empty() || maxCorners < 1) return;
    polys_.assign(polygons.begin(), polygons.end());
    // Detour counts the start as a corner.
    const int room = maxCorners + 1;
    verts_.resize(static_cast<std::size_t>(room) * 3);
    int count = 0;
    if (dtStatusFailed(query_->findStraightPath(&start.x, &end.x, polys_.data(),
                                                static_cast<int>(polys_.size()), verts_.data(),
                                                nullptr, nullptr, &count, room)))
        return;
    for (int i = 1; i < count; ++i) corners.push_back(ToVec3(&verts_[3 * i]));
}

NavMove NavMeshQuery::MoveAlongSurface(const NavLocation& from, const Vec3& to) const {
    NavMove move;
    SlideOnce(from, to, move);
    // A slide ends at the reachable point nearest to its goal, never farther than it
    // started. Detour misses a goal lying exactly on the edge between two polygons and
    // slides to the nearest border instead, which can be far off: the goal is then moved
    // a hair toward the start, off the edge, and failing that the mover stays put.
    const auto worse = [&](const NavMove& m) {
        const Vec3 off = m.end.position - to;
        // Within the margin itself it cannot be worse (the usual step, ending on its goal).
        if (off.x == 0.0f && off.z == 0.0f && std::abs(off.y) <= 1.0e-4f) return false;
        return glm::length(off) > glm::length(from.position - to) + 1.0e-4f;
    };
    if (move.passedCount > 0 && worse(move))
        SlideOnce(from, to + (from.position - to) * 1.0e-3f, move);
    if (move.passedCount > 0 && worse(move)) {
        move.end = from;
        move.passed[0] = from.polygon;
        move.passedCount = 1;
    }
    return move;
}

void NavMeshQuery::SlideOnce(const NavLocation& from, const Vec3& to, NavMove& move) const {
    move.end = from;
    move.passedCount = 0;
    // Most steps end on the polygon they start on, where Detour's slide stops at once
    // with the goal itself: the same answer without setting up its search.
    const PolygonCorners* corners = nullptr;
    if (std::isfinite(from.position.x) && std::isfinite(from.position.y) &&
        std::isfinite(from.position.z) && std::isfinite(to.x) && std::isfinite(to.y) &&
        std::isfinite(to.z) && (corners = CornersOf(from.polygon)) != nullptr) {
        if (NavPointInPolygon(&to.x, corners->verts, corners->count)) {
            move.passed[0] = from.polygon;
            move.passedCount = 1;
            move.end.position = to;
            move.end.overPolygon = true;
            // The polygon is known to be valid: a flat one's height needs no more checks.
            if (!std::isnan(corners->flatHeight))
                move.end.position.y = corners->flatHeight;
            else if (const auto h = Height(from.polygon, to))
                move.end.position.y = *h;
            return;
        }
    }
    dtPolyRef visited[kMaxVisited];
    int count = 0;
    float result[3];
    if (dtStatusFailed(query_->moveAlongSurface(ToDetour(from.polygon), &from.position.x, &to.x,
                                                &WalkFilter(), result, visited, &count,
                                                kMaxVisited)) ||
        count == 0)
        return;
    std::copy(visited, visited + count, move.passed.begin());
    move.passedCount = count;
    move.end.polygon = visited[count - 1];
    move.end.position = ToVec3(result);
    move.end.overPolygon = true;
    if (const auto h = Height(move.end.polygon, move.end.position)) move.end.position.y = *h;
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
    unsigned int salt = 0, tile = 0, poly = 0;
    mesh_->decodePolyId(ToDetour(polygon), salt, tile, poly);
    if (tile < flatHeights_.size() && poly < flatHeights_[tile].size() &&
        !std::isnan(flatHeights_[tile][poly]) && mesh_->isValidPolyRef(ToDetour(polygon))) {
        // Flat: any point over it is at its height (the caller's point lies over it).
        return flatHeights_[tile][poly];
    }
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
