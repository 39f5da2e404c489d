/*
 * Turns triangles into a packed Detour tile in one pass: the input is checked, voxelised, cut down
 * to where an agent's centre may be, traced into polygons, given height detail and serialised.
 * Each stage reads what the one before it left, so the order of the calls in Build is fixed, and
 * the first failure ends the bake with a message instead of a mesh. World units become whole cells
 * in rcConfig, while the tile itself receives the agent's sizes in world units again. BuildOnce
 * puts a small list of earlier results, kept for the life of the process, in front of Build.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <recastnavigation/DetourAlloc.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
#include <limits>

#include "engine/navigation/NavPolyFlags.h"

namespace engine {

namespace {

// Keeps Recast's error lines so a failed stage can say why.
class BuildContext : public rcContext {
  public:
    // True switches the context's logging on; without it Recast would not call doLog and errors
    // would stay empty.
    BuildContext() : rcContext(true) {}
    std::string errors;

  protected:
    void doLog(const rcLogCategory category, const char* msg, const int len) override {
        // Progress lines and warnings are dropped, so text in errors always comes from a Recast
        // error.
        if (category != RC_LOG_ERROR) return;
        if (!errors.empty()) errors += "; ";
        errors.append(msg, static_cast<std::size_t>(len));
    }
};

// Recast's objects must go back through their own free functions, not delete. Holding them in
// unique_ptr with these deleters lets Build return from any stage without leaking the earlier
// ones.
struct HeightfieldDeleter {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

NavBuildResult Fail(std::string message) {
    return {nullptr, std::move(message)};
}

// Returns the first problem found, or an empty string when the geometry can be baked. Build relies
// on these checks for its narrowing casts and unchecked indexing.
std::string CheckGeometry(const NavGeometry& g) {
    if (g.indices.empty() || g.vertices.empty()) return "navigation geometry has no triangles";
    if (g.indices.size() % 3 != 0)
        return "navigation geometry has " + std::to_string(g.indices.size()) +
               " indices, not a multiple of 3";
    // Keeps three floats per vertex countable in an int, as Build and Recast index them: at most
    // 715827882 vertices. As each index must also be below the vertex count, the later copy of the
    // indices to int cannot overflow.
    if (g.vertices.size() > static_cast<std::size_t>(std::numeric_limits<int>::max() / 3))
        return "navigation geometry has too many vertices";
    for (std::size_t i = 0; i < g.vertices.size(); ++i) {
        const Vec3& v = g.vertices[i];
        if (!std::isfinite(v.x) || !std::isfinite(v.y) || !std::isfinite(v.z))
            return "navigation geometry vertex " + std::to_string(i) + " is not finite";
    }
    for (std::size_t i = 0; i < g.obstacles.size(); ++i) {
        const NavBounds& b = g.obstacles[i];
        // Written as a negated test so that a NaN bound fails too. Equal min and max pass.
        if (!(b.min.x <= b.max.x && b.min.y <= b.max.y && b.min.z <= b.max.z))
            return "navigation obstacle " + std::to_string(i) + " has min above max";
    }
    for (std::size_t i = 0; i < g.indices.size(); ++i)
        if (g.indices[i] >= g.vertices.size())
            return "navigation geometry triangle " + std::to_string(i / 3) + " uses vertex " +
                   std::to_string(g.indices[i]) + " of " + std::to_string(g.vertices.size());
    // An empty flag list is allowed and leaves the choice to the slope alone.
    if (!g.walkable.empty() && g.walkable.size() != g.TriangleCount())
        return "navigation geometry has " + std::to_string(g.walkable.size()) +
               " walkable flags for " + std::to_string(g.TriangleCount()) + " triangles";
    return {};
}

// Walkable by slope whatever the winding, unless the caller's flag says otherwise.
std::vector<unsigned char> TriangleAreas(const NavGeometry& g, float maxSlopeDegrees) {
    // The steepest allowed slope as the smallest upward part of a unit normal: 60 degrees gives
    // 0.5, so a triangle whose normal has a y of 0.6 is walkable and one with 0.4 is not.
    const float minUp = std::cos(glm::radians(maxSlopeDegrees));
    // Everything starts unwalkable. Such triangles are still rasterized, so they go on blocking
    // space and headroom.
    std::vector<unsigned char> areas(g.TriangleCount(), RC_NULL_AREA);
    for (std::size_t t = 0; t < areas.size(); ++t) {
        // A flag can only take a triangle away; one that is set still has to pass the slope test.
        if (!g.walkable.empty() && !g.walkable[t]) continue;
        const Vec3& a = g.vertices[g.indices[3 * t]];
        const Vec3& b = g.vertices[g.indices[3 * t + 1]];
        const Vec3& c = g.vertices[g.indices[3 * t + 2]];
        const Vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // A triangle without area has no normal, and dividing by its length would give NaN.
        if (len <= 0.0f) continue;
        // The small margin keeps a slope exactly at the limit from being lost to rounding.
        if (std::abs(n.y) / len >= minUp - 1.0e-6f) areas[t] = RC_WALKABLE_AREA;
    }
    return areas;
}

}  // namespace

NavBuildResult NavMeshBuilder::Build(const NavGeometry& geometry,
                                     const NavBuildSettings& settings) {
    const auto started = std::chrono::steady_clock::now();
    if (std::string problem = CheckGeometry(geometry); !problem.empty()) return Fail(problem);
    if (std::string problem = settings.Validate(); !problem.empty())
        return Fail("navigation settings: " + problem);

    const int nv = static_cast<int>(geometry.vertices.size());
    const int nt = static_cast<int>(geometry.TriangleCount());
    std::vector<float> verts(static_cast<std::size_t>(nv) * 3);
    // The byte copy relies on Vec3 starting with x, y and z as three adjacent floats.
    for (int i = 0; i < nv; ++i)
        std::memcpy(&verts[3 * i], &geometry.vertices[i], sizeof(float) * 3);
    std::vector<int> tris(geometry.indices.begin(), geometry.indices.end());
    std::vector<unsigned char> areas = TriangleAreas(geometry, settings.agentMaxSlope);

    rcConfig cfg{};
    cfg.cs = settings.cellSize;
    cfg.ch = settings.cellHeight;
    cfg.walkableSlopeAngle = settings.agentMaxSlope;
    // Cell counts round toward the cautious side: height and radius up, climb down. With cells 0.3
    // high, a height of 1.0 needs 4 cells and a climb of 0.4 allows 1; with cells 0.2 wide, a
    // radius of 0.5 becomes 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(settings.agentHeight / cfg.ch));
    cfg.walkableClimb = static_cast<int>(std::floor(settings.agentMaxClimb / cfg.ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(settings.agentRadius / cfg.cs));
    cfg.maxEdgeLen = static_cast<int>(settings.maxEdgeLength / cfg.cs);
    cfg.maxSimplificationError = settings.maxEdgeError;
    // Region limits are given as areas in world units and become cell counts: an area of 2 with
    // cells 0.25 wide is 2 / 0.0625 = 32 cells.
    cfg.minRegionArea = static_cast<int>(settings.minRegionArea / (cfg.cs * cfg.cs));
    cfg.mergeRegionArea = static_cast<int>(settings.mergeRegionArea / (cfg.cs * cfg.cs));
    // Must not exceed Detour's DT_VERTS_PER_POLYGON, which NavMeshQuery also asserts to be 6.
    cfg.maxVertsPerPoly = 6;
    // The sample distance is counted in cells. Below 0.9 it becomes 0, which turns off sampling
    // inside polygons.
    cfg.detailSampleDist =
        settings.detailSampleDistance < 0.9f ? 0.0f : cfg.cs * settings.detailSampleDistance;
    cfg.detailSampleMaxError = cfg.ch * settings.detailSampleMaxError;
    rcCalcBounds(verts.data(), nv, cfg.bmin, cfg.bmax);
    // Room above the highest ground for an agent to stand.
    cfg.bmax[1] += settings.agentHeight;
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
    // The size is rounded to whole cells, so geometry thinner than half a cell along x or z, such
    // as a single upright wall, gets a zero here.
    if (cfg.width <= 0 || cfg.height <= 0)
        return Fail(
            "navigation geometry yields no walkable area (it has no extent across the "
            "ground)");
    // Multiplied as long long because 50000 x 50000 cells would overflow an int. The limit is on
    // the product, so 8000 x 2000 still passes.
    if (static_cast<long long>(cfg.width) * cfg.height > 4000LL * 4000LL)
        return Fail("navigation geometry is too large for the cell size (" +
                    std::to_string(cfg.width) + " x " + std::to_string(cfg.height) + " cells)");

    BuildContext ctx;
    // Captures ctx by reference, so the message carries whatever errors Recast has logged by the
    // time a stage fails.
    auto stage = [&](const char* name) {
        return Fail(std::string("navigation bake failed at ") + name +
                    (ctx.errors.empty() ? "" : ": " + ctx.errors));
    };

    std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
    if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax,
                                       cfg.cs, cfg.ch))
        return stage("heightfield");
    if (!rcRasterizeTriangles(&ctx, verts.data(), nv, tris.data(), areas.data(), nt, *solid,
                              cfg.walkableClimb))
        return stage("rasterize");
    // The first filter adds walkable spans (low steps above walkable ground); the next two remove
    // those beside a drop or without headroom. Run later, the first could bring back spans the
    // others had ruled out.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
    if (!chf ||
        !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return stage("compact heightfield");
    // The compact heightfield holds all that later stages read, so the voxels are released before
    // more memory is needed.
    solid.reset();
    // Before erosion, so agents keep their radius clear of obstacles too.
    for (const NavBounds& box : geometry.obstacles)
        rcMarkBoxArea(&ctx, &box.min.x, &box.max.x, RC_NULL_AREA, *chf);
    // Pulls the walkable area back from walls, drops and marked boxes by the agent's radius, so
    // that the mesh describes where an agent's centre can go and queries can treat agents as
    // points.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return stage("erode");
    // Region building grows its regions from this distance field, so it has to come first.
    if (!rcBuildDistanceField(&ctx, *chf)) return stage("distance field");
    // The border size is 0 because the whole map is one tile with no neighbours to overlap.
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
        return stage("regions");

    std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
    if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
        return stage("contours");
    std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
    if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
        return stage("polygons");
    // Having no polygons is not reported as a failed stage, so it is tested here, with the two
    // settings that commonly cause it in the message.
    if (pmesh->npolys == 0)
        return Fail("navigation geometry yields no walkable area (agent radius " +
                    std::to_string(settings.agentRadius) + ", max slope " +
                    std::to_string(settings.agentMaxSlope) + ")");
    // Samples heights from the compact heightfield, which therefore has to live until this point.
    std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
    if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist,
                                         cfg.detailSampleMaxError, *dmesh))
        return stage("detail mesh");
    // Vertex indices are 16 bits wide with 0xffff reserved. Detour's packing would refuse such a
    // mesh too, but without giving a reason.
    if (pmesh->nverts >= 0xffff) return Fail("navigation mesh has too many vertices");

    // Voxel spans end on the cell boundary above the ground, so a surface that lies on a
    // boundary (flat ground at the geometry's lowest height, the usual arena) comes out one
    // cell high. Lowering the whole mesh by a cell puts it back on the ground, which keeps
    // sampling at the game's ground height exact.
    pmesh->bmin[1] -= cfg.ch;
    pmesh->bmax[1] -= cfg.ch;
    // Polygon vertices are stored in cells relative to bmin and moved with it; detail vertices are
    // absolute heights and need moving one by one. With cells 0.2 high, ground at 0 comes out at
    // 0.2 and returns to 0 in both.
    for (int i = 0; i < dmesh->nverts; ++i) dmesh->verts[3 * i + 1] -= cfg.ch;

    // NavMeshQuery's filter and its polygon grid accept only polygons carrying kNavPolyWalk; one
    // left at 0 would never be found or walked on.
    for (int i = 0; i < pmesh->npolys; ++i)
        pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? kNavPolyWalk : 0;

    // The params only point into pmesh and dmesh, so both must stay alive until the tile is
    // packed.
    dtNavMeshCreateParams params{};
    params.verts = pmesh->verts;
    params.vertCount = pmesh->nverts;
    params.polys = pmesh->polys;
    params.polyAreas = pmesh->areas;
    params.polyFlags = pmesh->flags;
    params.polyCount = pmesh->npolys;
    params.nvp = pmesh->nvp;
    params.detailMeshes = dmesh->meshes;
    params.detailVerts = dmesh->verts;
    params.detailVertsCount = dmesh->nverts;
    params.detailTris = dmesh->tris;
    params.detailTriCount = dmesh->ntris;
    // World units here, not the cell counts of cfg. The climb ends up in the tile header, where
    // NavMeshQuery compares it with a point's height above a polygon.
    params.walkableHeight = settings.agentHeight;
    params.walkableRadius = settings.agentRadius;
    params.walkableClimb = settings.agentMaxClimb;
    // Taken after the mesh was lowered, so the tile's origin includes that shift.
    std::memcpy(params.bmin, pmesh->bmin, sizeof(params.bmin));
    std::memcpy(params.bmax, pmesh->bmax, sizeof(params.bmax));
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;

    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) return stage("tile packing");
    // Detour allocated the buffer, so it is copied into a vector and handed back through dtFree.
    std::vector<std::uint8_t> bytes(data, data + dataSize);
    dtFree(data);

    NavBuildStats stats;
    stats.polygonCount = pmesh->npolys;
    stats.vertexCount = pmesh->nverts;
    // Counts from before the input checks. It is the one part of the result that differs between
    // bakes of equal input.
    stats.buildMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started)
            .count();
    return {std::make_shared<const NavMeshData>(std::move(bytes), stats), {}};
}

// Looks for an equal earlier input by comparing contents, not addresses, so a rebuilt but
// identical geometry is a hit and shares the same mesh object. Failed bakes are remembered as well
// and return their error again without a new attempt.
NavBuildResult NavMeshBuilder::BuildOnce(const NavGeometry& geometry,
                                         const NavBuildSettings& settings) {
    struct Baked {
        NavGeometry geometry;
        NavBuildSettings settings;
        NavBuildResult result;
    };
    // More than the maps of the game; the oldest goes first.
    constexpr std::size_t kKept = 8;
    static std::deque<Baked> baked;
    for (const Baked& b : baked)
        if (b.settings == settings && b.geometry == geometry) return b.result;
    NavBuildResult result = Build(geometry, settings);
    // Age counts from the bake, and a hit does not renew it: the ninth distinct input drops the
    // first. A mesh dropped here lives on for whoever still holds its shared_ptr.
    if (baked.size() >= kKept) baked.pop_front();
    // Keeps its own copy of the input, so later changes to the caller's geometry cannot alter what
    // is compared.
    baked.push_back({geometry, settings, result});
    return result;
}

}  // namespace engine
