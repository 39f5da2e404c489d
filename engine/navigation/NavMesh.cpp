/*
 * Loads baked tile bytes into a Detour mesh and answers position, border and movement questions on
 * it. Create refuses empty data; Init then checks the bytes, gives Detour a copy, makes the query
 * object and gathers border edges, triangles and bounds once. After that SamplePosition asks the
 * query object, FindClosestEdge scans the gathered edges, and MoveAlongSurface uses both. Create
 * hands out a mesh only when every step of Init has succeeded.
 */
#include "engine/navigation/NavMesh.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "engine/core/Log.h"
#include "engine/navigation/NavPolyFlags.h"

namespace engine {

namespace {

bool Finite(const Vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

Vec3 ToVec3(const float* p) {
    return {p[0], p[1], p[2]};
}

// Closest point to p on segment ab in the ground plane; y follows the segment.
Vec3 ClosestOnSegmentXZ(const Vec3& p, const Vec3& a, const Vec3& b, float* outDistanceSq) {
    // The point is projected onto the segment and clamped to its ends. For a segment from x = 0 to
    // x = 4 and a point at x = 6 on the same line, t is 1.5, clamped to 1, so the end b is
    // returned with a squared distance of 4. A segment of no length keeps t at 0 and gives a.
    const float dx = b.x - a.x, dz = b.z - a.z;
    const float lenSq = dx * dx + dz * dz;
    float t = 0.0f;
    if (lenSq > 0.0f) t = std::clamp(((p.x - a.x) * dx + (p.z - a.z) * dz) / lenSq, 0.0f, 1.0f);
    const Vec3 q = a + (b - a) * t;
    const float ex = p.x - q.x, ez = p.z - q.z;
    *outDistanceSq = ex * ex + ez * ez;
    return q;
}

constexpr std::size_t Align4(std::size_t n) {
    // Rounds up to a multiple of four: 13 becomes 16, and 16 stays 16. Detour lays out the parts
    // of a tile on such boundaries.
    return (n + 3) & ~std::size_t{3};
}

// Detour trusts a tile's counts and indices; bytes that were not made by our baker are
// checked before Detour sees them. Returns what is wrong, or empty.
std::string CheckTile(const std::vector<std::uint8_t>& bytes) {
    if (bytes.size() < Align4(sizeof(dtMeshHeader))) return "too short";
    // The header is copied out, as are the records below, because a byte buffer promises no
    // alignment for these structs.
    dtMeshHeader h;
    std::memcpy(&h, bytes.data(), sizeof(h));
    if (h.magic != DT_NAVMESH_MAGIC) return "not a navigation tile";
    if (h.version != DT_NAVMESH_VERSION) return "tile version " + std::to_string(h.version);
    // This comes before any size is worked out: a negative count would turn into a huge one in the
    // cast to size_t. The upper bound is 16,777,216 per count.
    for (int count : {h.polyCount, h.vertCount, h.maxLinkCount, h.detailMeshCount,
                      h.detailVertCount, h.detailTriCount, h.bvNodeCount, h.offMeshConCount})
        if (count < 0 || count > (1 << 24)) return "a count out of range";
    if (h.detailMeshCount != h.polyCount) return "detail meshes do not match polygons";
    const auto n = [](int c) { return static_cast<std::size_t>(c); };
    // The offsets follow Detour's own order in a tile: header, vertices, polygons, links, detail
    // meshes, detail vertices, detail triangles of four bytes, tree nodes, off-mesh connections.
    // Each part is padded by itself, so the padding must be added per part and not once at the
    // end.
    const std::size_t polysAt =
        Align4(sizeof(dtMeshHeader)) + Align4(sizeof(float) * 3 * n(h.vertCount));
    const std::size_t detailAt = polysAt + Align4(sizeof(dtPoly) * n(h.polyCount)) +
                                 Align4(sizeof(dtLink) * n(h.maxLinkCount));
    const std::size_t size = detailAt + Align4(sizeof(dtPolyDetail) * n(h.detailMeshCount)) +
                             Align4(sizeof(float) * 3 * n(h.detailVertCount)) +
                             Align4(4 * n(h.detailTriCount)) +
                             Align4(sizeof(dtBVNode) * n(h.bvNodeCount)) +
                             Align4(sizeof(dtOffMeshConnection) * n(h.offMeshConCount));
    // Once the size matches exactly, the loop below can read each polygon and detail record
    // without going past the end of the buffer.
    if (size != bytes.size()) return "size does not match its counts";
    for (int i = 0; i < h.polyCount; ++i) {
        dtPoly p;
        std::memcpy(&p, bytes.data() + polysAt + sizeof(dtPoly) * n(i), sizeof(p));
        if (p.vertCount < 3 || p.vertCount > DT_VERTS_PER_POLYGON) return "a polygon's corners";
        for (int j = 0; j < p.vertCount; ++j) {
            if (p.verts[j] >= h.vertCount) return "a polygon's vertex index";
            // Neighbours are stored one higher than their index, with 0 for none, so a value equal
            // to polyCount is still valid. Entries with the external link bit do not hold a
            // polygon index and are left out of the test.
            if (!(p.neis[j] & DT_EXT_LINK) && p.neis[j] > h.polyCount) return "a neighbour index";
        }
        dtPolyDetail d;
        std::memcpy(&d, bytes.data() + detailAt + sizeof(dtPolyDetail) * n(i), sizeof(d));
        // The bases are widened to size_t before adding, so a large base cannot wrap round to a
        // small sum and pass.
        if (n(d.vertBase) + d.vertCount > n(h.detailVertCount) ||
            n(d.triBase) + d.triCount > n(h.detailTriCount))
            return "a detail mesh range";
    }
    return {};
}

}  // namespace

NavMesh::NavMesh(std::shared_ptr<const NavMeshData> data) : data_(std::move(data)) {}

NavMesh::~NavMesh() {
    // The query object was made from the mesh, so it goes first. The mesh pointer may still be
    // null when Init stopped early, which dtFreeNavMesh accepts.
    query_.reset();
    dtFreeNavMesh(mesh_);
}

std::unique_ptr<NavMesh> NavMesh::Create(std::shared_ptr<const NavMeshData> data) {
    if (!data || data->tileBytes().empty()) {
        Log::Error("NavMesh: no navigation data to load");
        return nullptr;
    }
    // When Init fails, the unique_ptr destroys the half-made mesh and frees whatever it had taken
    // so far.
    std::unique_ptr<NavMesh> mesh(new NavMesh(std::move(data)));
    if (!mesh->Init()) return nullptr;
    return mesh;
}

bool NavMesh::Init() {
    const auto& bytes = data_->tileBytes();
    std::string problem = bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())
                              ? std::string("too large")
                              : CheckTile(bytes);
    if (!problem.empty()) {
        Log::Error("NavMesh: navigation data is damaged (" + problem + ", " +
                   std::to_string(bytes.size()) + " bytes)");
        return false;
    }
    // Detour takes the tile over and frees it with dtFree, so it gets its own copy.
    auto* copy = static_cast<unsigned char*>(dtAlloc(bytes.size(), DT_ALLOC_PERM));
    if (!copy) return false;
    std::memcpy(copy, bytes.data(), bytes.size());
    mesh_ = dtAllocNavMesh();
    if (!mesh_ ||
        dtStatusFailed(mesh_->init(copy, static_cast<int>(bytes.size()), DT_TILE_FREE_DATA))) {
        // After the checks above init can only fail for memory, before it owns the tile.
        dtFree(copy);
        Log::Error("NavMesh: could not load navigation data");
        return false;
    }
    query_ = NavMeshQuery::Create(*mesh_);
    if (!query_) return false;
    CollectEdgesAndTriangles();
    return true;
}

int NavMesh::polygonCount() const {
    return data_->polygonCount();
}

void NavMesh::CollectEdgesAndTriangles() {
    const dtNavMesh& nav = *mesh_;
    bool first = true;
    // This counts tile slots, not loaded tiles; a slot without a header is empty and skipped.
    for (int ti = 0; ti < nav.getMaxTiles(); ++ti) {
        const dtMeshTile* tile = nav.getTile(ti);
        if (!tile || !tile->header) continue;
        // All tiles go into one vertex list, so indices local to a tile are shifted by where its
        // vertices start. The detail vertices follow the polygon vertices and have a start of
        // their own.
        const auto base = static_cast<std::uint32_t>(triangulation_.vertices.size());
        const int vertCount = tile->header->vertCount;
        for (int i = 0; i < vertCount; ++i)
            triangulation_.vertices.push_back(ToVec3(&tile->verts[3 * i]));
        const auto detailBase = static_cast<std::uint32_t>(triangulation_.vertices.size());
        for (int i = 0; i < tile->header->detailVertCount; ++i)
            triangulation_.vertices.push_back(ToVec3(&tile->detailVerts[3 * i]));

        for (int pi = 0; pi < tile->header->polyCount; ++pi) {
            const dtPoly& poly = tile->polys[pi];
            // The other polygon type is an off-mesh connection, a link between two points with no
            // surface to draw or border.
            if (poly.getType() != DT_POLYTYPE_GROUND) continue;
            const dtPolyDetail& pd = tile->detailMeshes[pi];
            for (int k = 0; k < pd.triCount; ++k) {
                // Each detail triangle takes four bytes: three corner numbers and a flag byte that
                // is not needed here.
                const unsigned char* t = &tile->detailTris[(pd.triBase + k) * 4];
                for (int m = 0; m < 3; ++m) {
                    // Corner numbers below vertCount mean the polygon's own corners; higher ones
                    // count on into its detail vertices. In a polygon of four corners, 2 is its
                    // third corner and 5 is the second detail vertex from vertBase.
                    const std::uint32_t index =
                        t[m] < poly.vertCount ? base + poly.verts[t[m]]
                                              : detailBase + pd.vertBase + (t[m] - poly.vertCount);
                    triangulation_.indices.push_back(index);
                }
            }

            // Detour's ground polygons are convex, so the average of the corners lies inside and
            // shows which side of an edge is the walkable one.
            Vec3 centre(0.0f);
            for (int j = 0; j < poly.vertCount; ++j)
                centre += ToVec3(&tile->verts[3 * poly.verts[j]]);
            centre /= static_cast<float>(poly.vertCount);
            for (int j = 0; j < poly.vertCount; ++j) {
                if (poly.neis[j] != 0) continue;  // shared with a neighbour: not a border
                const Vec3 a = ToVec3(&tile->verts[3 * poly.verts[j]]);
                const Vec3 b = ToVec3(&tile->verts[3 * poly.verts[(j + 1) % poly.vertCount]]);
                // The edge is turned a quarter in the ground plane, then flipped if it points away
                // from the centre, so the winding does not matter. An edge from (0, 0) to (2, 0)
                // in x and z gives a normal of (0, 1); with the centre at z = -1 it becomes (0,
                // -1).
                Vec3 n(-(b.z - a.z), 0.0f, b.x - a.x);
                const float len = glm::length(n);
                // An edge with no length across the ground has no direction, and dividing by its
                // length would put NaN in the normal.
                if (len <= 0.0f) continue;
                n /= len;
                if (glm::dot(n, centre - a) < 0.0f) n = -n;
                edges_.push_back({a, b, n});
            }
        }
        for (std::uint32_t i = base; i < triangulation_.vertices.size(); ++i) {
            const Vec3& v = triangulation_.vertices[i];
            // The bounds start from the first vertex, because starting from zero would stretch
            // them to the origin for a mesh that lies far from it.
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
    const auto nearest = query_->NearestPoint(point, Vec3(maxDistance));
    if (!nearest) return std::nullopt;
    NavHit hit;
    hit.position = nearest->position;
    // The distance counts height as well: a mesh point 1 below and 1 to the side is about 1.41
    // away and is refused for a maxDistance of 1.
    hit.distance = glm::length(hit.position - point);
    // The search box reaches further than the distance at its corners.
    if (hit.distance > maxDistance) return std::nullopt;
    return hit;
}

// Goes through all border edges and compares distances across the ground only, so height plays no
// part in the choice or in the reported distance. A point well inside the mesh also gets its
// nearest border, with the normal pointing to the walkable side. On a tie the edge gathered first
// wins.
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
    // Squared distances are enough for comparing, so the root is taken once, for the winner.
    hit.distance = std::sqrt(best);
    return hit;
}

std::optional<Vec3> NavMesh::MoveAlongSurface(const Vec3& from, const Vec3& to) const {
    if (!Finite(from) || !Finite(to)) return std::nullopt;
    // Start from the mover's own polygon, or from the border when it stands off the mesh.
    auto start = query_->NearestPoint(from, Vec3(0.05f, 2.0f, 0.05f));
    // A start that was found but does not have the mover over its polygon is treated like none:
    // the mover is first brought to the nearest border, and the slide begins there.
    if (!start || !start->overPolygon) {
        const auto edge = FindClosestEdge(from);
        if (!edge) return std::nullopt;
        start = query_->NearestPoint(edge->position, Vec3(0.1f, 2.0f, 0.1f));
        // With no polygon found at the border, the border point itself is the answer and no slide
        // is made.
        if (!start) return Vec3(edge->position.x, to.y, edge->position.z);
    }
    // Same height as the start so the slide is judged across the ground only.
    const NavMove move = query_->MoveAlongSurface(*start, Vec3(to.x, start->position.y, to.z));
    // Only x and z come from the mesh; the height is handed back as the caller gave it in to, on
    // this way out and on the border one above.
    return Vec3(move.end.position.x, to.y, move.end.position.z);
}

}  // namespace engine
