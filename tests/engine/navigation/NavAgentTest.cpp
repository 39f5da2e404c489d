/*
 * Checks agents that walk over small baked meshes: planning, arrival, crowding, warping and the
 * lifetime of their handles. A test loads a mesh into a NavSystem, creates agents on it, gives
 * them destinations and then calls Update with a fixed step, since agents move just while the
 * system is stepped. Results are read back through the NavAgent handle, mostly as position and
 * remaining distance. The handle also owns its agent: letting it go takes the agent out of the
 * system.
 */
#include "engine/navigation/NavAgent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "NavTestMeshes.h"
#include "engine/navigation/NavSystem.h"

using namespace engine;

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// Steps until the agent has arrived (remaining distance within its stopping distance), or
// the time runs out. Returns the seconds it took, or a negative number.
float WalkUntilArrived(NavSystem& system, const NavAgent& agent, float maxSeconds) {
    // The distance is checked after a step, so an agent that is already there still gets one
    // update, and a result of 0 means success. Callers therefore test for at least 0. An agent off
    // the mesh reports an infinite distance and runs into the time limit.
    for (float t = 0.0f; t < maxSeconds; t += kFrame) {
        system.Update(kFrame);
        if (agent.remainingDistance() <= agent.stoppingDistance()) return t;
    }
    return -1.0f;
}

// Leaves out the height, so that small differences between the mesh surface and the given points
// do not count.
float Flat(const Vec3& a, const Vec3& b) {
    return glm::length(Vec3(a.x - b.x, 0, a.z - b.z));
}

TEST(NavAgent, ReachesItsDestinationAndStopsWithinTheStoppingDistance) {
    for (float stopping : {0.0f, 0.05f, 0.5f, 1.5f}) {
        SCOPED_TRACE(stopping);
        NavSystem system;
        system.Load(navtest::Bake(navtest::Square()));
        NavAgentSettings settings;
        settings.stoppingDistance = stopping;
        settings.speed = 3.0f;
        NavAgent agent = system.CreateAgent({-3, 0, -3}, settings);
        ASSERT_TRUE(agent.isOnNavMesh());
        const Vec3 goal{3, 0, 2};
        ASSERT_TRUE(agent.SetDestination(goal));
        // Not arrived while the path is being planned: the game checks this half a second
        // after asking.
        EXPECT_TRUE(agent.pathPending());
        // Until the path is planned the distance is the straight line, here the root of 6 * 6 + 5
        // * 5, about 7.81.
        EXPECT_NEAR(agent.remainingDistance(), Flat({-3, 0, -3}, goal), 1e-3f);

        const float took = WalkUntilArrived(system, agent, 10.0f);
        ASSERT_GE(took, 0.0f) << "never arrived; still " << agent.remainingDistance();
        EXPECT_FALSE(agent.pathPending());
        // 7.8 units at 3 per second, plus speeding up and slowing down.
        EXPECT_LT(took, 4.5f);
        EXPECT_LE(Flat(agent.position(), goal), stopping + 1e-3f);
        // Below the tolerance an arrived agent reports 0 instead of the small gap that is really
        // left.
        if (stopping < NavSystem::kArrivalTolerance) {
            EXPECT_NEAR(agent.remainingDistance(), 0.0f, 1e-3f);
        }

        // Once arrived it stays put.
        const Vec3 stoppedAt = agent.position();
        // One more second of updates, enough for drift or jitter around the goal to show.
        for (int i = 0; i < 60; ++i) system.Update(kFrame);
        EXPECT_LT(Flat(agent.position(), stoppedAt), 1e-3f);
        EXPECT_LT(glm::length(agent.velocity()), 1e-3f);
        // Arriving does not clear the path; a Warp without the keep argument or disabling the
        // agent does.
        EXPECT_TRUE(agent.hasPath());
    }
}

// Bots sent to the same food must not hold each other up for good.
TEST(NavAgent, AnArrivedAgentYieldsToOneSentToTheSamePoint) {
    NavSystem system;
    system.Load(navtest::Bake(navtest::Square()));
    NavAgent first = system.CreateAgent({0, 0, 1});
    ASSERT_TRUE(first.SetDestination({0, 0, 0}));
    // The first agent must already stand on the point, or the second would meet a walking agent
    // and not an arrived one.
    ASSERT_GE(WalkUntilArrived(system, first, 3.0f), 0.0f);

    NavAgent second = system.CreateAgent({-3, 0, 0});
    ASSERT_TRUE(second.SetDestination({0, 0, 0}));
    ASSERT_GE(WalkUntilArrived(system, second, 5.0f), 0.0f);
    EXPECT_GT(Flat(first.position(), {0, 0, 0}), 0.5f) << "pushed aside";
    // Being pushed more than 0.5 away must not undo the arrival, or the agent would count as under
    // way again.
    EXPECT_LE(first.remainingDistance(), first.stoppingDistance()) << "still arrived";
}

TEST(NavAgent, TwoAgentsMeetingHeadOnOnABridgePass) {
    NavSystem system;
    system.Load(navtest::Bake(navtest::Islands(true)));
    NavAgent a = system.CreateAgent({-6, 0, 0});
    NavAgent b = system.CreateAgent({6, 0, 0});
    ASSERT_TRUE(a.SetDestination({6, 0, 0}));
    ASSERT_TRUE(b.SetDestination({-6, 0, 0}));
    // Runs for at most 600 steps, which is ten seconds, and stops early once both agents report no
    // distance left.
    for (int i = 0; i < 600 && (a.remainingDistance() > 0 || b.remainingDistance() > 0); ++i)
        system.Update(kFrame);
    EXPECT_LT(Flat(a.position(), {6, 0, 0}), 0.01f);
    EXPECT_LT(Flat(b.position(), {-6, 0, 0}), 0.01f);
}

TEST(NavAgent, RemainingDistanceFollowsThePathAroundWater) {
    NavSystem system;
    system.Load(navtest::Bake(navtest::Ring()));
    NavAgent agent = system.CreateAgent({-4.5f, 0, 0});
    ASSERT_TRUE(agent.SetDestination({4.5f, 0, 0}));
    // Without this step the distance would still be the straight 9 and the check below would fail.
    system.Update(kFrame);  // plan the path
    // Straight across is 9; round the inner shore (radius 3.4) it is about 11.6.
    EXPECT_GT(agent.remainingDistance(), 11.0f);
    ASSERT_GE(WalkUntilArrived(system, agent, 15.0f), 0.0f);
    EXPECT_LT(Flat(agent.position(), {4.5f, 0, 0}), 0.01f);
}

TEST(NavAgent, CrossesTheBridgeBetweenIslands) {
    NavSystem system;
    system.Load(navtest::Bake(navtest::Islands(true)));
    NavAgent agent = system.CreateAgent({-6, 0, 2});
    ASSERT_TRUE(agent.SetDestination({6, 0, 2}));
    // Start and goal both lie at z = 2, so a small value here shows that the path bent towards the
    // middle to use the bridge.
    float maxAbsZOnBridge = 0.0f;
    for (float t = 0.0f; t < 15.0f && agent.remainingDistance() > 0.0f; t += kFrame) {
        system.Update(kFrame);
        if (std::abs(agent.position().x) < 2.0f)
            maxAbsZOnBridge = std::max(maxAbsZOnBridge, std::abs(agent.position().z));
        // Never over the water.
        ASSERT_TRUE(system.SamplePosition(agent.position(), 0.05f)) << agent.position().x;
    }
    EXPECT_LT(Flat(agent.position(), {6, 0, 2}), 0.01f);
    EXPECT_LT(maxAbsZOnBridge, 0.8f);
}

// Unreachable destinations end where the path gets closest, as far as walking goes.
TEST(NavAgent, AnUnreachableIslandEndsAtTheNearestShore) {
    NavSystem system;
    system.Load(navtest::Bake(navtest::Islands(false)));
    NavAgent agent = system.CreateAgent({-6, 0, 0});
    // Accepted although no path leads there: the destination lies on a mesh, and reachability is
    // not part of the answer.
    ASSERT_TRUE(agent.SetDestination({6, 0, 0}));
    ASSERT_GE(WalkUntilArrived(system, agent, 10.0f), 0.0f);
    // The shore is at x = -3, and the walkable mesh ends kErosion before it.
    EXPECT_NEAR(agent.position().x, -3.0f - navtest::kErosion, 0.15f);
}

TEST(NavAgent, TopSpeedIsItsSpeed) {
    NavSystem system;
    system.Load(navtest::Bake(navtest::Square()));
    NavAgent agent = system.CreateAgent({-4, 0, 0});
    agent.setSpeed(2.0f);
    ASSERT_TRUE(agent.SetDestination({4, 0, 0}));
    float fastest = 0.0f;
    // Two seconds at 2 units per second cover at most 4 of the 8 units, so the agent has not begun
    // to slow down for its goal.
    for (int i = 0; i < 120; ++i) {
        system.Update(kFrame);
        fastest = std::max(fastest, glm::length(agent.velocity()));
    }
    EXPECT_NEAR(fastest, 2.0f, 0.05f);
    agent.setSpeed(-1.0f);  // refused
    EXPECT_FLOAT_EQ(agent.speed(), 2.0f);
}

TEST(NavAgent, OffTheMeshUntilWarpedOntoIt) {
    NavSystem system;
    system.Load(navtest::Bake(navtest::Square()));
    // Too far from the mesh to be placed, yet the handle keeps the given position and can be
    // warped later.
    NavAgent agent = system.CreateAgent({20, 0, 0});
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.SetDestination({0, 0, 0}));
    EXPECT_TRUE(std::isinf(agent.remainingDistance()));
    system.Update(kFrame);
    EXPECT_FLOAT_EQ(agent.position().x, 20.0f);

    // Near the border it is put on the mesh.
    EXPECT_TRUE(agent.Warp({5.0f, 0, 1}));
    // The square reaches to x = 5, but its mesh stops kErosion short of that, so the agent is
    // moved inwards.
    EXPECT_NEAR(agent.position().x, 5.0f - navtest::kErosion, 1e-3f);
    EXPECT_TRUE(agent.SetDestination({0, 0, 0}));
    EXPECT_FALSE(agent.SetDestination({20, 0, 0})) << "no mesh point within 2";
}

TEST(NavAgent, DisablingTakesItOffTheMeshAndKeepsItsPlace) {
    NavSystem system;
    system.Load(navtest::Bake(navtest::Square()));
    NavAgent agent = system.CreateAgent({-2, 0, 0});
    ASSERT_TRUE(agent.SetDestination({3, 0, 0}));
    for (int i = 0; i < 30; ++i) system.Update(kFrame);
    agent.setEnabled(false);
    const Vec3 here = agent.position();
    EXPECT_FALSE(agent.isOnNavMesh());
    EXPECT_FALSE(agent.hasPath());
    // The crowd goes on being stepped, and a disabled agent must not be carried along.
    for (int i = 0; i < 30; ++i) system.Update(kFrame);
    EXPECT_EQ(agent.position(), here);

    // Moved while off (the game puts a stray frog back on the border first).
    EXPECT_FALSE(agent.Warp({1, 0, 1}));
    agent.setEnabled(true);
    EXPECT_TRUE(agent.isOnNavMesh());
    EXPECT_NEAR(Flat(agent.position(), {1, 0, 1}), 0.0f, 1e-3f);
    // On the mesh without a destination the distance is 0, not infinite as it is off the mesh.
    EXPECT_EQ(agent.remainingDistance(), 0.0f);
}

TEST(NavAgent, WarpCanKeepTheWalkGoing) {
    NavSystem system;
    system.Load(navtest::Bake(navtest::Square()));
    NavAgent agent = system.CreateAgent({-3, 0, 0});
    ASSERT_TRUE(agent.SetDestination({3, 0, 0}));
    // Plans the path first, so that the warp below interrupts a walk that has really begun.
    system.Update(kFrame);
    // With true the destination survives the warp and the agent walks on to it from the new place.
    // The later call without it drops the path.
    EXPECT_TRUE(agent.Warp({-3, 0, 2}, true));
    ASSERT_GE(WalkUntilArrived(system, agent, 10.0f), 0.0f);
    EXPECT_LT(Flat(agent.position(), {3, 0, 0}), 0.01f);

    EXPECT_TRUE(agent.Warp({0, 0, 0}));
    EXPECT_FALSE(agent.hasPath());
}

TEST(NavAgent, MeshChangesMoveAgentsToTheNewMesh) {
    NavSystem system;
    const NavMeshHandle first = system.Load(navtest::Bake(navtest::Square()));
    NavAgent agent = system.CreateAgent({0.5f, 0, 0});
    ASSERT_TRUE(agent.SetDestination({3, 0, 3}));
    // The agent outlives its mesh: it is off the mesh, refuses destinations and waits for another
    // mesh or a Warp.
    system.Remove(first);
    EXPECT_FALSE(agent.isOnNavMesh());
    system.Update(kFrame);  // no crowd, nothing moves
    EXPECT_FALSE(agent.SetDestination({3, 0, 3}));

    system.Load(navtest::Bake(navtest::Ring()));
    EXPECT_FALSE(agent.isOnNavMesh()) << "(0.5, 0, 0) is in the middle of the ring's water";
    EXPECT_TRUE(agent.Warp({4.5f, 0, 0}));
    system.RemoveAll();
    EXPECT_FALSE(agent.isOnNavMesh());
}

TEST(NavAgent, HandlesOutliveNothingTheyShouldNot) {
    // Declared outside the block so that it is destroyed after the system it will point to.
    NavAgent survivor;
    {
        NavSystem system;
        system.Load(navtest::Bake(navtest::Square()));
        {
            NavAgent a = system.CreateAgent({0, 0, 0});
            NavAgent b = system.CreateAgent({1, 0, 0});
            EXPECT_EQ(system.agentCount(), 2);
            // Moving hands the agent over without creating another one: the source becomes invalid
            // and the count stays at 2.
            NavAgent moved = std::move(a);
            EXPECT_FALSE(a.valid());
            EXPECT_EQ(system.agentCount(), 2);
        }
        // The end of the block removed both agents; the emptied handle a had none left to remove.
        EXPECT_EQ(system.agentCount(), 0);
        survivor = system.CreateAgent({2, 0, 0});
    }
    // The system is gone: the handle is inert.
    EXPECT_FALSE(survivor.valid());
    EXPECT_FALSE(survivor.isOnNavMesh());
    EXPECT_FALSE(survivor.SetDestination({0, 0, 0}));
    // Must do nothing: reaching for the destroyed system from here would be a use after its
    // lifetime.
    survivor.setEnabled(false);
    NavAgent empty;
    EXPECT_FALSE(empty.isOnNavMesh());
    EXPECT_TRUE(std::isinf(empty.remainingDistance()));
}

// There is no limit on the agents: a crowd of 200 all walks, crossing in the middle.
TEST(NavAgent, TwoHundredAgentsAllWalkToTheirDestinations) {
    NavSystem system;
    system.Load(navtest::Bake(navtest::Square()));
    NavAgentSettings small;
    // The starting grid has a spacing of 0.4, so agents 0.3 wide begin without overlapping.
    small.radius = 0.15f;
    std::vector<NavAgent> agents;
    for (int i = 0; i < 200; ++i) {
        const float x = -4.0f + 0.4f * static_cast<float>(i % 20);
        const float z = -4.0f + 0.4f * static_cast<float>(i / 20);
        // The handles have to be kept, since dropping one would remove its agent from the crowd.
        agents.push_back(system.CreateAgent({x, 0, z}, small));
        ASSERT_TRUE(agents.back().isOnNavMesh()) << i;
        // Mirrors the place through the centre, so all routes cross there. The first agent goes
        // from (-4, -4) to (4, 4), the last from (3.6, -0.4) to (-3.6, 0.4).
        ASSERT_TRUE(agents.back().SetDestination({-x, 0, -z}));
    }
    // 1200 steps are twenty seconds, far more than a free walk needs, to leave time for the jam in
    // the middle.
    for (int frame = 0; frame < 60 * 20; ++frame) system.Update(kFrame);
    for (const NavAgent& a : agents) {
        EXPECT_TRUE(system.SamplePosition(a.position(), 0.05f));
        EXPECT_TRUE(a.IsWithinDistance(NavSystem::kArrivalTolerance))
            << "at " << a.position().x << ", " << a.position().z << " for " << a.destination().x
            << ", " << a.destination().z << ", " << a.remainingDistance() << " left";
    }
}

}  // namespace
