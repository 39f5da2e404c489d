/*
 * Checks the asset that turns map geometries into navigation meshes. Get bakes a map on request
 * and caches the result, or returns nothing and leaves the reason in Error and the log. The first
 * two tests work on the shipped maps through the shared instance, which they reset first; the
 * others build small assets of their own to reach the failures.
 */
#include "game/match/MapNavMesh_SO.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/navigation/NavMesh.h"

using namespace game;
using engine::Vec3;

// The shipped maps: each bakes, and its walkable area is what its geometry promises.
TEST(MapNavMesh_SO, EveryShippedMapBakesAWalkableMesh) {
    // Drops meshes left by an earlier test, so the maps are baked anew here.
    MapNavMesh_SO::ResetInstance();
    MapNavMesh_SO& asset = MapNavMesh_SO::Instance();
    ASSERT_GE(asset.Count(), 4);
    for (int map = 0; map < asset.Count(); ++map) {
        auto data = asset.Get(map);
        ASSERT_TRUE(data) << asset.navMeshData[map] << ": " << asset.Error(map);
        auto mesh = engine::NavMesh::Create(data);
        ASSERT_TRUE(mesh);
        EXPECT_GT(mesh->polygonCount(), 0);
        engine::Vec2 min, max;
        asset.Geometry(map)->GroundBounds(min, max);
        // The mesh may be smaller than the ground, since the agent's radius trims its edge, but
        // must not reach beyond it. GroundBounds is two-dimensional, so its y is compared with z.
        EXPECT_GE(mesh->bounds().min.x, min.x) << asset.navMeshData[map];
        EXPECT_LE(mesh->bounds().max.z, max.y) << asset.navMeshData[map];
        EXPECT_EQ(asset.Get(map), data) << "baked once, then cached";
    }
}

TEST(MapNavMesh_SO, ShippedMapsKeepTheirShapes) {
    MapNavMesh_SO::ResetInstance();
    MapNavMesh_SO& asset = MapNavMesh_SO::Instance();
    // One spot on one map; the text is printed on failure, as the coordinates alone say little.
    struct Probe {
        int map;
        Vec3 point;
        bool walkable;
        const char* what;
    };
    const Probe probes[] = {
        {0, {0, 0, 0}, true, "the island's middle"},
        {0, {4.5f, 0, 3.0f}, false, "a rock on the island"},
        {0, {0, 0, 11.5f}, false, "the lake around the island"},
        {1, {0, 0, 0}, false, "the pool in the middle of the square"},
        {1, {-9, 0, 0}, true, "the square's west side"},
        {2, {0, 0, 0}, true, "the waist of the figure eight"},
        {2, {6.5f, 0, 0}, false, "the water beside the waist"},
        {3, {3.46f, 0, 2}, true, "a bridge between two isles"},
        {3, {0, 0, 0}, false, "the water between the isles"},
        {4, {0, 0, 0}, false, "the moat's middle"},
        {4, {0, 0, -6}, true, "the ring"},
    };
    for (const Probe& p : probes) {
        auto mesh = engine::NavMesh::Create(asset.Get(p.map));
        ASSERT_TRUE(mesh);
        // The 0.2 search radius means that a spot near a shore could snap onto the mesh, so dry
        // and wet probes have to keep their distance from the edges.
        EXPECT_EQ(mesh->SamplePosition(p.point, 0.2f).has_value(), p.walkable) << p.what;
    }
}

TEST(MapNavMesh_SO, MapWithoutWalkableAreaOrOutsideTheListHasNoMesh) {
    std::string error;
    // A pebble of ground: the agent's radius leaves nothing of it.
    auto tiny = MapGeometry::FromJson(
        nlohmann::json::parse(R"({"ground": [{"shape": "circle", "radius": 0.25}]})"), &error);
    ASSERT_TRUE(tiny) << error;
    // A list of one map, so index 0 is valid but cannot be baked, while 1 and -1 lie outside the
    // list.
    MapNavMesh_SO asset = MapNavMesh_SO::FromGeometries({*tiny});
    engine::LogCapture log;
    EXPECT_FALSE(asset.Get(0));
    // Read after Get, as it is the attempt to bake that produces the reason.
    EXPECT_NE(asset.Error(0).find("no walkable area"), std::string::npos) << asset.Error(0);
    EXPECT_TRUE(log.Contains("map 0 has no navigation mesh"));
    EXPECT_FALSE(asset.Get(1));
    // A negative index has to be turned away like one past the end, not used to reach into the
    // list.
    EXPECT_FALSE(asset.Get(-1));
    EXPECT_TRUE(log.Contains("no navigation mesh for map 1 (the list has 1)"));
}

TEST(MapNavMesh_SO, MissingGeometryFileIsReportedWithItsPath) {
    // Building the asset with a bad path does not fail by itself; the problem shows when the map
    // is asked for.
    MapNavMesh_SO asset({"Maps/Geometry/NoSuchMap"});
    engine::LogCapture log;
    EXPECT_FALSE(asset.Get(0));
    // The same message covers an absent file and an unreadable one, and it names the file so that
    // the faulty list entry can be found.
    EXPECT_NE(asset.Error(0).find("NoSuchMap.json: missing or not valid JSON"), std::string::npos)
        << asset.Error(0);
}
