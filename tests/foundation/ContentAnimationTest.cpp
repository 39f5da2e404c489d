/*
 * Drives a ContentAnimation beside an engine Animation on one object and moves time forward with
 * headless frames. Tests address clips by logical name, while the player knows them by asset name,
 * and both sides are checked. The timing expectations count 60 frames to a second, so 30 frames
 * are half a second. The engine is reset before and after each case, and the fixture rebuilds the
 * object from nothing.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animation.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/foundation/ContentAnimation.h"
#include "game/foundation/IAnimated.h"

namespace game {
namespace {

// Turns the end of a wait into a flag that a test can read between frames.
struct Waiter : engine::Component {
    bool done = false;
    // The wait is taken by value so that it lives in the coroutine's own frame. A reference could
    // dangle once the caller returned while the coroutine was suspended.
    engine::Routine Wait(engine::WaitWhile wait) {
        co_await std::move(wait);
        done = true;
    }
};

struct Mouth : engine::Component, IAnimated {
    // The names are nested and out of alphabetical order on purpose, so that flattening and
    // sorting both show in the result.
    AnyList GetAnimationNames() const override {
        return {std::string("Open"), AnyList{std::string("Close")}};
    }
};

class ContentAnimationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        object = engine::GameObject::Create("frog");
        // The clips are filled in while the object is inactive, so they are complete by the time
        // it is activated below.
        object->SetActive(false);
        player = object->AddComponent<engine::Animation>();
        anim = object->AddComponent<ContentAnimation>();
        // "Idle" is a one-second loop and "Jump" a half-second single run. "Empty" has a record
        // but a default clip, so it counts as unmapped.
        anim->clips = {{"Idle", {"frog_idle", 1.0f, true}},
                       {"Jump", {"frog_jump", 0.5f, false}},
                       {"Empty", {}}};
        object->SetActive(true);
    }
    void TearDown() override { engine::Engine::Reset(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::HeadlessFrame();
    }
    // Returns whether the wait was over at once. The coroutine runs up to its first suspension
    // inside StartCoroutine, so true means it never had to wait for a frame.
    bool Await(engine::WaitWhile wait) {
        auto* w = object->AddComponent<Waiter>();
        w->StartCoroutine(w->Wait(std::move(wait)));
        return w->done;
    }

    engine::GameObject* object = nullptr;
    engine::Animation* player = nullptr;
    ContentAnimation* anim = nullptr;
};

TEST_F(ContentAnimationTest, MappedClipsAreAddedUnderTheirAssetNamesAndPlayByLogicalName) {
    EXPECT_TRUE(player->player().HasClip("frog_idle"));
    EXPECT_FALSE(player->player().HasClip("Empty"));
    ASSERT_NE((*anim)["Jump"], nullptr);
    EXPECT_EQ((*anim)["Nope"], nullptr);

    anim->Play("Idle");
    EXPECT_EQ(anim->current_clip, "Idle");
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    EXPECT_TRUE(player->IsPlaying("frog_idle"));
    anim->Stop();
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->current_clip, "");
}

TEST_F(ContentAnimationTest, UnmappedNamesDoNothing) {
    anim->Play("Idle");
    anim->Play("Dance");
    anim->Play("Empty");
    EXPECT_EQ(anim->current_clip, "Idle");
    EXPECT_FALSE(anim->IsPlaying("Dance"));
    // A wait on an unmapped name has to end immediately, otherwise a coroutine waiting on it would
    // hang.
    EXPECT_TRUE(Await(anim->PlayAndWait("Dance")));
}

TEST_F(ContentAnimationTest, PlayAndWaitLastsWhileTheClipPlays) {
    EXPECT_FALSE(Await(anim->PlayAndWait("Jump")));
    auto* w = object->GetComponent<Waiter>();
    // 24 frames are 0.4 s of the 0.5 s clip, and 12 more make 0.6 s, which is past its end.
    Frames(24);
    EXPECT_FALSE(w->done);
    Frames(12);
    EXPECT_TRUE(w->done);
}

TEST_F(ContentAnimationTest, PlayAndWaitEndsWhenThePlayerGoesAway) {
    // Take() gives the bare predicate, so it can be asked directly without running frames. "Idle"
    // loops, so the loss of the player is what ends this wait.
    const std::function<bool()> keepWaiting = anim->PlayAndWait("Idle").Take();
    EXPECT_TRUE(keepWaiting());
    engine::GameObject::DestroyComponent(player);
    EXPECT_FALSE(keepWaiting());
}

TEST_F(ContentAnimationTest, CompleteLetsALoopFinishItsCycleThenStops) {
    anim->Play("Idle");
    Frames(30);  // half-way through the cycle
    anim->Complete("Idle");
    // 30 + 20 frames are still inside the 60-frame cycle. The next 20 reach 70 and pass its end.
    Frames(20);
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    Frames(20);  // the cycle ended, then one more frame
    EXPECT_FALSE(anim->IsPlaying("Idle"));
    EXPECT_EQ(anim->current_clip, "");
}

TEST_F(ContentAnimationTest, CompleteOnAnInactiveObjectDoesNothing) {
    anim->Play("Idle");
    object->SetActive(false);
    engine::LogCapture log;
    anim->Complete("Idle");
    anim->CompleteAndPlay("Jump");
    EXPECT_EQ(log.Text(), "");
    EXPECT_EQ(anim->current_clip, "Idle");
}

TEST_F(ContentAnimationTest, CompleteAndPlayWaitsForThePlayerToFallSilent) {
    anim->Play("Jump");
    anim->CompleteAndPlay("Idle");
    // "Jump" takes 30 frames: it is still playing after 10, and "Idle" has taken over by 40.
    Frames(10);
    EXPECT_TRUE(anim->IsPlaying("Jump"));
    Frames(30);
    EXPECT_TRUE(anim->IsPlaying("Idle"));
    EXPECT_EQ(anim->current_clip, "Idle");
}

TEST_F(ContentAnimationTest, IgnoringTheTimeScaleKeepsAnimatingWhilePaused) {
    anim->Play("Idle");
    engine::Time::setTimeScale(0.0f);
    Frames(30);
    // With a time scale of 0 the clip stays at its start although frames keep running. Once the
    // flag is set, the same 30 frames count as 0.5 s of unscaled time.
    EXPECT_FLOAT_EQ(player->player().GetTime("frog_idle"), 0.0f);
    anim->ignoreTimeScale = true;
    Frames(30);
    EXPECT_NEAR(player->player().GetTime("frog_idle"), 0.5f, 1e-3);
}

TEST_F(ContentAnimationTest, ClipNamesComeFromTheObjectsAnimatedComponents) {
    object->AddComponent<Mouth>();
    EXPECT_EQ(anim->GetClipNames(), (std::vector<std::string>{"Close", "Open"}));
}

TEST_F(ContentAnimationTest, ALaterRecordOfTheSameNameIsReported) {
    anim->clips.push_back({"Idle", {"frog_idle_alt", 1.0f, true}});
    engine::LogCapture log;
    // The clip list changed after activation, so the mapping is run again by hand. The first
    // record keeps the name, which is why "frog_idle" still plays below.
    anim->PutAnimations();
    EXPECT_TRUE(log.Contains("\"Idle\" is mapped twice"));
    anim->Play("Idle");
    EXPECT_TRUE(player->IsPlaying("frog_idle"));
}

}  // namespace
}  // namespace game
