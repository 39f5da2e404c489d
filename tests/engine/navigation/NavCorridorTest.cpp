#include "engine/navigation/NavCorridor.h"

#include <gtest/gtest.h>

#include "NavTestMeshes.h"
#include "engine/navigation/NavMesh.h"

using namespace engine;

namespace {

class RingCorridor : public ::testing::Test {
  protected:
    void SetUp() override {
        mesh_ = NavMesh::Create(navtest::Bake(navtest::Ring()));
        ASSERT_TRUE(mesh_);
    }
    const NavMeshQuery& query() const { return mesh_->query(); }
    NavLocation At(const Vec3& p) const { return *query().NearestPoint(p, Vec3(0.5f)); }

    // A corridor from (-4.5, 0, 0) to the far side of the ring's water.
    NavCorridor AcrossTheRing() const {
        NavCorridor c;
        const NavLocation start = At({-4.5f, 0, 0});
        const NavLocation end = At({4.5f, 0, 0});
        c.Reset(start);
        NavPath path = query().FindPath(start, end);
        EXPECT_TRUE(path.complete);
        c.SetPath(end.position, std::move(path.polygons), query());
        return c;
    }

    std::unique_ptr<NavMesh> mesh_;
};

// The way bends round the water: longer than the straight line, and the first corner
// is off the line through the water.
TEST_F(RingCorridor, TheWayGoesRoundTheWater) {
    NavCorridor c = AcrossTheRing();
    EXPECT_GT(c.RemainingLength(), 11.0f);
    EXPECT_LT(c.RemainingLength(), 12.5f);
    const Vec3 corner = c.NextCorner(0.05f, query());
    EXPECT_GT(std::abs(corner.z), 1.0f);
    EXPECT_FALSE(c.headingForTarget());
}

// Walking the corners to the end: each step stays on the mesh, the length left shrinks,
// and the last corner is the target.
TEST_F(RingCorridor, FollowingTheCornersReachesTheTarget) {
    NavCorridor c = AcrossTheRing();
    float left = c.RemainingLength();
    for (int i = 0; i < 2000 && c.RemainingLength() > 0.01f; ++i) {
        const Vec3 corner = c.NextCorner(0.1f, query());
        Vec3 d = corner - c.position();
        d.y = 0.0f;
        const float len = glm::length(d);
        c.MovePosition(c.position() + (len > 0.1f ? d * (0.1f / len) : d), query());
        ASSERT_FALSE(c.lost());
        EXPECT_LE(c.RemainingLength(), left + 1e-3f);
        left = c.RemainingLength();
    }
    EXPECT_TRUE(c.headingForTarget());
    EXPECT_LT(glm::length(c.position() - c.target()), 0.02f);
}

// Pushed sideways off its way, the corridor takes the polygons it was pushed through and
// still leads to the target.
TEST_F(RingCorridor, APushOffTheWayIsJoinedOntoThePath) {
    NavCorridor c = AcrossTheRing();
    c.MovePosition({-4.5f, 0, -2.0f}, query());
    c.MovePosition({-3.8f, 0, -2.8f}, query());
    EXPECT_FALSE(c.lost());
    for (int i = 0; i < 20; ++i) c.NextCorner(0.05f, query());  // corners found again
    EXPECT_GT(c.RemainingLength(), 8.0f);
    EXPECT_LT(c.RemainingLength(), 13.0f);
}

TEST(NavMeshQuery, PathStraightPathAndRaycastOnIslands) {
    const auto bridged = NavMesh::Create(navtest::Bake(navtest::Islands(true)));
    const auto apart = NavMesh::Create(navtest::Bake(navtest::Islands(false)));
    ASSERT_TRUE(bridged && apart);
    for (const NavMesh* m : {bridged.get(), apart.get()}) {
        const NavMeshQuery& q = m->query();
        const auto start = q.NearestPoint({-6, 0, 2}, Vec3(0.5f));
        const auto end = q.NearestPoint({6, 0, 2}, Vec3(0.5f));
        ASSERT_TRUE(start && end);
        const NavPath path = q.FindPath(*start, *end);
        ASSERT_FALSE(path.polygons.empty());
        const auto corners = q.StraightPath(start->position, end->position, path.polygons, 8);
        ASSERT_FALSE(corners.empty());
        // Straight across from one island to the other is water either way.
        EXPECT_TRUE(q.Raycast(*start, end->position).hit);
        if (m == bridged.get()) {
            EXPECT_TRUE(path.complete);
            EXPECT_GE(corners.size(), 2u) << "bends onto the bridge";
            EXPECT_NEAR(corners.back().x, 6.0f, 1e-3f);
        } else {
            EXPECT_FALSE(path.complete) << "the far island cannot be reached";
            EXPECT_LT(corners.back().x, -2.5f);
        }
    }
    // Nothing near: no location.
    EXPECT_FALSE(bridged->query().NearestPoint({0, 0, 50}, Vec3(1.0f)));
}

}  // namespace
