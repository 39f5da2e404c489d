/*
 * Tests the overlap and distance functions for spheres, capsules and boxes, first with hand-placed
 * pairs and then with random ones. Small helpers turn a local shape and a pose into a world shape,
 * the form the overlap functions take. The random tests compare each fast answer with a slower or
 * independent way of getting it: box edges against the separating-axis test, a dense walk against
 * the segment distance, and that distance in turn against the round-shape shortcut. The last tests
 * check how world shapes are built from scale, offset and short capsules.
 */
#include "engine/physics/ShapeOverlap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

namespace engine {
namespace {

// Rotation comes before scale, so a case that needs only a scale must still pass the identity
// rotation.
Pose At(Vec3 p, Quat r = QuatIdentity(), Vec3 s = Vec3(1.0f)) {
    return Pose{p, r, s};
}

WorldShape Sphere(float r, Pose pose = {}) {
    return WorldShape::Make(ColliderShape::Sphere(r), pose);
}
// The height is the full length including both caps: radius 0.5 and height 2 leave a middle
// segment from -0.5 to 0.5.
WorldShape Capsule(float r, float h, CapsuleAxis axis, Pose pose = {}) {
    return WorldShape::Make(ColliderShape::Capsule(r, h, axis), pose);
}
// Takes half extents, so Vec3(1.0f) is a box two units wide.
WorldShape Box(Vec3 half, Pose pose = {}) {
    return WorldShape::Make(ColliderShape::Box(half), pose);
}

struct PairCase {
    std::string name;
    WorldShape a;
    WorldShape b;
    bool overlap;
};

class ShapePairs : public ::testing::TestWithParam<PairCase> {};

// Runs each pair both ways round, since the order of the arguments may select different code for
// mixed shapes and must not change the answer.
TEST_P(ShapePairs, OverlapIsSymmetricAndExact) {
    const PairCase& c = GetParam();
    EXPECT_EQ(ShapesOverlap(c.a, c.b), c.overlap) << c.name;
    EXPECT_EQ(ShapesOverlap(c.b, c.a), c.overlap) << c.name << " (swapped)";
}

// Turned by this, a box of half extent 1 reaches sqrt(2) = 1.414 along x and z, while its faces
// lie 1 from the centre along the diagonals. The sphere at x = 1.8 therefore hits, as 1.8 - 0.5 =
// 1.3 is below 1.414. The one at (1.3, 1.3) misses, being 1.838 - 1 = 0.838 from the face.
// Ignoring the rotation would reverse both answers.
const Quat kYaw45 = QuatFromYawDegrees(45.0f);

// Each pair once just inside and once just outside, so a test that is too loose or too
// strict fails one of the two.
INSTANTIATE_TEST_SUITE_P(
    AllPairs, ShapePairs,
    ::testing::Values(
        PairCase{"SphereSphereNear", Sphere(0.5f), Sphere(0.5f, At({0.99f, 0, 0})), true},
        PairCase{"SphereSphereApart", Sphere(0.5f), Sphere(0.5f, At({1.01f, 0, 0})), false},
        PairCase{"SphereSphereScaled", Sphere(0.5f),
                 Sphere(0.5f, At({1.4f, 0, 0}, QuatIdentity(), Vec3(2.0f))), true},
        // Capsule along Y from y=-0.5 to 0.5 (radius 0.5, height 2).
        PairCase{"SphereCapsuleSide", Sphere(0.5f, At({0.99f, 0.4f, 0})),
                 Capsule(0.5f, 2.0f, CapsuleAxis::Y), true},
        PairCase{"SphereCapsuleSideApart", Sphere(0.5f, At({1.01f, 0.4f, 0})),
                 Capsule(0.5f, 2.0f, CapsuleAxis::Y), false},
        PairCase{"SphereCapsuleCap", Sphere(0.5f, At({0, 1.49f, 0})),
                 Capsule(0.5f, 2.0f, CapsuleAxis::Y), true},
        PairCase{"SphereCapsuleCapApart", Sphere(0.5f, At({0, 1.51f, 0})),
                 Capsule(0.5f, 2.0f, CapsuleAxis::Y), false},
        PairCase{"CapsuleCapsuleCrossed", Capsule(0.2f, 4.0f, CapsuleAxis::X),
                 Capsule(0.2f, 4.0f, CapsuleAxis::Z, At({0.5f, 0.39f, 0.5f})), true},
        PairCase{"CapsuleCapsuleCrossedApart", Capsule(0.2f, 4.0f, CapsuleAxis::X),
                 Capsule(0.2f, 4.0f, CapsuleAxis::Z, At({0.5f, 0.41f, 0.5f})), false},
        PairCase{"CapsuleCapsuleParallel", Capsule(0.3f, 2.0f, CapsuleAxis::Y),
                 Capsule(0.3f, 2.0f, CapsuleAxis::Y, At({0.59f, 1.0f, 0})), true},
        PairCase{"CapsuleCapsuleEndToEndApart", Capsule(0.3f, 2.0f, CapsuleAxis::Y),
                 Capsule(0.3f, 2.0f, CapsuleAxis::Y, At({0, 2.01f, 0})), false},
        PairCase{"SphereBoxFace", Sphere(0.5f, At({1.49f, 0, 0})), Box(Vec3(1.0f)), true},
        PairCase{"SphereBoxFaceApart", Sphere(0.5f, At({1.51f, 0, 0})), Box(Vec3(1.0f)), false},
        // Near the corner the bounds overlap but the sphere misses the rounded-off corner.
        PairCase{"SphereBoxCornerMiss", Sphere(0.5f, At({1.4f, 1.4f, 0})), Box(Vec3(1.0f)), false},
        PairCase{"SphereBoxCornerHit", Sphere(0.5f, At({1.3f, 1.3f, 0})), Box(Vec3(1.0f)), true},
        PairCase{"SphereRotatedBox", Sphere(0.5f, At({1.8f, 0, 0})),
                 Box(Vec3(1.0f), At({0, 0, 0}, kYaw45)), true},
        PairCase{"SphereRotatedBoxApart", Sphere(0.5f, At({1.3f, 0, 1.3f})),
                 Box(Vec3(1.0f), At({0, 0, 0}, kYaw45)), false},
        PairCase{"SphereInsideBox", Sphere(0.1f), Box(Vec3(1.0f)), true},
        PairCase{"CapsuleThroughBox", Capsule(0.1f, 10.0f, CapsuleAxis::X), Box(Vec3(0.5f)), true},
        PairCase{"CapsuleBoxEdge", Capsule(0.2f, 2.0f, CapsuleAxis::Z, At({1.19f, 0, 0})),
                 Box(Vec3(1.0f)), true},
        PairCase{"CapsuleBoxEdgeApart", Capsule(0.2f, 2.0f, CapsuleAxis::Z, At({1.21f, 0, 0})),
                 Box(Vec3(1.0f)), false},
        PairCase{"CapsuleBoxDiagonalMiss",
                 Capsule(0.2f, 6.0f, CapsuleAxis::Y, At({1.15f, 0, 1.15f})), Box(Vec3(1.0f)),
                 false},
        PairCase{"BoxBoxFaces", Box(Vec3(1.0f)), Box(Vec3(1.0f), At({1.99f, 0.5f, 0})), true},
        PairCase{"BoxBoxFacesApart", Box(Vec3(1.0f)), Box(Vec3(1.0f), At({2.01f, 0, 0})), false},
        // Bounds overlap; only the rotated box's own faces separate them.
        PairCase{"BoxRotatedBoxMiss", Box(Vec3(1.0f)), Box(Vec3(1.0f), At({2.3f, 0, 1.5f}, kYaw45)),
                 false},
        PairCase{"BoxRotatedBoxHit", Box(Vec3(1.0f)), Box(Vec3(1.0f), At({2.3f, 0, 0}, kYaw45)),
                 true},
        PairCase{"BoxBoxBothTurnedMiss",
                 Box(Vec3(1.0f), At({0, 0, 0}, glm::angleAxis(glm::radians(45.0f), Vec3(1, 0, 0)))),
                 Box(Vec3(1.0f),
                     At({0, 2.5f, 2.5f}, glm::angleAxis(glm::radians(45.0f), Vec3(0, 1, 0)))),
                 false}),
    [](const ::testing::TestParamInfo<PairCase>& p) { return p.param.name; });

// Two convex solids meet exactly when an edge of one passes through the other or one
// holds the other's centre, which checks the separating-axis test independently.
TEST(BoxesOverlapTest, AgreesWithEdgeTestOnRandomPairs) {
    // A fixed seed repeats the same pairs on every run of one build. The order in which
    // constructor arguments are drawn, and the distributions themselves, may differ between
    // compilers and libraries, so a failing pair number belongs to the build that printed it.
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> pos(-2.5f, 2.5f);
    std::uniform_real_distribution<float> size(0.2f, 1.5f);
    std::uniform_real_distribution<float> angle(-3.14f, 3.14f);
    auto randomBox = [&] {
        // The small offset turns a draw of three zeros into a usable axis; normalizing a zero
        // vector would give NaN.
        const Vec3 axis = glm::normalize(Vec3(pos(rng), pos(rng), pos(rng)) + Vec3(0.01f));
        return Box(Vec3(size(rng), size(rng), size(rng)),
                   At({pos(rng), pos(rng), pos(rng)}, glm::angleAxis(angle(rng), axis)));
    };
    // Walks the twelve edges of a: three directions, each with four sign combinations of the other
    // two axes. It tests only a's edges, so callers need both orders: a thin rod through a wide
    // slab pierces it with its own edges while the slab's edges never touch the rod.
    auto edgeHits = [](const WorldShape& a, const WorldShape& b) {
        const glm::mat3 r = glm::mat3_cast(a.rotation);
        for (int axis = 0; axis < 3; ++axis)
            for (int s1 : {-1, 1})
                for (int s2 : {-1, 1}) {
                    // The two axes other than the edge's own, for example 1 and 2 when axis is 0.
                    const int u = (axis + 1) % 3;
                    const int v = (axis + 2) % 3;
                    // The midpoint of the edge. The columns of the rotation matrix are a's axes in
                    // world space, so the edge runs from base - along to base + along.
                    const Vec3 base =
                        a.center + r[u] * (s1 * a.halfExtents[u]) + r[v] * (s2 * a.halfExtents[v]);
                    const Vec3 along = r[axis] * a.halfExtents[axis];
                    // The exact comparison relies on the distance function returning a true zero,
                    // not a small remainder, when the segment enters the box.
                    if (SegmentBoxDistanceSq(base - along, base + along, b) == 0.0f) return true;
                }
        return false;
    };
    // A point inside the box is its own closest point. The small tolerance absorbs rounding from
    // turning the point into the box's frame and back.
    auto inside = [](const Vec3& p, const WorldShape& box) {
        return ClosestPointOnBox(p, box) == p || glm::length(ClosestPointOnBox(p, box) - p) < 1e-6f;
    };
    int overlapping = 0;
    for (int i = 0; i < 3000; ++i) {
        const WorldShape a = randomBox();
        const WorldShape b = randomBox();
        const bool expected =
            edgeHits(a, b) || edgeHits(b, a) || inside(a.center, b) || inside(b.center, a);
        // Asserting stops at the first disagreement, and the index tells which pair it was.
        ASSERT_EQ(BoxesOverlap(a, b), expected) << "pair " << i;
        overlapping += expected ? 1 : 0;
    }
    // Both outcomes must be well represented for the comparison to mean anything.
    EXPECT_GT(overlapping, 300);
    // The bounds demand that between 10 and 90 percent of the 3000 pairs overlap, so a function
    // that gave one constant answer could not pass.
    EXPECT_LT(overlapping, 2700);
}

// The segment-to-box distance behind capsule-box tests, against a dense walk along the
// segment: the walk can only be farther, and by no more than its spacing allows.
TEST(SegmentBoxDistanceTest, MatchesADenseWalkAlongTheSegment) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<float> pos(-3.0f, 3.0f);
    std::uniform_real_distribution<float> size(0.2f, 1.5f);
    std::uniform_real_distribution<float> angle(-3.14f, 3.14f);
    for (int i = 0; i < 300; ++i) {
        const Vec3 axis = glm::normalize(Vec3(pos(rng), pos(rng), pos(rng)) + Vec3(0.01f));
        const WorldShape box =
            Box(Vec3(size(rng), size(rng), size(rng)),
                At({pos(rng), pos(rng), pos(rng)}, glm::angleAxis(angle(rng), axis)));
        const Vec3 a(pos(rng), pos(rng), pos(rng));
        const Vec3 b(pos(rng), pos(rng), pos(rng));
        // The function returns a squared distance, so the root is taken before comparing it with
        // walked lengths.
        const float exact = std::sqrt(SegmentBoxDistanceSq(a, b, box));
        constexpr int kSteps = 1000;
        float walked = 1e9f;
        // The upper bound is inclusive, giving 1001 samples, so both ends of the segment are
        // tried; the closest point is often an end.
        for (int k = 0; k <= kSteps; ++k) {
            const Vec3 p = a + (b - a) * (static_cast<float>(k) / kSteps);
            walked = std::min(walked, glm::length(p - ClosestPointOnBox(p, box)));
        }
        // Distance to the box changes no faster than the point moves, so the best sample exceeds
        // the true minimum by at most the gap between samples. Ends drawn from -3 to 3 are at most
        // about 10.4 apart, which keeps the gap near 0.01 or less.
        const float spacing = glm::length(b - a) / kSteps;
        // Every sample lies on the segment, so none can be nearer than the true minimum; the 1e-4
        // only covers float rounding.
        ASSERT_LE(exact, walked + 1e-4f) << "case " << i;
        ASSERT_GE(exact, walked - spacing - 1e-4f) << "case " << i;
    }
}

// Round shapes against boxes settle most pairs by the distance to the box centre; that
// shortcut must answer as the exact distance does, near the box and far from it, for
// flat boxes (whose inner sphere is small) as for thick ones.
TEST(RoundBoxOverlapTest, AgreesWithTheExactDistanceOnRandomPairs) {
    std::mt19937 rng(5);
    // Positions are drawn from a narrow range and half extents go down to 0.02, which mixes close
    // pairs with distant ones and thin plates with thick boxes.
    std::uniform_real_distribution<float> pos(-1.2f, 1.2f);
    std::uniform_real_distribution<float> size(0.02f, 1.0f);
    std::uniform_real_distribution<float> angle(-3.14f, 3.14f);
    int overlapping = 0;
    for (int i = 0; i < 4000; ++i) {
        const Vec3 axis = glm::normalize(Vec3(pos(rng), pos(rng), pos(rng)) + Vec3(0.01f));
        const WorldShape box =
            Box(Vec3(size(rng), size(rng), size(rng)),
                At({pos(rng), pos(rng), pos(rng)}, glm::angleAxis(angle(rng), axis)));
        const float radius = size(rng) * 0.5f;
        const Pose at = At({pos(rng), pos(rng), pos(rng)}, glm::angleAxis(angle(rng), axis));
        // Even indices give spheres and odd ones capsules, whose axis value runs 1, 0, 2 for i =
        // 1, 3, 5. The height is twice the radius plus at least 0.04, so these capsules keep a
        // straight part and do not collapse into spheres.
        const WorldShape round = i % 2 == 0 ? Sphere(radius, at)
                                            : Capsule(radius, radius * 2.0f + size(rng) * 2.0f,
                                                      static_cast<CapsuleAxis>(i % 3), at);
        // Spheres go through the same formula, so both of their segment points must be set to the
        // centre. Comparing squares avoids a root, and the <= makes exact touching count as
        // overlap.
        const bool expected =
            SegmentBoxDistanceSq(round.segmentA, round.segmentB, box) <= radius * radius;
        ASSERT_EQ(ShapesOverlap(round, box), expected) << "pair " << i;
        ASSERT_EQ(ShapesOverlap(box, round), expected) << "pair " << i;
        overlapping += expected ? 1 : 0;
    }
    EXPECT_GT(overlapping, 400);
    // As with the box pairs, 10 to 90 percent of the 4000 cases must overlap for agreement to show
    // anything.
    EXPECT_LT(overlapping, 3600);
}

// Half the height minus the radius is 0.2 - 0.5 = -0.3, which must be held at zero; used as it is,
// it would swap the segment's ends. The radius stays 0.5, so the result is taller than the height
// asked for.
TEST(WorldShapeTest, CapsuleShorterThanItsWidthIsASphere) {
    const WorldShape c = Capsule(0.5f, 0.4f, CapsuleAxis::Y, At({1, 2, 3}));
    EXPECT_EQ(c.segmentA, c.segmentB);
    EXPECT_FLOAT_EQ(c.radius, 0.5f);
}

TEST(WorldShapeTest, ScaleGrowsSizesAndOffsets) {
    // The local offset of 1 along y lets the test tell a scaled offset from an unscaled one.
    ColliderShape s = ColliderShape::Capsule(0.5f, 2.0f, CapsuleAxis::Y, Vec3(0, 1, 0));
    const WorldShape w = WorldShape::Make(s, At({0, 0, 0}, QuatIdentity(), Vec3(2.0f, 3.0f, 1.0f)));
    EXPECT_FLOAT_EQ(w.radius, 1.0f);                        // larger cross-axis scale
    EXPECT_NEAR(w.center.y, 3.0f, 1e-5f);                   // offset scaled too
    EXPECT_NEAR(w.segmentB.y - w.segmentA.y, 4.0f, 1e-5f);  // 2 * 3 - 2 * radius
    // The centre at 3 and a segment of length 4 span y = 1 to 5, and the radius of 1 widens that
    // to 0 to 6, the scaled full height.
    const Aabb b = w.Bounds();
    EXPECT_NEAR(b.min.y, 0.0f, 1e-5f);
    EXPECT_NEAR(b.max.y, 6.0f, 1e-5f);
}

}  // namespace
}  // namespace engine
