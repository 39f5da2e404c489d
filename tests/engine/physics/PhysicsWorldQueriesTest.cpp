/*
 * Checks the ray and overlap queries of a physics world against small scenes whose answers can be
 * worked out by hand. One fixture fills a fresh world through a shared helper and then queries it,
 * covering nearest hit, sorted hits, distance, layer and trigger filters, and the delay between
 * moving a body and seeing it move. A parameterized suite fires one ray at one shape per case and
 * compares distance and normal. Scenes are often created in an order that differs from the
 * expected one, so a result that merely echoed creation order, or distance order, would fail.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

class PhysicsQueriesTest : public ::testing::Test {
  protected:
    // Creates a collider that is tied to no body here, so it stays at the given position. The
    // owner key is the collider count before creation plus one, which gives 1, 2, 3 and so on:
    // nonzero and distinct as long as a test removes no colliders.
    ColliderId Add(const ColliderShape& shape, Vec3 at, int layer = 0, bool trigger = false,
                   Quat rotation = QuatIdentity()) {
        ColliderDesc d;
        d.shape = shape;
        d.pose.position = at;
        d.pose.rotation = rotation;
        d.layer = layer;
        d.isTrigger = trigger;
        d.owner = static_cast<OwnerKey>(world.ColliderCount() + 1);
        return world.CreateCollider(d);
    }

    PhysicsWorld world;
};

// The box is created before the sphere although it lies behind it, so returning the first collider
// created would fail. The sphere's surface starts at 5 - 1 = 4 and the box's face at 10 - 1 = 9.
TEST_F(PhysicsQueriesTest, FirstHitIsTheNearestWithItsSurfacePointAndNormal) {
    const ColliderId box = Add(ColliderShape::Box(Vec3(1.0f)), {10, 0, 0});
    const ColliderId sphere = Add(ColliderShape::Sphere(1.0f), {5, 0, 0});
    Add(ColliderShape::Capsule(0.5f, 3.0f, CapsuleAxis::Z), {15, 0, 0});

    // With a direction of length 2, the expected distance stays 4 in world units; a ray parameter
    // left unnormalized would come out as 2.
    const auto hit = world.Raycast({0, 0, 0}, {2, 0, 0});  // direction need not be unit
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, sphere);
    EXPECT_NEAR(hit->distance, 4.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit->point - Vec3(4, 0, 0)), 0.0f, 1e-4f);
    EXPECT_NEAR(glm::length(hit->normal - Vec3(-1, 0, 0)), 0.0f, 1e-4f);

    // A disabled collider must drop out of queries at once, without a step, which uncovers the box
    // at distance 9.
    world.SetEnabled(sphere, false);
    const auto behind = world.Raycast({0, 0, 0}, {1, 0, 0});
    ASSERT_TRUE(behind);
    EXPECT_EQ(behind->collider, box);
    EXPECT_NEAR(behind->distance, 9.0f, 1e-4f);
}

// One ray against one shape. For a case that expects a miss, distance and normal are never read,
// so those rows leave them zero or empty.
struct RayCase {
    const char* name;
    ColliderShape shape;
    Quat rotation;
    Vec3 origin;
    Vec3 direction;
    bool hits;
    float distance;
    Vec3 normal;
};

class RayShapes : public ::testing::TestWithParam<RayCase> {};

// The shape keeps the default position, so the expected numbers assume it sits at the origin with
// only its rotation varied.
TEST_P(RayShapes, HitDistanceAndNormal) {
    const RayCase& c = GetParam();
    PhysicsWorld world;
    ColliderDesc d;
    d.shape = c.shape;
    d.pose.rotation = c.rotation;
    world.CreateCollider(d);
    const auto hit = world.Raycast(c.origin, c.direction);
    // Hit or miss is asserted first because the lines below dereference the result; an expected
    // miss has nothing more to compare and returns early.
    ASSERT_EQ(hit.has_value(), c.hits) << c.name;
    if (!hit) return;
    EXPECT_NEAR(hit->distance, c.distance, 1e-4f) << c.name;
    EXPECT_NEAR(glm::length(hit->normal - c.normal), 0.0f, 1e-4f) << c.name;
}

// Sine and cosine of 45 degrees, so that {kS, 0, kS} is a unit vector along the diagonal.
const float kS = 0.70710678f;
// Worked distances: the capsule's side is at x = -0.5, so a ray from -5 travels 4.5; its top is at
// 1 + 0.5 = 1.5, so a ray from y = 10 travels 8.5 and one at y = 1.6 passes above. The box with
// half depth 3 is met after 10 - 3 = 7. The turned box shows a face to the diagonal ray: the
// origin is 10 * sqrt(2) = 14.142 away and the face is 1 from the centre, leaving 13.142.
INSTANTIATE_TEST_SUITE_P(Shapes, RayShapes,
                         ::testing::Values(
                             // Capsule along Y from y = -1 to 1 (radius 0.5, height 3).
                             RayCase{"CapsuleSide",
                                     ColliderShape::Capsule(0.5f, 3.0f),
                                     QuatIdentity(),
                                     {-5, 0.8f, 0},
                                     {1, 0, 0},
                                     true,
                                     4.5f,
                                     {-1, 0, 0}},
                             RayCase{"CapsuleTopCap",
                                     ColliderShape::Capsule(0.5f, 3.0f),
                                     QuatIdentity(),
                                     {0, 10, 0},
                                     {0, -1, 0},
                                     true,
                                     8.5f,
                                     {0, 1, 0}},
                             RayCase{"CapsuleMissPastCap",
                                     ColliderShape::Capsule(0.5f, 3.0f),
                                     QuatIdentity(),
                                     {-5, 1.6f, 0},
                                     {1, 0, 0},
                                     false,
                                     0,
                                     {}},
                             RayCase{"BoxFace",
                                     ColliderShape::Box(Vec3(1, 2, 3)),
                                     QuatIdentity(),
                                     {0, 0, -10},
                                     {0, 0, 1},
                                     true,
                                     7.0f,
                                     {0, 0, -1}},
                             RayCase{"BoxTurnedFace",
                                     ColliderShape::Box(Vec3(1.0f)),
                                     QuatFromYawDegrees(45.0f),
                                     {-10, 0, -10},
                                     {kS, 0, kS},
                                     true,
                                     14.1421356f - 1.0f,
                                     {-kS, 0, -kS}},
                             RayCase{"BoxMiss",
                                     ColliderShape::Box(Vec3(1.0f)),
                                     QuatIdentity(),
                                     {-5, 1.01f, 0},
                                     {1, 0, 0},
                                     false,
                                     0,
                                     {}},
                             // Rays from inside a shape report nothing of it.
                             RayCase{"FromInsideSphere",
                                     ColliderShape::Sphere(1.0f),
                                     QuatIdentity(),
                                     {0.2f, 0, 0},
                                     {1, 0, 0},
                                     false,
                                     0,
                                     {}},
                             RayCase{"FromInsideBox",
                                     ColliderShape::Box(Vec3(1.0f)),
                                     QuatIdentity(),
                                     {0.2f, 0, 0},
                                     {1, 0, 0},
                                     false,
                                     0,
                                     {}},
                             RayCase{"PointingAway",
                                     ColliderShape::Sphere(1.0f),
                                     QuatIdentity(),
                                     {3, 0, 0},
                                     {1, 0, 0},
                                     false,
                                     0,
                                     {}}),
                         [](const ::testing::TestParamInfo<RayCase>& p) {
                             // The name becomes part of the test's name, where GoogleTest accepts
                             // only letters, digits and underscores and needs each one to be
                             // unique in the suite.
                             return std::string(p.param.name);
                         });

TEST_F(PhysicsQueriesTest, AllHitsSortedByDistanceWithinMaxDistanceAndMask) {
    // Created far, near, mid, so creation order differs from distance order. The ray meets near at
    // 2.5, mid at 5.5 and far at 8.5. Mid is the one trigger, and far alone is on layer 2.
    const ColliderId far = Add(ColliderShape::Sphere(0.5f), {0, 0, 9}, 2);
    const ColliderId near = Add(ColliderShape::Sphere(0.5f), {0, 0, 3}, 1);
    const ColliderId mid = Add(ColliderShape::Box(Vec3(0.5f)), {0, 0, 6}, 1, true);
    Add(ColliderShape::Sphere(0.5f), {4, 0, 6}, 1);  // off the ray

    // Reduces hits to their collider ids in the order returned, so each vector comparison checks
    // the sorting as well as the set.
    auto ids = [](const std::vector<RayHit>& hits) {
        std::vector<ColliderId> out;
        for (const auto& h : hits) out.push_back(h.collider);
        return out;
    };
    const Vec3 o(0, 0, 0);
    const Vec3 fwd(0, 0, 1);
    EXPECT_EQ(ids(world.RaycastAll(o, fwd)), (std::vector<ColliderId>{near, mid, far}));
    // A limit of 8 leaves out far, whose surface is at 8.5. Mid is present here and above, so
    // triggers count unless a query asks to ignore them.
    EXPECT_EQ(ids(world.RaycastAll(o, fwd, 8.0f)), (std::vector<ColliderId>{near, mid}));
    // Max distance reaches the surface, not the centre.
    EXPECT_EQ(ids(world.RaycastAll(o, fwd, 2.5f)), (std::vector<ColliderId>{near}));
    // Just short of near's surface at 2.5; together with the query above, this pins the limit as
    // inclusive.
    EXPECT_TRUE(world.RaycastAll(o, fwd, 2.49f).empty());
    EXPECT_EQ(ids(world.RaycastAll(o, fwd, PhysicsWorld::kUnlimited, LayerBit(2))),
              (std::vector<ColliderId>{far}));
    // Layer 1 holds near and mid on the ray, and ignoring triggers then removes mid, so both
    // filters must apply together.
    EXPECT_EQ(
        ids(world.RaycastAll(o, fwd, PhysicsWorld::kUnlimited, LayerBit(1), QueryTriggers::Ignore)),
        (std::vector<ColliderId>{near}));
    // Near and mid are closer but masked out, so the filter has to apply before the nearest hit is
    // chosen, not to the nearest hit afterwards.
    EXPECT_EQ(world.Raycast(o, fwd, PhysicsWorld::kUnlimited, LayerBit(2))->collider, far);
    EXPECT_FALSE(world.Raycast(o, fwd, PhysicsWorld::kUnlimited, LayerBit(5)));
}

// A zero vector has no direction to normalize, and dividing by its length would spread NaN. The
// query must report no hit, even with a sphere close by.
TEST_F(PhysicsQueriesTest, ZeroDirectionHitsNothing) {
    Add(ColliderShape::Sphere(1.0f), {0, 0, 2});
    EXPECT_FALSE(world.Raycast({0, 0, 0}, {0, 0, 0}));
}

// Moving a body only requests a new position; queries see the old one until the step. The sphere's
// surface is first at 5 - 0.5 = 4.5, and after a single step the whole move has been made, giving
// 10 - 0.5 = 9.5.
TEST_F(PhysicsQueriesTest, RaysFollowBodiesOnlyAfterTheStep) {
    const BodyId body = world.CreateBody({{0, 0, 5}, QuatIdentity()});
    ColliderDesc d;
    d.shape = ColliderShape::Sphere(0.5f);
    d.body = body;
    const ColliderId c = world.CreateCollider(d);
    world.MovePosition(body, {0, 0, 10});
    EXPECT_NEAR(world.Raycast({0, 0, 0}, {0, 0, 1})->distance, 4.5f, 1e-4f);
    world.Step(0.02f);
    const auto hit = world.Raycast({0, 0, 0}, {0, 0, 1});
    EXPECT_EQ(hit->collider, c);
    EXPECT_NEAR(hit->distance, 9.5f, 1e-4f);
}

// Distances from the origin to each surface: box 2.4 - 1 = 1.4, capsule 1.2 - 0.3 = 0.9, trigger 1
// - 0.2 = 0.8, and the unnamed sphere 3 - 0.5 = 2.5, which is out of reach. Sorting by distance
// would put the box last; the expected order is that of creation, so it comes first.
TEST_F(PhysicsQueriesTest, OverlapSphereFindsTouchingShapesInColliderOrder) {
    const ColliderId box = Add(ColliderShape::Box(Vec3(1.0f)), {2.4f, 0, 0});
    Add(ColliderShape::Sphere(0.5f), {0, 3, 0});
    const ColliderId capsule =
        Add(ColliderShape::Capsule(0.3f, 4.0f, CapsuleAxis::X), {0, 0, 1.2f});
    const ColliderId trigger = Add(ColliderShape::Sphere(0.2f), {-1.0f, 0, 0}, 4, true);
    // Within reach of the query, so being disabled is the one reason it is absent from the
    // results.
    const ColliderId off = Add(ColliderShape::Sphere(0.2f), {-1.0f, 0, 0.1f});
    world.SetEnabled(off, false);

    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.5f),
              (std::vector<ColliderId>{box, capsule, trigger}));
    // The inverted bit selects every layer except 4, which removes the trigger by its layer; the
    // next query removes the same collider by its trigger flag instead.
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.5f, ~LayerBit(4)),
              (std::vector<ColliderId>{box, capsule}));
    EXPECT_EQ(world.OverlapSphere({0, 0, 0}, 1.5f, kAllLayers, QueryTriggers::Ignore),
              (std::vector<ColliderId>{box, capsule}));
    // A radius of 0.7 falls short of the closest enabled surface, the trigger's at 0.8.
    EXPECT_TRUE(world.OverlapSphere({0, 0, 0}, 0.7f).empty());
}

}  // namespace
}  // namespace engine
