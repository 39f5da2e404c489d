/*
 * Bakes small hand-made geometries into navigation meshes and checks the walkable result, the
 * reuse of earlier bakes and the wording of refusals. A build result tests true when it carries a
 * mesh and otherwise holds an error text, which the assertions print. To look at walkability, the
 * tests wrap the baked data in a NavMesh and sample points on it. Settings are covered too, both
 * as build input and as read from JSON.
 */
#include "engine/navigation/NavMeshBuilder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "NavTestMeshes.h"
#include "engine/navigation/NavMesh.h"

using namespace engine;

namespace {

struct ShapeCase {
    const char* name;
    NavGeometry geometry;
    NavBounds expected;  // walkable box, after the border is taken off
};

TEST(NavMeshBuilder, BakesEachArenaShapeWithinItsGeometry) {
    // Erosion is taken off each outer side, so the square from -5 to 5 is expected to span -5 + e
    // to 5 - e in x and z.
    const float e = navtest::kErosion;
    const ShapeCase cases[] = {
        {"square", navtest::Square(), {{-5 + e, 0, -5 + e}, {5 - e, 0, 5 - e}}},
        {"ring", navtest::Ring(), {{-6 + e, 0, -6 + e}, {6 - e, 0, 6 - e}}},
        {"islands", navtest::Islands(true), {{-9 + e, 0, -3 + e}, {9 - e, 0, 3 - e}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = NavMeshBuilder::Build(c.geometry);
        ASSERT_TRUE(result) << result.error;
        EXPECT_GT(result.mesh->polygonCount(), 0);
        EXPECT_GT(result.mesh->stats().buildMilliseconds, 0.0);
        const auto mesh = NavMesh::Create(result.mesh);
        ASSERT_NE(mesh, nullptr);
        const NavBounds& b = mesh->bounds();
        // The ring's 48-gon reaches its radius only at its corners.
        for (int axis : {0, 2}) {
            EXPECT_NEAR(b.min[axis], c.expected.min[axis], 0.15f);
            EXPECT_NEAR(b.max[axis], c.expected.max[axis], 0.15f);
        }
        // Flat ground stays exactly at its height.
        EXPECT_FLOAT_EQ(b.min.y, 0.0f);
        EXPECT_FLOAT_EQ(b.max.y, 0.0f);
    }
}

// Build is called twice on purpose: BuildOnce would hand back the first mesh, and comparing it
// with itself would prove nothing.
TEST(NavMeshBuilder, SameInputGivesSameBytes) {
    const auto a = NavMeshBuilder::Build(navtest::Ring());
    const auto b = NavMeshBuilder::Build(navtest::Ring());
    ASSERT_TRUE(a && b);
    EXPECT_EQ(a.mesh->tileBytes(), b.mesh->tileBytes());
}

// Reuse is judged by mesh pointer. Equal geometry built afresh must find the earlier mesh, while
// one vertex moved by 0.5 or another agent radius must lead to a new one, so both geometry and
// settings count as input.
TEST(NavMeshBuilder, BuildOnceBakesEachDistinctInputOnce) {
    const auto ring = NavMeshBuilder::BuildOnce(navtest::Ring());
    ASSERT_TRUE(ring) << ring.error;
    EXPECT_EQ(NavMeshBuilder::BuildOnce(navtest::Ring()).mesh, ring.mesh);
    NavGeometry moved = navtest::Ring();
    moved.vertices[0].x += 0.5f;
    EXPECT_NE(NavMeshBuilder::BuildOnce(moved).mesh, ring.mesh);
    NavBuildSettings wider;
    wider.agentRadius = 0.6f;
    const auto wide = NavMeshBuilder::BuildOnce(navtest::Ring(), wider);
    ASSERT_TRUE(wide);
    EXPECT_NE(wide.mesh, ring.mesh);
    EXPECT_NE(wide.mesh->tileBytes(), ring.mesh->tileBytes());
    // A failed bake is answered again with its reason.
    EXPECT_FALSE(NavMeshBuilder::BuildOnce(NavGeometry{}));
    // The same empty geometry is asked for a second time, and the reason must still be there.
    EXPECT_FALSE(NavMeshBuilder::BuildOnce(NavGeometry{}).error.empty());
}

TEST(NavMeshBuilder, ObstaclesAndHolesAreNotWalkable) {
    NavGeometry rock = navtest::Square();
    rock.AddObstacle({-1, -1, -1}, {1, 2, 1});  // a rock in the middle
    NavGeometry hole;                           // the same square with the middle left out
    // Four quads frame the gap: two full-width strips for z from -5 to -1 and from 1 to 5, then
    // two short ones left and right of the middle. What stays open is x and z from -1 to 1, the
    // footprint of the rock.
    hole.AddQuad(-5, -5, 5, -1);
    hole.AddQuad(-5, 1, 5, 5);
    hole.AddQuad(-5, -1, -1, 1);
    hole.AddQuad(1, -1, 5, 1);
    for (const NavGeometry* g : {&rock, &hole}) {
        const auto mesh = NavMesh::Create(navtest::Bake(*g));
        ASSERT_NE(mesh, nullptr);
        EXPECT_FALSE(mesh->SamplePosition({0, 0, 0}, 0.5f));
        // The rock's border keeps the agent radius clear, like the square's.
        EXPECT_FALSE(mesh->SamplePosition({1.2f, 0, 0}, 0.1f));
        // Together with the check above this brackets the border: nothing within 0.1 of x = 1.2
        // but something within 0.3 puts it between 1.3 and 1.5, outside the obstacle's own edge at
        // 1.
        EXPECT_TRUE(mesh->SamplePosition({1.2f, 0, 0}, 0.3f));
        EXPECT_TRUE(mesh->SamplePosition({3, 0, 3}, 0.2f));
    }
}

// A rock's top given first, then the ground around it: the flags stay with their
// triangles whatever comes first.
TEST(NavMeshBuilder, WalkableFlagsFollowTheirTriangles) {
    NavGeometry g;
    g.AddTriangle({-1, 0.5f, -1}, {-1, 0.5f, 1}, {1, 0.5f, 1}, false);
    g.AddTriangle({-1, 0.5f, -1}, {1, 0.5f, 1}, {1, 0.5f, -1}, false);
    g.AddQuad(3, -5, 9, 5);
    // One flag per triangle must hold before the flags are indexed. The two rock triangles take 0
    // and 1, so index 2 is the first triangle of the ground quad.
    ASSERT_EQ(g.walkable.size(), g.TriangleCount());
    EXPECT_FALSE(g.walkable[0]);
    EXPECT_TRUE(g.walkable[2]);
    const auto mesh = NavMesh::Create(navtest::Bake(g));
    ASSERT_NE(mesh, nullptr);
    EXPECT_FALSE(mesh->SamplePosition({0, 0.5f, 0}, 0.5f));
    EXPECT_TRUE(mesh->SamplePosition({6, 0, 0}, 0.2f));
}

struct BadCase {
    const char* name;
    NavGeometry geometry;
    const char* message;
};

// Starts from a square that bakes well, so the edit is the only reason for a refusal. The
// parameter is a plain function pointer, which means the lambdas passed in cannot capture
// anything.
NavGeometry With(void (*edit)(NavGeometry&)) {
    NavGeometry g = navtest::Square();
    edit(g);
    return g;
}

TEST(NavMeshBuilder, RefusesBadGeometryWithAPreciseError) {
    NavGeometry tiny;
    tiny.AddQuad(0, 0, 0.4f, 0.4f);  // narrower than the agent
    NavGeometry wall;                // only a vertical wall
    // All four corners have z = 0, so the face stands upright and its slope rules it out although
    // its indices and vertices are valid.
    wall.vertices = {{0, 0, 0}, {0, 3, 0}, {3, 3, 0}, {3, 0, 0}};
    wall.indices = {0, 1, 2, 0, 2, 3};
    // Flat and as large as the good square; only the false flag keeps it from being walkable.
    NavGeometry flagged;
    flagged.AddQuad(-5, -5, 5, 5, 0.0f, false);

    // Messages count from zero: indices[4] belongs to triangle 4 / 3 = 1, and the square has 4
    // vertices, hence "triangle 1 uses vertex 99 of 4". Dropping one index leaves 5 of 6, and a
    // single flag faces 2 triangles. The last three cases are well formed but leave nothing to
    // walk on, so they share one message.
    const BadCase cases[] = {
        {"empty", NavGeometry{}, "no triangles"},
        {"index", With([](NavGeometry& g) { g.indices[4] = 99; }),
         "triangle 1 uses vertex 99 of 4"},
        {"not finite",
         With([](NavGeometry& g) { g.vertices[2].y = std::numeric_limits<float>::quiet_NaN(); }),
         "vertex 2 is not finite"},
        {"index count", With([](NavGeometry& g) { g.indices.pop_back(); }), "not a multiple of 3"},
        {"flag count", With([](NavGeometry& g) { g.walkable = {true}; }),
         "1 walkable flags for 2 triangles"},
        {"too small", tiny, "no walkable area"},
        {"too steep", wall, "no walkable area"},
        {"flagged", flagged, "no walkable area"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = NavMeshBuilder::Build(c.geometry);
        EXPECT_FALSE(result);
        // Only a part of the error has to match, so text around the expected words may change
        // freely.
        EXPECT_NE(result.error.find(c.message), std::string::npos) << result.error;
    }
}

TEST(NavMeshBuilder, RefusesBadSettings) {
    NavBuildSettings s;
    s.cellSize = 0.0f;
    const auto result = NavMeshBuilder::Build(navtest::Square(), s);
    EXPECT_FALSE(result);
    EXPECT_NE(result.error.find("cellSize"), std::string::npos) << result.error;
}

TEST(NavBuildSettings, ReadsJsonAndNamesTheBadField) {
    std::string error;
    const auto read =
        NavBuildSettings::FromJson(nlohmann::json{{"agentRadius", 0.5}, {"cellSize", 0.2}}, &error);
    ASSERT_TRUE(read) << error;
    EXPECT_FLOAT_EQ(read->agentRadius, 0.5f);
    EXPECT_FLOAT_EQ(read->cellSize, 0.2f);
    // A field missing from the JSON keeps its default.
    EXPECT_FLOAT_EQ(read->agentHeight, NavBuildSettings{}.agentHeight);

    // One case each for a wrong type, a number out of range and a document that is no object.
    const std::pair<nlohmann::json, const char*> bad[] = {
        {nlohmann::json{{"agentHeight", "tall"}}, "agentHeight is not a number"},
        {nlohmann::json{{"agentMaxSlope", 120}}, "agentMaxSlope"},
        {nlohmann::json::array(), "not an object"},
    };
    for (const auto& [json, message] : bad) {
        EXPECT_FALSE(NavBuildSettings::FromJson(json, &error));
        // The error string is shared by the whole test, but the expected texts differ, so a
        // message left over from the previous case would not pass.
        EXPECT_NE(error.find(message), std::string::npos) << error;
    }
}

}  // namespace
