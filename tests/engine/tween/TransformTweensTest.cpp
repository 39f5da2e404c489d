/*
 * Runs the transform tweens on real game objects, with Engine::HeadlessFrame moving time on
 * instead of direct calls to the manager. The expected values fit a step of about 1/60 s, so 30
 * frames make half a second. Engine and tween manager are shared by all tests, so the fixture
 * clears both before and after each one.
 */
#include "engine/tween/TransformTweens.h"

#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/TweenManager.h"

namespace engine {
namespace {

// These run through the frame loop, so they also show that the tween system is plugged in.
class TransformTweensTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Reset();
        TweenManager::Instance().KillAll();
    }
    void TearDown() override {
        // Tweens go first, as they refer to transforms of objects that belong to the engine being
        // reset.
        TweenManager::Instance().KillAll();
        Engine::Reset();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::HeadlessFrame();
    }
};

TEST_F(TransformTweensTest, MovesScalesAndJumpsThroughTheFrameLoop) {
    GameObject* parent = GameObject::Create("parent");
    parent->transform().setLocalPosition(Vec3(10, 0, 0));
    GameObject* o = GameObject::CreateChild("o", parent->transform());
    TweenLocalScale(o->transform(), 2.0f, 0.5f).SetEase(Ease::Linear);
    // The target is a world position. With the parent at x = 10, the jump runs from 10 to 14, so
    // halfway it stands at 12 at the full height of 1, and it ends at local x = 4.
    TweenJump(o->transform(), Vec3(14, 0, 0), 1.0f, 1, 1.0f);
    Frames(30);
    EXPECT_NEAR(o->transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(o->transform().position().x, 12.0f, 0.01f);
    EXPECT_NEAR(o->transform().position().y, 1.0f, 0.01f);
    // One frame more than the second half needs, so that rounding in the summed steps cannot leave
    // the tween just short of its end.
    Frames(31);
    EXPECT_NEAR(o->transform().position().x, 14.0f, 1e-4f);
    EXPECT_NEAR(o->transform().localPosition().x, 4.0f, 1e-4f);
    // The transform's address serves as the tweens' target, which is how they are found and killed
    // by object.
    EXPECT_FALSE(TweenManager::Instance().HasTweens(&o->transform()));
}

TEST_F(TransformTweensTest, RealTimeTweenRunsWhileTheGameIsPaused) {
    GameObject* o = GameObject::Create("o");
    TweenLocalPosition(o->transform(), Vec3(0, 0, 1), 0.5f).SetIgnoreTimeScale();
    TweenLocalScale(o->transform(), 3.0f, 0.5f);
    // At scale 0 game time stands still while real time runs on, so only the position tween may
    // move.
    Time::setTimeScale(0.0f);
    Frames(31);
    EXPECT_EQ(o->transform().localPosition(), Vec3(0, 0, 1));
    EXPECT_EQ(o->transform().localScale(), Vec3(1));
}

TEST_F(TransformTweensTest, RotateByAFullTurnSpinsInsteadOfStandingStill) {
    GameObject* o = GameObject::Create("o");
    // A turn of 360 degrees ends in the orientation it began with, so blending between the two
    // rotations would show no motion. Halfway the object must be 180 degrees round.
    TweenLocalRotationBy(o->transform(), Vec3(0, 0, -360), 1.0f).SetEase(Ease::Linear);
    Frames(30);
    EXPECT_NEAR(glm::degrees(glm::angle(o->transform().localRotation())), 180.0f, 1.0f);
    Frames(31);
    EXPECT_NEAR(glm::degrees(glm::angle(o->transform().localRotation())), 0.0f, 0.1f);
}

TEST_F(TransformTweensTest, KillTweensAndDestroyedObjects) {
    GameObject* a = GameObject::Create("a");
    GameObject* b = GameObject::Create("b");
    TweenLocalPosition(a->transform(), Vec3(5, 0, 0), 1.0f);
    PunchLocalScale(a->transform(), Vec3(1), 1.0f);
    bool killed = false;
    TweenLocalPosition(b->transform(), Vec3(5, 0, 0), 1.0f).OnKill([&] { killed = true; });
    // Completes both tweens of a and counts them, leaving that of b alone. The position jumps to
    // its end, while a punch ends where it began, so the scale is back at 1.
    EXPECT_EQ(KillTweens(a->transform(), true), 2);
    EXPECT_EQ(a->transform().localPosition(), Vec3(5, 0, 0));
    EXPECT_EQ(a->transform().localScale(), Vec3(1));
    GameObject::Destroy(b);
    Frames(2);  // the tween notices before writing to the released object
    EXPECT_TRUE(killed);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

}  // namespace
}  // namespace engine
