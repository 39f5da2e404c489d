/*
 * Walks a game object over a baked square mesh by stepping headless engine frames, and checks that
 * its transform and its navigation agent stay together. The fixture loads the mesh into the shared
 * NavSystem and hands out a bot; a test then typically gives it a destination, runs frames and
 * compares positions. Other tests step in with a teleport, a hop, a disable or a destroy and check
 * where object and agent stand afterwards.
 */
#include "engine/navigation/NavMeshAgentComponent.h"

#include <gtest/gtest.h>

#include "NavTestMeshes.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavSystem.h"

using namespace engine;

namespace {

class NavMeshAgentComponentTest : public ::testing::Test {
  protected:
    // NavSystem::Main() is shared by the whole process, so it is emptied before the mesh is loaded
    // as well as after the test; agents left by another suite would otherwise be counted here.
    void SetUp() override {
        Engine::Reset();
        NavSystem::Main().RemoveAll();
        NavSystem::Main().Load(navtest::Bake(navtest::Square()));
    }
    void TearDown() override {
        Engine::Reset();
        NavSystem::Main().RemoveAll();
    }

    // Fields are set before the object wakes, as the content loader does.
    NavMeshAgentComponent* Bot(const Vec3& at) {
        GameObject* o = GameObject::Create("Bot");
        o->SetActive(false);
        o->transform().setPosition(at);
        auto* nav = o->AddComponent<NavMeshAgentComponent>();
        nav->speed = 3.0f;
        o->SetActive(true);
        return nav;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::HeadlessFrame();
    }
    // Height is dropped, so an object in mid-hop still compares equal to the agent walking beneath
    // it.
    static float Flat(const Vec3& a, const Vec3& b) {
        return glm::length(Vec3(a.x - b.x, 0, a.z - b.z));
    }
};

TEST_F(NavMeshAgentComponentTest, TheObjectFollowsItsAgentToTheDestination) {
    NavMeshAgentComponent* bot = Bot({-3, 0, -3});
    ASSERT_TRUE(bot->isOnNavMesh());
    EXPECT_FLOAT_EQ(bot->agent().speed(), 3.0f);
    ASSERT_TRUE(bot->SetDestination({3, 0, 2}));
    Frames(30);
    const Vec3 halfway = bot->transform().position();
    EXPECT_GT(Flat(halfway, {-3, 0, -3}), 0.5f);
    EXPECT_LT(Flat(halfway, bot->agent().position()), 1e-4f);
    Frames(300);
    EXPECT_LE(bot->remainingDistance(), 0.0f);
    EXPECT_LT(Flat(bot->transform().position(), {3, 0, 2}), 1e-3f);
}

// Lifts its object after the navigation update, as a jump tween does.
class Hop : public Component {
  public:
    void Start() override { (void)StartCoroutine(Lift()); }
    Routine Lift() {
        for (int i = 1; i <= 20; ++i) {
            // Waiting comes before the first lift, so the height climbs one step a frame, from
            // 0.05 at i = 1 to 1.0 at i = 20.
            co_await NextFrame{};
            // The position is read anew each frame and only y is replaced; a copy kept from the
            // start would drag the object back and undo the agent's walk.
            Vec3 p = transform().position();
            p.y = 0.05f * static_cast<float>(i);
            transform().setPosition(p);
        }
    }
};

TEST_F(NavMeshAgentComponentTest, OutsideMovesWinAndTheWalkGoesOn) {
    NavMeshAgentComponent* bot = Bot({-3, 0, 0});
    ASSERT_TRUE(bot->SetDestination({3, 0, 0}));
    Frames(10);
    // A teleport by game code, up in the air: put on the mesh, the walk goes on.
    bot->transform().setPosition({-1, 1.5f, 3});
    // The agent may already walk on within this one frame, hence the loose 0.2 below.
    Engine::HeadlessFrame();
    EXPECT_LT(Flat(bot->agent().position(), {-1, 0, 3}), 0.2f);
    EXPECT_FLOAT_EQ(bot->transform().position().y, 0.0f);

    // A jump's height is left alone while the agent walks on underneath.
    bot->gameObject()->AddComponent<Hop>();
    // Height above 0.45 needs the tenth lift (0.05 * 10 = 0.5), so one of the eleven frames may go
    // to starting the coroutine. The five frames after that still fall within the 20 lifts.
    Frames(11);
    const Vec3 mid = bot->transform().position();
    EXPECT_GT(mid.y, 0.45f);
    EXPECT_LT(Flat(mid, bot->agent().position()), 1e-4f);
    Frames(5);
    EXPECT_GT(bot->transform().position().x, mid.x + 0.1f);
    Frames(300);
    EXPECT_LT(Flat(bot->transform().position(), {3, 0, 0}), 1e-3f);
    EXPECT_FLOAT_EQ(bot->transform().position().y, 0.0f) << "back on the ground after the hop";
}

TEST_F(NavMeshAgentComponentTest, DisablingStopsTheAgentAndEnablingPutsItWhereTheObjectIs) {
    NavMeshAgentComponent* bot = Bot({-3, 0, 0});
    ASSERT_TRUE(bot->SetDestination({3, 0, 0}));
    Frames(10);
    bot->setEnabled(false);
    EXPECT_FALSE(bot->isOnNavMesh());
    const Vec3 here = bot->transform().position();
    Frames(30);
    EXPECT_EQ(bot->transform().position(), here);

    // Moved while disabled: enabling must take this place over, and the destination set earlier is
    // not resumed.
    bot->transform().setPosition({2, 0, -2});
    bot->setEnabled(true);
    EXPECT_TRUE(bot->isOnNavMesh());
    EXPECT_LT(Flat(bot->agent().position(), {2, 0, -2}), 1e-3f);
    EXPECT_FALSE(bot->agent().hasPath());

    // No frame runs before the check, so Warp itself has to move the transform.
    EXPECT_TRUE(bot->Warp({-4, 0, 4}));
    EXPECT_LT(Flat(bot->transform().position(), {-4, 0, 4}), 1e-3f);
}

TEST_F(NavMeshAgentComponentTest, DestroyingTheObjectRemovesItsAgent) {
    const int before = NavSystem::Main().agentCount();
    NavMeshAgentComponent* bot = Bot({0, 0, 0});
    EXPECT_EQ(NavSystem::Main().agentCount(), before + 1);
    GameObject::Destroy(bot->gameObject());
    // The count is read after a full frame, so removal need not happen inside Destroy.
    Engine::HeadlessFrame();
    EXPECT_EQ(NavSystem::Main().agentCount(), before);
}

TEST_F(NavMeshAgentComponentTest, ContentKnowsItAsNavMeshAgent) {
    const ComponentType* type = ComponentRegistry::Find("NavMeshAgent");
    ASSERT_NE(type, nullptr);
    for (const char* field : {"speed", "acceleration", "radius", "height", "stoppingDistance",
                              "avoidOthers", "baseOffset", "updatePosition"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
}

}  // namespace
