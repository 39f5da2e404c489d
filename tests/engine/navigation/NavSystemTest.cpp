/*
 * Takes a NavSystem from empty through two baked quads to undecodable data and checks what its
 * queries answer in each state. Queries range over the loaded meshes together, so removing one
 * handle takes that surface out of sampling and bounds while the other arena goes on answering.
 */
#include "engine/navigation/NavSystem.h"

#include <gtest/gtest.h>

#include "NavTestMeshes.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// With nothing loaded every query answers "nothing", which is what lets the game's random
// point search fall back to its default.
TEST(NavSystem, WithoutAMeshEveryQueryFindsNothing) {
    NavSystem system;
    EXPECT_FALSE(system.hasMesh());
    EXPECT_FALSE(system.SamplePosition({0, 0, 0}, 100.0f));
    EXPECT_FALSE(system.FindClosestEdge({0, 0, 0}));
    EXPECT_FALSE(system.MoveAlongSurface({0, 0, 0}, {1, 0, 0}));
    EXPECT_FALSE(system.Bounds());
    EXPECT_TRUE(system.CalculateTriangulation().indices.empty());
    EXPECT_EQ(system.activeMesh(), nullptr);
}

TEST(NavSystem, LoadsAndRemovesMeshes) {
    NavSystem system;
    const NavMeshHandle square = system.Load(navtest::Bake(navtest::Square()));
    ASSERT_TRUE(square.valid());
    // A second, far-away arena: queries look at both.
    NavGeometry far;
    far.AddQuad(95, -5, 105, 5);
    const NavMeshHandle other = system.Load(navtest::Bake(far));
    ASSERT_TRUE(other.valid());
    EXPECT_NE(square, other);
    EXPECT_EQ(system.meshCount(), 2);
    // With two meshes loaded, the active one is the later.
    EXPECT_EQ(system.activeMesh(), system.Find(other));

    EXPECT_TRUE(system.SamplePosition({0, 0, 0}, 0.2f));
    EXPECT_TRUE(system.SamplePosition({100, 0, 0}, 0.2f));
    // From x = 90 the far arena's edge at 95 + 0.4 = 95.4 is nearer than the square's at 4.6, so
    // the edge search has to compare both meshes.
    EXPECT_NEAR(system.FindClosestEdge({90, 0, 0})->position.x, 95.4f, 1e-3f);
    EXPECT_NEAR(system.Bounds()->min.x, -4.6f, 1e-3f);
    EXPECT_NEAR(system.Bounds()->max.x, 104.6f, 1e-3f);
    EXPECT_NEAR(system.MoveAlongSurface({100, 0, 0}, {110, 0, 0})->x, 104.6f, 1e-3f);
    const auto both = system.CalculateTriangulation();
    EXPECT_EQ(both.indices.size(), system.Find(square)->triangulation().indices.size() +
                                       system.Find(other)->triangulation().indices.size());

    EXPECT_TRUE(system.Remove(square));
    // A handle that was already removed is refused with false and leaves the other mesh alone.
    EXPECT_FALSE(system.Remove(square));
    EXPECT_FALSE(system.SamplePosition({0, 0, 0}, 0.2f));
    EXPECT_NEAR(system.Bounds()->min.x, 95.4f, 1e-3f);
    system.RemoveAll();
    EXPECT_FALSE(system.hasMesh());
}

TEST(NavSystem, DamagedDataLoadsNothing) {
    LogCapture log;
    NavSystem system;
    // Non-null data whose bytes form no mesh must end as null does: an invalid handle and a system
    // still without a mesh.
    const auto junk =
        std::make_shared<NavMeshData>(std::vector<std::uint8_t>(64, 7), NavBuildStats{});
    EXPECT_FALSE(system.Load(junk).valid());
    EXPECT_FALSE(system.Load(nullptr).valid());
    EXPECT_FALSE(system.hasMesh());
    EXPECT_TRUE(log.Contains("NavMesh"));
}

}  // namespace
