/*
 * Tests contact finding in PhysicsWorld directly, without game objects. Bodies are moved by
 * requests that wait for Step, which then finds the touching pairs and hands enter, stay and exit
 * events to the listener, here a Recorder that turns them into lines. The smaller tests fix the
 * rules for which pairs count and when a contact ends; the crowd tests check that a run repeats
 * exactly and that the contacts equal those of a plain search over all pairs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/ShapeOverlap.h"

namespace engine {
namespace {

// Writes every event as "enter 3-7" (slot numbers), the form the expectations use.
class Recorder : public ContactListener {
  public:
    std::vector<std::string> lines;
    // Runs after the line has been recorded, so a test can change the world in the middle of a
    // delivery and still see the event that set it off.
    std::function<void(const TriggerContact&)> onEnter;

    void OnTriggerEnter(const TriggerContact& c) override {
        Add("enter", c);
        if (onEnter) onEnter(c);
    }
    void OnTriggerStay(const TriggerContact& c) override { Add("stay", c); }
    void OnTriggerExit(const TriggerContact& c) override { Add("exit", c); }

    std::vector<std::string> Take() { return std::exchange(lines, {}); }

  private:
    void Add(const char* phase, const TriggerContact& c) {
        // The index names a slot, not a collider for good: after a destroy, a new collider can
        // take the same number.
        lines.push_back(std::string(phase) + " " + std::to_string(c.first.index) + "-" +
                        std::to_string(c.second.index));
    }
};

using Lines = std::vector<std::string>;

class PhysicsContactsTest : public ::testing::Test {
  protected:
    PhysicsContactsTest() { world.SetContactListener(&recorder); }

    // A body with one sphere collider; owners default to a fresh key per call.
    ColliderId Ball(Vec3 at, bool trigger, OwnerKey owner = 0, int layer = 0) {
        // A body of its own for each ball matters, because by default two colliders without bodies
        // make no contact.
        const BodyId body = world.CreateBody({at, QuatIdentity()});
        ColliderDesc d;
        d.shape = ColliderShape::Sphere(0.5f);
        d.body = body;
        // Owner 0 stands for "pick a new one". Fresh keys start at 101, clear of the small ones
        // the tests choose by hand, so two balls share an owner only when a test asks for it.
        d.owner = owner ? owner : ++nextOwner;
        d.isTrigger = trigger;
        d.layer = layer;
        return world.CreateCollider(d);
    }
    void MoveTo(ColliderId c, Vec3 p) { world.MovePosition(world.Body(c), p); }

    PhysicsWorld world;
    Recorder recorder;
    OwnerKey nextOwner = 100;
};

TEST_F(PhysicsContactsTest, EnterStayExitAsBodiesMeetAndPart) {
    const ColliderId frog = Ball({0, 0, 0}, false);
    const ColliderId blade = Ball({5, 0, 0}, true);
    world.Step(0.02f);
    EXPECT_TRUE(recorder.Take().empty());

    // Two balls of radius 0.5 touch when their centres are no more than 1.0 apart: 0.8 is a
    // contact, and the later move to 3 ends it.
    MoveTo(blade, {0.8f, 0, 0});
    // The move waits for the step.
    EXPECT_EQ(world.BodyPosition(world.Body(blade)), Vec3(5, 0, 0));
    world.Step(0.02f);
    EXPECT_EQ(recorder.Take(), Lines{"enter 0-1"});
    EXPECT_TRUE(world.IsTouching(frog, blade));
    world.Step(0.02f);
    world.Step(0.02f);
    EXPECT_EQ(recorder.Take(), (Lines{"stay 0-1", "stay 0-1"}));

    MoveTo(blade, {3, 0, 0});
    world.Step(0.02f);
    EXPECT_EQ(recorder.Take(), Lines{"exit 0-1"});
    world.Step(0.02f);
    EXPECT_TRUE(recorder.Take().empty());
}

TEST_F(PhysicsContactsTest, RotatingABodyMovesItsOffsetColliders) {
    Ball({0, 0, 0}, false);
    // A blade held 2.5 in front of its body: turning the body half round swings it behind.
    const BodyId holder = world.CreateBody({{0, 0, 3}, QuatIdentity()});
    ColliderDesc d;
    d.shape = ColliderShape::Box(Vec3(0.2f, 0.2f, 0.5f));
    d.body = holder;
    d.pose.position = Vec3(0, 0, 2.5f);
    d.owner = 9;
    d.isTrigger = true;
    world.CreateCollider(d);
    world.Step(0.02f);
    EXPECT_TRUE(recorder.Take().empty());
    // The box sits at 3 + 2.5 = 5.5 before the turn and at 3 - 2.5 = 0.5 after it, on the rim of
    // the ball at the origin. The body itself stays at z = 3.
    world.MoveRotation(holder, QuatFromYawDegrees(180.0f));
    world.Step(0.02f);
    EXPECT_EQ(recorder.Take(), Lines{"enter 0-1"});
}

TEST_F(PhysicsContactsTest, DisablingOrDestroyingEndsContactsAtTheNextStep) {
    Ball({0, 0, 0}, false);
    const ColliderId a = Ball({0.5f, 0, 0}, true);
    const ColliderId b = Ball({-0.4f, 0, 0}, true);
    world.Step(0.02f);
    // The two triggers are 0.9 apart and touch as well; a pair needs one trigger, but two are
    // fine.
    EXPECT_EQ(recorder.Take(), (Lines{"enter 0-1", "enter 0-2", "enter 1-2"}));

    world.SetEnabled(a, false);
    // Queries see the change at once, while the exit events wait for the next step.
    EXPECT_FALSE(world.IsTouching(a, b));
    world.DestroyCollider(b);
    EXPECT_TRUE(recorder.Take().empty());  // nothing is delivered outside Step
    world.Step(0.02f);
    // The pair 1-2 has lost both of its colliders, one disabled and one destroyed, and still ends
    // with a single exit.
    EXPECT_EQ(recorder.Take(), (Lines{"exit 0-1", "exit 0-2", "exit 1-2"}));
    world.Step(0.02f);
    EXPECT_TRUE(recorder.Take().empty());

    world.SetEnabled(a, true);
    world.Step(0.02f);
    // Slot 2 stays destroyed, so the pair with the frog is the only one to come back.
    EXPECT_EQ(recorder.Take(), Lines{"enter 0-1"});
}

TEST_F(PhysicsContactsTest, DisableAndEnableBetweenStepsGivesExitThenEnter) {
    Ball({0, 0, 0}, false);
    const ColliderId a = Ball({0.5f, 0, 0}, true);
    world.Step(0.02f);
    recorder.Take();
    world.SetEnabled(a, false);
    // By the next step the collider looks just as it did at the last one. The world must remember
    // that it was off in between, or the pair would be reported as a stay.
    world.SetEnabled(a, true);
    world.Step(0.02f);
    EXPECT_EQ(recorder.Take(), (Lines{"exit 0-1", "enter 0-1"}));
}

TEST_F(PhysicsContactsTest, ExitOfADestroyedColliderKeepsItsOwner) {
    const ColliderId frog = Ball({0, 0, 0}, false, 11);
    const ColliderId bullet = Ball({0.5f, 0, 0}, true, 22);
    world.Step(0.02f);
    world.DestroyCollider(bullet);
    world.Step(0.02f);
    ASSERT_EQ(world.LastEvents().size(), 1u);
    // The handle in the event is already stale when the exit is read. Whoever handles it has to go
    // by the owner keys, which the contact carries itself.
    const ContactEvent& e = world.LastEvents()[0];
    EXPECT_EQ(e.phase, ContactPhase::Exit);
    EXPECT_EQ(e.contact.first, frog);
    EXPECT_EQ(e.contact.firstOwner, 11u);
    EXPECT_EQ(e.contact.secondOwner, 22u);
    EXPECT_FALSE(world.IsValid(e.contact.second));
}

TEST_F(PhysicsContactsTest, PairsThatNeverTouch) {
    // Same owner, same body, two solids, two standalone colliders.
    Ball({0, 0, 0}, true, 5);
    // The same owner rules this pair out although both are triggers on different bodies. The
    // groups stand 20 apart, so they cannot meet each other.
    Ball({0.3f, 0, 0}, true, 5);
    Ball({20, 0, 0}, false);
    Ball({20.3f, 0, 0}, false);
    const BodyId body = world.CreateBody({{40, 0, 0}, QuatIdentity()});
    ColliderDesc d;
    d.shape = ColliderShape::Sphere(0.5f);
    d.body = body;
    d.isTrigger = true;
    // Different owners on one body, so it is the shared body that keeps these two apart.
    d.owner = 1;
    world.CreateCollider(d);
    d.owner = 2;
    world.CreateCollider(d);
    // An empty handle leaves the next two colliders without a body. They are still triggers with
    // different owners on one spot.
    d.body = BodyId{};
    d.pose.position = Vec3(60, 0, 0);
    world.CreateCollider(d);
    d.owner = 3;
    world.CreateCollider(d);
    world.Step(0.02f);
    EXPECT_TRUE(recorder.Take().empty());
    EXPECT_TRUE(world.Contacts().empty());
}

TEST(PhysicsSettingsTest, StandaloneTriggersTouchWhenBodiesAreNotRequired) {
    // The false lifts the demand for a body, so the kind of pair that makes no contact under the
    // default settings now does.
    PhysicsWorld world({2.0f, false});
    ColliderDesc d;
    d.shape = ColliderShape::Sphere(0.5f);
    d.isTrigger = true;
    d.owner = 1;
    world.CreateCollider(d);
    d.owner = 2;
    world.CreateCollider(d);
    world.Step(0.02f);
    EXPECT_EQ(world.Contacts().size(), 1u);
}

TEST_F(PhysicsContactsTest, LayerMatrixFiltersPairs) {
    const int kFrog = 3;
    const int kBullet = 8;
    world.Layers().SetCollision(kBullet, kBullet, false);
    Ball({0, 0, 0}, true, 0, kBullet);
    Ball({0.5f, 0, 0}, true, 0, kBullet);
    // The frog's ball is about 0.56 from both bullets, which are 0.5 apart, so all three overlap
    // and the layers alone decide that 0-1 is missing.
    Ball({0.25f, 0.5f, 0}, false, 0, kFrog);
    world.Step(0.02f);
    EXPECT_EQ(recorder.Take(), (Lines{"enter 0-2", "enter 1-2"}));

    // Turning a pair off while touching ends the contact.
    world.Layers().SetCollision(kFrog, kBullet, false);
    world.Step(0.02f);
    EXPECT_EQ(recorder.Take(), (Lines{"exit 0-2", "exit 1-2"}));
    EXPECT_FALSE(world.Layers().Collide(kBullet, kFrog));
    // The mask must have lost both bits: the bullets' own, cleared at the start, and the frog's,
    // cleared with the arguments the other way round.
    EXPECT_EQ(world.Layers().MaskOf(kBullet) & (LayerBit(kFrog) | LayerBit(kBullet)), 0u);
}

TEST_F(PhysicsContactsTest, SwitchingTriggerOffEndsContactAtTheNextStep) {
    Ball({0, 0, 0}, false);
    const ColliderId t = Ball({0.5f, 0, 0}, true);
    world.Step(0.02f);
    recorder.Take();
    // The shapes go on overlapping, but now both are solid, and two solids make no contact.
    world.SetTrigger(t, false);
    world.Step(0.02f);
    EXPECT_EQ(recorder.Take(), Lines{"exit 0-1"});
}

// Builds the same crowd in a scrambled order and walks it; the event log must not depend
// on anything but the inputs.
Lines CrowdLog(unsigned seed) {
    PhysicsWorld world;
    Recorder recorder;
    world.SetContactListener(&recorder);
    std::vector<BodyId> bodies;
    unsigned state = seed;
    // A linear congruential generator on wrapping unsigned arithmetic. Dropping the low 8 bits
    // leaves 24, which a float holds exactly, so the result lies from 0 up to but not including 1.
    // The draws form one sequence, so an added call changes the values of those after it.
    auto next = [&state] {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    };
    for (int i = 0; i < 60; ++i) {
        const BodyId b = world.CreateBody({{next() * 10, 0, next() * 10}, QuatIdentity()});
        ColliderDesc d;
        // Shapes repeat by three and triggers by two, so within six bodies each shape occurs both
        // as a trigger and as a solid.
        d.shape = (i % 3 == 0)   ? ColliderShape::Box(Vec3(0.4f))
                  : (i % 3 == 1) ? ColliderShape::Capsule(0.3f, 1.2f, CapsuleAxis::Z)
                                 : ColliderShape::Sphere(0.5f);
        d.body = b;
        d.owner = static_cast<OwnerKey>(i + 1);
        d.isTrigger = i % 2 == 0;
        world.CreateCollider(d);
        bodies.push_back(b);
    }
    for (int step = 0; step < 30; ++step) {
        for (const BodyId b : bodies)
            world.MovePosition(b, world.BodyPosition(b) + Vec3(next() - 0.5f, 0, next() - 0.5f));
        world.Step(0.02f);
    }
    return recorder.lines;
}

TEST(PhysicsDeterminismTest, SameInputsGiveSameEventsInPairOrder) {
    const Lines first = CrowdLog(42);
    // Two empty logs would be equal too; this makes sure there is something to compare.
    EXPECT_GT(first.size(), 100u);
    EXPECT_EQ(first, CrowdLog(42));
}

// Turned, offset and scaled shapes on turning bodies, in crowds below and above the
// size where the broad phase switches from a sweep to cells: after every step the
// contacts are exactly the pairs whose shapes in the world overlap.
TEST(PhysicsBroadPhaseTest, ContactsAreThePairsWhoseShapesOverlap) {
    for (const int count : {20, 90}) {
        PhysicsWorld world;
        unsigned state = 7;
        auto next = [&state] {
            state = state * 1664525u + 1013904223u;
            return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
        };
        auto turn = [&next] {
            return glm::normalize(Quat(next() - 0.5f, next() - 0.5f, next() - 0.5f, next() - 0.5f));
        };
        // The side grows with the count to keep both crowds about equally dense: 20 on 9 square
        // units and 90 on 49 give roughly two bodies per unit.
        const float side = count == 20 ? 3.0f : 7.0f;
        std::vector<BodyId> bodies;
        std::vector<ColliderId> ids;
        for (int i = 0; i < count; ++i) {
            const BodyId b = world.CreateBody({{next() * side, next(), next() * side}, turn()});
            ColliderDesc d;
            const Vec3 center(next() - 0.5f, next() - 0.5f, 0.0f);
            d.shape = (i % 3 == 0)   ? ColliderShape::Box({0.5f, 0.1f, 0.3f}, center)
                      : (i % 3 == 1) ? ColliderShape::Capsule(0.15f, 1.4f, CapsuleAxis::X, center)
                                     : ColliderShape::Sphere(0.3f, center);
            d.body = b;
            d.pose.position = {next() - 0.5f, 0.0f, next() - 0.5f};
            d.pose.rotation = turn();
            // Each axis gets its own scale from 0.5 to 1.5, so the shapes are stretched unevenly
            // as well as turned.
            d.pose.scale = Vec3(0.5f + next(), 0.5f + next(), 0.5f + next());
            d.owner = static_cast<OwnerKey>(i + 1);
            d.isTrigger = i % 2 == 0;
            ids.push_back(world.CreateCollider(d));
            bodies.push_back(b);
        }
        for (int step = 0; step < 40; ++step) {
            for (const BodyId b : bodies) {
                world.MovePosition(
                    b, world.BodyPosition(b) + Vec3(next() - 0.5f, 0, next() - 0.5f) * 0.3f);
                world.MoveRotation(b, turn());
            }
            world.Step(0.02f);
            // Neither list is sorted before the comparison, so the world's contacts must also come
            // in pair order. Nothing is destroyed here, so creation order is slot order.
            std::vector<std::pair<std::uint32_t, std::uint32_t>> expected, found;
            for (const TriggerContact& c : world.Contacts())
                found.emplace_back(c.first.index, c.second.index);
            for (std::size_t i = 0; i < ids.size(); ++i)
                for (std::size_t j = i + 1; j < ids.size(); ++j) {
                    // Bodies and owners all differ in this crowd, which leaves two solids as the
                    // one kind of pair to rule out by hand.
                    if (!world.IsTrigger(ids[i]) && !world.IsTrigger(ids[j])) continue;
                    const WorldShape a = world.ShapeInWorld(ids[i]);
                    const WorldShape b = world.ShapeInWorld(ids[j]);
                    // A pair counts when the bounds and the exact shapes both overlap, just as a
                    // broad phase passes on only pairs with overlapping bounds.
                    if (a.Bounds().Overlaps(b.Bounds()) && ShapesOverlap(a, b))
                        expected.emplace_back(ids[i].index, ids[j].index);
                }
            ASSERT_EQ(found, expected) << count << " colliders, step " << step;
            ASSERT_FALSE(expected.empty());
        }
    }
}

TEST_F(PhysicsContactsTest, EventsOfAStepComeInPairOrder) {
    // Created far apart in reverse order of where they end up, so creation, position and
    // pair order all differ.
    std::vector<ColliderId> ids;
    for (int i = 0; i < 6; ++i) ids.push_back(Ball({100.0f + 10 * i, 0, 0}, i % 2 == 0));
    // The balls end at x = 0.5, 0.4 and so on down to 0. The outermost two are 0.5 apart, less
    // than the 1.0 at which they part, so all 15 pairs touch.
    for (int i = 0; i < 6; ++i) MoveTo(ids[i], {0.1f * (5 - i), 0, 0});
    world.Step(0.02f);
    const auto& events = world.LastEvents();
    ASSERT_EQ(events.size(), 12u);  // 15 pairs less the 3 solid-solid ones
    // The strict comparison also rules out the same pair coming twice.
    for (std::size_t i = 1; i < events.size(); ++i)
        EXPECT_TRUE(events[i - 1].contact < events[i].contact) << i;
}

TEST_F(PhysicsContactsTest, ListenerMayDisableCollidersWhileEventsAreDelivered) {
    Ball({0, 0, 0}, false);
    const ColliderId bullet = Ball({0.5f, 0, 0}, true);
    Ball({-0.4f, 0, 0}, true);
    // A bullet spent on its first hit: the rest of this step's batch is still delivered,
    // and its contacts end with the next step.
    recorder.onEnter = [&](const TriggerContact& c) {
        // The first event, 0-1, already disables the bullet, yet 1-2 has to follow because the
        // batch was settled before delivery began.
        if (c.first == bullet || c.second == bullet) world.SetEnabled(bullet, false);
        world.Step(0.02f);  // refused: no nested steps
    };
    LogCapture log;
    world.Step(0.02f);
    EXPECT_EQ(recorder.Take(), (Lines{"enter 0-1", "enter 0-2", "enter 1-2"}));
    EXPECT_TRUE(log.Contains("Step called from a contact listener"));
    recorder.onEnter = nullptr;
    world.Step(0.02f);
    // Exits come ahead of stays: 1-2 is listed before 0-2, although it is the later pair.
    EXPECT_EQ(recorder.Take(), (Lines{"exit 0-1", "exit 1-2", "stay 0-2"}));
}

TEST_F(PhysicsContactsTest, DestroyedBodyLeavesItsCollidersInPlace) {
    const ColliderId c = Ball({3, 0, 0}, true);
    world.DestroyBody(world.Body(c));
    EXPECT_FALSE(world.Body(c).Valid());
    // The collider lives on without a body, at the place the body had last given it.
    EXPECT_EQ(world.WorldPose(c).position, Vec3(3, 0, 0));
}

TEST_F(PhysicsContactsTest, StaleHandlesAreRefusedWithALogLine) {
    const ColliderId old = Ball({0, 0, 0}, true);
    world.DestroyCollider(old);
    // The new collider takes over the freed slot, so the index alone cannot tell the two handles
    // apart, and a call with the old one must not reach the new one.
    const ColliderId reused = Ball({0, 0, 0}, true);
    EXPECT_EQ(reused.index, old.index);
    LogCapture log;
    world.SetEnabled(old, false);
    EXPECT_TRUE(world.IsEnabled(reused));
    EXPECT_TRUE(log.Contains("stale or unknown handle"));
}

TEST_F(PhysicsContactsTest, BadSizesAndPosesAreGuarded) {
    LogCapture log;
    ColliderDesc d;
    d.shape = ColliderShape::Sphere(-1.0f);
    d.layer = 40;
    // Bad values do not stop the collider from being made: the radius becomes 0 and the layer
    // falls back to 0.
    const ColliderId c = world.CreateCollider(d);
    EXPECT_EQ(world.Shape(c).radius, 0.0f);
    EXPECT_EQ(world.Layer(c), 0);
    // A pose that is not finite is refused, and the collider keeps the one it had, at the origin.
    world.SetColliderPose(c, Pose{Vec3(std::nanf("")), QuatIdentity(), Vec3(1)});
    EXPECT_EQ(world.WorldPose(c).position, Vec3(0));
    EXPECT_TRUE(log.Contains("negative or invalid size"));
    EXPECT_TRUE(log.Contains("outside 0..31"));
    EXPECT_TRUE(log.Contains("not finite"));
}

}  // namespace
}  // namespace engine
