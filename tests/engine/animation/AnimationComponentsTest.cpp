/*
 * Runs the animation components on real game objects: a template is built in the template scene,
 * instances are made from it, and headless engine frames move their time. Two tests set the time
 * scale to 0 and do not put it back themselves; the engine resets around each test stand between
 * that and the next one.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/animation/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

class AnimationComponentsTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    // Frame counts stand for seconds: 30 frames are expected to add 0.5 s, so one frame is 1/60 s.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::HeadlessFrame();
    }
    // A skin template as content would describe it, never woken itself.
    static GameObject* SkinTemplate() {
        GameObject* t = GameObject::Create("skin", &SceneManager::TemplateScene());
        auto* animator = t->AddComponent<Animator>();
        // The states are plain data on the template, from which each instance builds a controller
        // of its own.
        animator->controllerData.states = {{"Idle", {"Idle", 1.0f, true}, 1.0f},
                                           {"Walk", {"Walk", 0.5f, true}, 1.0f}};
        return t;
    }
};

TEST_F(AnimationComponentsTest, EachInstanceBuildsItsOwnController) {
    GameObject* t = SkinTemplate();
    GameObject* a = GameObject::Instantiate(*t);
    GameObject* b = GameObject::Instantiate(*t);
    Animator* aa = a->GetComponent<Animator>();
    Animator* ba = b->GetComponent<Animator>();
    ASSERT_NE(aa, nullptr);
    ASSERT_NE(ba, nullptr);
    EXPECT_EQ(aa->controller().currentStateName(), "Idle");
    // Only one instance is changed from here on. If the two shared a controller, the other would
    // show Walk_Hop and Walk as well.
    aa->controller().SetOverride("Walk", {"Walk_Hop", 0.7f, true});
    aa->CrossFade("Walk", 0.25f);
    EXPECT_EQ(ba->controller().StateClip("Walk")->name, "Walk");
    EXPECT_EQ(ba->controller().currentStateName(), "Idle");
    EXPECT_EQ(t->GetComponent<Animator>()->controller().currentStateName(), "");
}

TEST_F(AnimationComponentsTest, AnimatorAdvancesOnGameOrUnscaledTime) {
    GameObject* t = SkinTemplate();
    Animator* game = GameObject::Instantiate(*t)->GetComponent<Animator>();
    Animator* popup = GameObject::Instantiate(*t)->GetComponent<Animator>();
    popup->ignoreTimeScale = true;
    Frames(30);
    EXPECT_NEAR(game->controller().stateTime(), 0.5f, 1e-3f);
    // At scale 0 the first animator stays at 0.5 s, while the one ignoring the scale goes on from
    // 0.5 s to 1.0 s.
    Time::setTimeScale(0.0f);
    Frames(30);
    EXPECT_NEAR(game->controller().stateTime(), 0.5f, 1e-3f);
    EXPECT_NEAR(popup->controller().stateTime(), 1.0f, 1e-3f);
}

TEST_F(AnimationComponentsTest, AnimationComponentPlaysItsClips) {
    GameObject* t = GameObject::Create("fx", &SceneManager::TemplateScene());
    t->AddComponent<Animation>()->clips = {{"Glow", 1.0f, true}, {"Burst", 0.25f, false}};
    Animation* anim = GameObject::Instantiate(*t)->GetComponent<Animation>();
    ASSERT_TRUE(anim->player().HasClip("Burst"));
    anim->Play("Burst");
    // Ten frames are about 0.17 s, within the 0.25 s clip; six more make about 0.27 s, so the
    // one-shot clip has ended.
    Frames(10);
    EXPECT_TRUE(anim->IsPlaying("Burst"));
    Frames(6);
    EXPECT_FALSE(anim->IsPlaying());
    anim->Play("Glow");
    Time::setTimeScale(0.0f);
    Frames(10);
    EXPECT_EQ(anim->player().GetTime("Glow"), 0.0f);
}

TEST_F(AnimationComponentsTest, ComponentsAreKnownToContent) {
    const ComponentType* animator = ComponentRegistry::Find("Animator");
    const ComponentType* animation = ComponentRegistry::Find("Animation");
    ASSERT_NE(animator, nullptr);
    ASSERT_NE(animation, nullptr);
    EXPECT_NE(animator->FindField("controller"), nullptr);
    EXPECT_NE(animation->FindField("clips"), nullptr);
}

}  // namespace
}  // namespace engine
