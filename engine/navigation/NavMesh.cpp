#include "engine/navigation/NavMesh.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "engine/core/Log.h"
#include "engine/navigation/NavPolyFlags.h"

namespace engine {

namespace {

constexpr int kQueryNodes = 2048;

const dtQueryFilter& WalkFilter() {
    static const dtQueryFilter filter = [] {
        dtQueryFilter f;
        f.setIncludeFlags(kNavPolyWalk);
        f.setExcludeFlags(0);
        return f;
    }();
    return filter;
}

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec3 ToVec3(const float* p) {
    return {p[0], p[1], p[2]};
}

// Closest point to p on segment ab in the ground plane; y follows the segment.
Vec3 ClosestOnSegmentXZ(const Vec3& p, const Vec3& a, const Vec3& b, float* outDistanceSq) {
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float lenSq = dx * dx + dz * dz;
    float t = 0.0f;
    if (lenSq > 0.0f) t = std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / lenSq, 0.0f, 1.0f);
    const Vec3 q = a + (b - a) * t;
    const float ex = p.x - q.x, ez = p.z - q.z;
    *outDistanceSq = ex * ex + ez * ez;
    return q;
}

}  // namespace

NavMesh::NavMesh(std::shared_ptr<const NavMeshData> data) : data_(std::move(data)) {}

NavMesh::~NavMesh() {
    dtFreeNavMeshQuery(query_);
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::Create(std::shared_ptr<const NavMeshData> data) {
    if (!data || data->tileBytes().empty()) {
        Log::Error("NavMesh: no navigation data to load");
        return nullptr;
    }
    std::unique_ptr<NavMesh> mesh(new NavMesh(std::move(data)));
    if (!mesh->Init()) return nullptr;
    return mesh;
}

bool NavMesh::Init() {
    const auto& bytes = data_->tileBytes();
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max()) ||
        bytes.size() < sizeof(dtMeshHeader)) {
        Log::Error("NavMesh: navigation data is damaged (" + std::to_string(bytes.size()) +
                   " bytes)");
        return false;
    }
    // Detour takes the tile over and frees it with dtFree, so it gets its own copy.
    auto* copy = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
    if (!copy) return false;
    std::memcpy(copy, bytes.data(), bytes.size());
    mesh_ = dtAllocNavMesh();
    if (!mesh_ ||
        dtStatusFailed(mesh_->init(copy, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
        // init leaves the tile with us when it refuses it.
        if (!mesh_ || mesh_->getTileAt(0, 0, 0) == nullptr) dtFree(copy);
        Log::Error("NavMesh: navigation data is damaged or of another version");
        return false;
    }
    query_ = dtAllocNavMeshQuery();
    if (!query_ || dtStatusFailed(query_->init(mesh_, kQueryNodes))) {
        Log::Error("NavMesh: could not set up navigation queries");
        return false;
    }
    CollectEdgesAndTriangles();
    return true;
}

int NavMesh::polygonCount() const {
    return data_->polygonCount();
}

void NavMesh::CollectEdgesAndTriangles() {
    const dtNavMesh& nav = *mesh_;
    bool first = true;
    for (int ti = 0; ti < nav.getMaxTiles(); ++ti) {
        const dtMeshTile* tile = nav.getTile(ti);
        if (!tile || !tile->header) continue;
        const auto base = static_cast<std::uint32_t>(triangulation_.vertices.size());
        const int vertCount = tile->header->vertCount;
        for (int i = 0; i < vertCount; ++i)
            triangulation_.vertices.push_back(ToVec3(&tile->verts[3 * i]));
        const auto detailBase = static_cast<std::uint32_t>(triangulation_.vertices.size());
        for (int i = 0; i < tile->header->detailVertCount; ++i)
            triangulation_.vertices.push_back(ToVec3(&tile->detailVerts[3 * i]));

        for (int pi = 0; pi < tile->header->polyCount; ++pi) {
            const dtPoly& poly = tile->polys[pi];
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            const dtPolyDetail& pd = tile->detailMeshes[pi];
            for (int k = 0; k < pd.triCount; ++k) {
                const unsigned char* t = &tile->detailTris[(pd.triBase + k) * 4];
                for (int m = 0; m < 3; ++m) {
                    const std::uint32_t index =
                        t[m] < poly.vertCount ? base + poly.verts[t[m]]
                                              : detailBase + pd.vertBase + (t[m] - poly.vertCount);
                    triangulation_.indices.push_back(index);
                }
            }

            Vec3 centre(0.0f);
            for (int j = 0; j < poly.vertCount; ++j)
                centre += ToVec3(&tile->verts[3 * poly.verts[j]]);
            centre /= static_cast<float>(poly.vertCount);
            for (int j = 0; j < poly.vertCount; ++j) {
                if (poly.neis[j] != 0) continue;  // shared with a neighbour: not a border
                const Vec3 a = ToVec3(&tile->verts[3 * poly.verts[j]]);
                const Vec3 b = ToVec3(&tile->verts[3 * poly.verts[(j + 1) % poly.vertCount]]);
                Vec3 n(-(b.z - a.z), 0.0f, b.x - a.x);
                const float len = glm::length(n);
                if (len <= 0.0f) continue;
                n /= len;
                if (glm::dot(n, centre - a) < 0.0f) n = -n;
                edges_.push_back({a, b, n});
            }
        }
        for (std::uint32_t i = base; i < triangulation_.vertices.size(); ++i) {
            const Vec3& v = triangulation_.vertices[i];
            if (first) {
                bounds_.min = bounds_.max = v;
                first = false;
            }
            bounds_.min = glm::min(bounds_.min, v);
            bounds_.max = glm::max(bounds_.max, v);
        }
    }
}

std::optional<NavHit> NavMesh::SamplePosition(const Vec3& point, float maxDistance) const {
    if (!Finite(point) || !std::isfinite(maxDistance) || maxDistance < 0.0f) return std::nullopt;
    const float extents[3] = {maxDistance, maxDistance, maxDistance};
    dtPolyRef ref = 0;
    float nearest[3];
    if (dtStatusFailed(query_->findNearestPoly(&point.x, extents, &WalkFilter(), &ref, nearest)) ||
        ref == 0)
        return std::nullopt;
    NavHit hit;
    hit.position = ToVec3(nearest);
    hit.distance = glm::length(hit.position - point);
    // The search box reaches further than the distance at its corners.
    if (hit.distance > maxDistance) return std::nullopt;
    return hit;
}

std::optional<NavHit> NavMesh::FindClosestEdge(const Vec3& point) const {
    if (!Finite(point) || edges_.empty()) return std::nullopt;
    float best = std::numeric_limits<float>::max();
    NavHit hit;
    for (const Edge& e : edges_) {
        float d2;
        const Vec3 q = ClosestOnSegmentXZ(point, e.a, e.b, &d2);
        if (d2 < best) {
            best = d2;
            hit.position = q;
            hit.normal = e.inward;
        }
    }
    hit.distance = std::sqrt(best);
    return hit;
}

std::optional<Vec3> NavMesh::MoveAlongSurface(const Vec3& from, const Vec3& to) const {
    if (!Finite(from) || !Finite(to)) return std::nullopt;
    // Start from the mover's own polygon, or from the border when it stands off the mesh.
    Vec3 start = from;
    const float near[3] = {0.05f, 2.0f, 0.05f};
    dtPolyRef startRef = 0;
    float startPos[3];
    bool over = false;
    query_->findNearestPoly(&start.x, near, &WalkFilter(), &startRef, startPos, &over);
    if (startRef == 0 || !over) {
        const auto edge = FindClosestEdge(from);
        if (!edge) return std::nullopt;
        start = edge->position;
        const float around[3] = {0.1f, 2.0f, 0.1f};
        query_->findNearestPoly(&start.x, around, &WalkFilter(), &startRef, startPos);
        if (startRef == 0) return Vec3(start.x, to.y, start.z);
    }
    // Same height as the start so the slide is judged across the ground only.
    const float target[3] = {to.x, startPos[1], to.z};
    float result[3];
    dtPolyRef visited[16];
    int visitedCount = 0;
    if (dtStatusFailed(query_->moveAlongSurface(startRef, startPos, target, &WalkFilter(), result,
                                                visited, &visitedCount, 16)))
        return Vec3(startPos[0], to.y, startPos[2]);
    return Vec3(result[0], to.y, result[2]);
}

}  // namespace engine
