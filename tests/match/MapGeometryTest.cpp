/*
 * Checks how map geometry gets from JSON to a walkable mesh. FromJson either returns a geometry or
 * fills an error naming the faulty field, ToNavGeometry feeds the mesh builder, and SamplePosition
 * then tells whether a point can be walked on. Geometry is given in two dimensions: the second
 * coordinate of a 2D point becomes z in the mesh, with y as height.
 */
#include "game/match/MapGeometry.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"

using namespace game;
using engine::Vec2;
using engine::Vec3;

namespace {

// A failed build is recorded as a test failure with its reason and gives null, so callers assert
// on the mesh before sampling it.
std::unique_ptr<engine::NavMesh> Bake(const MapGeometry& g) {
    auto result = engine::NavMeshBuilder::Build(g.ToNavGeometry(), g.navigation);
    EXPECT_TRUE(result) << result.error;
    return result ? engine::NavMesh::Create(result.mesh) : nullptr;
}

// A rejected geometry is reported, and an empty one is returned so that the caller has a value to
// go on with.
MapGeometry Parse(const char* text) {
    std::string error;
    auto g = MapGeometry::FromJson(nlohmann::json::parse(text), &error);
    EXPECT_TRUE(g) << error;
    return g ? *g : MapGeometry{};
}

}  // namespace

// The expected text is searched for inside the error, so a case may give just the path, such as
// ground[0].size. Positions count from zero: the second circle's bad radius is reported as
// ground[1]. An empty ground list and a missing one get different messages. The polygon case
// crosses itself, as its edges (0,0)-(2,2) and (2,0)-(0,2) meet at (1,1).
TEST(MapGeometry, BadPiecesAreNamedByListPositionAndField) {
    struct Case {
        const char* json;
        const char* error;
    };
    const Case cases[] = {
        {R"({"ground": []})", "ground: expected at least one ground piece"},
        {R"({"obstacles": []})", "ground: expected a list"},
        {R"({"ground": [{"shape": "circle", "radius": 3}, {"shape": "circle", "radius": 0}]})",
         "ground[1].radius: expected a number > 0"},
        {R"({"ground": [{"shape": "blob"}]})", "ground[0].shape: expected one of circle"},
        {R"({"ground": [{"shape": "ring", "innerRadius": 5, "outerRadius": 4}]})",
         "ground[0].innerRadius"},
        {R"({"ground": [{"shape": "rect", "size": [3, 0]}]})", "ground[0].size"},
        {R"({"ground": [{"shape": "polygon", "points": [[0,0],[2,2],[2,0],[0,2]]}]})",
         "ground[0].points: expected a simple outline"},
        {R"({"ground": [{"shape": "circle", "radius": "big"}]})", "ground[0].radius: expected"},
        {R"({"ground": [{"shape": "circle", "radius": 3, "colour": 1}]})", "ground[0].colour"},
        {R"({"ground": [{"shape": "circle", "radius": 3}], "obstacles": [{"shape": "circle"}]})",
         "obstacles[0].radius"},
        {R"({"ground": [{"shape": "circle", "radius": 3}], "navigation": {"cellSize": -1}})",
         "navigation.cellSize"},
        {R"({"ground": [{"shape": "circle", "radius": 3}], "lava": []})", "lava: no such field"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(MapGeometry::FromJson(nlohmann::json::parse(c.json), &error)) << c.json;
        EXPECT_NE(error.find(c.error), std::string::npos) << c.json << " gave: " << error;
    }
}

TEST(MapGeometry, ConcaveOutlineIsTriangulatedWithoutFillingItsNotch) {
    // An L: the square notch at the top right is water.
    const std::vector<Vec2> l = {{0, 0}, {8, 0}, {8, 4}, {4, 4}, {4, 8}, {0, 8}};
    const auto tris = TriangulatePolygon(l);
    // Three indices per triangle: a simple outline of 6 corners splits into 4 triangles, which
    // makes 12.
    ASSERT_EQ(tris.size(), 12u);
    // Clockwise input gives the same triangle count.
    EXPECT_EQ(TriangulatePolygon({l.rbegin(), l.rend()}).size(), 12u);

    MapGeometry g;
    MapShape s;
    s.shape = "polygon";
    s.points = l;
    g.ground.push_back(s);
    auto mesh = Bake(g);
    ASSERT_TRUE(mesh);
    // One point in each arm of the L, then one in the notch, which spans 4 to 8 on both axes.
    EXPECT_TRUE(mesh->SamplePosition({2, 0, 6}, 0.2f));
    EXPECT_TRUE(mesh->SamplePosition({6, 0, 2}, 0.2f));
    EXPECT_FALSE(mesh->SamplePosition({6, 0, 6}, 0.2f)) << "the notch stays water";
}

TEST(MapGeometry, ObstaclesAndRingHolesAreNotWalkable) {
    const MapGeometry g = Parse(R"({
        "ground": [{"shape": "ring", "innerRadius": 2, "outerRadius": 9, "segments": 40}],
        "obstacles": [{"shape": "circle", "center": [5, 0], "radius": 1, "kind": "rock"},
                      {"shape": "rect", "center": [0, 5], "size": [3, 1], "rotation": 90}]})");
    // The rock covers x from 4 to 6, so the probe at z = 2 is 1 unit clear of its edge.
    auto mesh = Bake(g);
    ASSERT_TRUE(mesh);
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, 0.2f)) << "the ring's middle is water";
    EXPECT_FALSE(mesh->SamplePosition({5, 0, 0}, 0.2f)) << "inside the rock";
    EXPECT_TRUE(mesh->SamplePosition({5, 0, 2}, 0.2f)) << "beside the rock";
    // Turned by 90 degrees the rect is 3 long along z and 1 across x.
    EXPECT_FALSE(mesh->SamplePosition({0, 0, 6.2f}, 0.2f));
    // Turned, the rect covers x from -0.5 to 0.5 and z from 3.5 to 6.5, which blocks (0, 6.2) and
    // leaves (1.2, 5) free. Unturned, both answers would be the other way round.
    EXPECT_TRUE(mesh->SamplePosition({1.2f, 0, 5}, 0.2f));
}
