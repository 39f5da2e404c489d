/*
 * Checks that CameraFollow holds the camera at a fixed offset and tilt from its role object, and
 * that CameraShake passes a shake on to an animator trigger. The objects are built by hand, and
 * headless frames drive the following.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/match/CameraFollow.h"
#include "game/match/CameraShake.h"

namespace game {
namespace {

class CameraTest : public ::testing::Test {
  protected:
    // The engine's state is shared by the whole process, so it is reset on both sides of each
    // test.
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
};

void ExpectNear(const engine::Vec3& a, const engine::Vec3& b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(CameraTest, FollowKeepsOffsetAndAngleAfterTheFrogMoved) {
    auto* frog = engine::GameObject::Create("Frog");
    auto* follow = engine::GameObject::Create("Camera")->AddComponent<CameraFollow>();
    follow->role = frog;
    frog->transform().setPosition(engine::Vec3(2.0f, 0.0f, 3.0f));
    engine::Engine::HeadlessFrame();
    // With the frog at (2, 0, 3) this means an offset of (0, 10.1, -13.1).
    ExpectNear(follow->transform().position(), engine::Vec3(2.0f, 10.1f, -10.1f));
    ExpectNear(follow->transform().eulerAngles(), engine::Vec3(35.0f, 0.0f, 0.0f));

    // Gone frog: the camera stays where it was.
    engine::GameObject::Destroy(frog);
    // The test leaves role set, so the component itself must cope with a destroyed target.
    engine::Engine::HeadlessFrame();
    ExpectNear(follow->transform().position(), engine::Vec3(2.0f, 10.1f, -10.1f));
}

TEST_F(CameraTest, FollowDoesNothingWhileDisabled) {
    auto* frog = engine::GameObject::Create("Frog");
    auto* follow = engine::GameObject::Create("Camera")->AddComponent<CameraFollow>();
    follow->role = frog;
    follow->setEnabled(false);
    frog->transform().setPosition(engine::Vec3(5.0f, 0.0f, 0.0f));
    engine::Engine::HeadlessFrame();
    // The camera is still at the origin where it was created, although the frog moved to x = 5.
    ExpectNear(follow->transform().position(), engine::Vec3(0.0f));
}

TEST_F(CameraTest, ShakeFiresTheTrigger) {
    auto* camera = engine::GameObject::Create("Camera");
    auto* animator = camera->AddComponent<engine::Animator>();
    auto* shake = camera->AddComponent<CameraShake>();
    shake->ShakeCamera();  // no animator set: nothing happens
    shake->CamerShakeAnimator = animator;
    shake->ShakeCamera();
    // No frame runs after the shake, so nothing has consumed the trigger yet.
    EXPECT_TRUE(animator->controller().IsTriggerSet("CameraShakeTrigger"));
}

}  // namespace
}  // namespace game
