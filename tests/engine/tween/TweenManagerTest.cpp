/*
 * Drives a TweenManager by hand with chosen time steps and checks values, callbacks and the life
 * of handles. A tween reads its start through a getter, writes through a setter, and advances only
 * inside Update, which takes the scaled and then the unscaled step. Ended tweens give their slot
 * back for reuse, so a handle must tell its own tween from a later one in the same slot. Most
 * tests use a linear ease, which makes the expected value a plain fraction of the way.
 */
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Object.h"

namespace engine {
namespace {

// A tweened float and the manager that drives it; each test has its own manager.
class TweenManagerTest : public ::testing::Test {
  protected:
    // Getter and setter work on the fixture's value, so a test can change it under a waiting
    // tween. The ease is linear unless given, unlike the manager's own default, and the handle
    // comes back for further settings.
    TweenHandle FloatTo(float end, float duration, Ease ease = Ease::Linear) {
        return tweens
            .To([this] { return value; }, [this](const float& v) { value = v; }, end, duration)
            .SetEase(ease);
    }
    // Steps of 0.05 s of game time (the unscaled time runs alongside).
    void Run(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds / 0.05f + 0.5f); ++i)
            tweens.Update(0.05f, 0.05f);
    }

    TweenManager tweens;
    float value = 0.0f;
};

TEST_F(TweenManagerTest, ReachesExactEndAndEnds) {
    bool completed = false;
    TweenHandle h = FloatTo(10.0f, 1.0f).OnComplete([&] { completed = true; });
    tweens.Update(0.25f, 0.25f);
    EXPECT_FLOAT_EQ(value, 2.5f);
    EXPECT_TRUE(h.IsActive());
    tweens.Update(0.8f, 0.8f);  // past the end: lands on it, not beyond
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(completed);
    EXPECT_FALSE(h.IsActive());
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, StartValueIsReadWhenTheDelayIsOver) {
    FloatTo(4.0f, 1.0f).SetDelay(0.5f);
    value = 2.0f;  // set after the tween was made, before it starts
    tweens.Update(0.4f, 0.4f);
    EXPECT_EQ(value, 2.0f);
    tweens.Update(0.6f, 0.6f);  // 0.1 s of delay left, 0.5 s of tween
    // Halfway from 2 to 4 is 3. A start value read when the tween was made would have been 0 and
    // given 2.
    EXPECT_FLOAT_EQ(value, 3.0f);
}

TEST_F(TweenManagerTest, DefaultEaseIsOutQuad) {
    tweens.To([this] { return value; }, [this](const float& v) { value = v; }, 1.0f, 1.0f);
    tweens.Update(0.5f, 0.5f);
    // OutQuad at half time is 1 - 0.5^2 = 0.75, where a linear tween would show 0.5.
    EXPECT_FLOAT_EQ(value, 0.75f);
}

TEST_F(TweenManagerTest, Loops) {
    struct Case {
        const char* name;
        int loops;
        LoopType type;
        float at;
        float expected;
        bool active;
    };
    // The loop count is the number of cycles in all, with each direction of a yoyo as one cycle,
    // and -1 runs without end. At 11.25 s the endless yoyo has done 11 cycles and is a quarter of
    // the way back, so 10 - 2.5 = 7.5.
    const Case cases[] = {
        {"restart runs again from the start", 3, LoopType::Restart, 1.5f, 5.0f, true},
        {"restart ends on the end value", 3, LoopType::Restart, 3.0f, 10.0f, false},
        {"yoyo comes back", 2, LoopType::Yoyo, 1.25f, 7.5f, true},
        {"two yoyo cycles end at the start", 2, LoopType::Yoyo, 2.0f, 0.0f, false},
        {"three yoyo cycles end at the end", 3, LoopType::Yoyo, 3.0f, 10.0f, false},
        {"endless restart keeps going", -1, LoopType::Restart, 10.25f, 2.5f, true},
        {"endless yoyo keeps going", -1, LoopType::Yoyo, 11.25f, 7.5f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TweenManager m;
        float v = 0.0f;
        int steps = 0;
        TweenHandle h = m.To([&] { return v; }, [&](const float& x) { v = x; }, 10.0f, 1.0f)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.loops, c.type)
                            .OnStepComplete([&] { ++steps; });
        // Adding 0.5 rounds to the nearest step count, since a quotient just under a whole number
        // would otherwise lose a step: 1.25 s gives 25 steps.
        for (int i = 0; i < static_cast<int>(c.at / 0.05f + 0.5f); ++i) m.Update(0.05f, 0.05f);
        EXPECT_NEAR(v, c.expected, 1e-3f);
        EXPECT_EQ(h.IsActive(), c.active);
        // One step callback is due for each full cycle, so 1.25 s gives 1 and 3 s gives 3. The
        // small addition keeps the cast from dropping a whole number.
        EXPECT_EQ(steps, static_cast<int>(c.at + 1e-3f));
    }
}

TEST_F(TweenManagerTest, OneLongFrameCompletesSeveralCycles) {
    int steps = 0;
    TweenHandle h = FloatTo(10.0f, 1.0f).SetLoops(3).OnStepComplete([&] { ++steps; });
    tweens.Update(2.5f, 2.5f);
    // Of the 2.5 s, two cycles use 2 s, and the remaining 0.5 s carries into the third, which then
    // stands at 5.
    EXPECT_EQ(steps, 2);
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_TRUE(h.IsActive());
}

TEST_F(TweenManagerTest, RealTimeTweensIgnoreTheTimeScale) {
    float scaled = 0.0f, unscaled = 0.0f;
    tweens.To([&] { return scaled; }, [&](const float& v) { scaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear);
    tweens.To([&] { return unscaled; }, [&](const float& v) { unscaled = v; }, 1.0f, 1.0f)
        .SetEase(Ease::Linear)
        .SetIgnoreTimeScale();
    tweens.Update(0.0f, 0.5f);  // paused game: time scale 0
    EXPECT_EQ(scaled, 0.0f);
    EXPECT_FLOAT_EQ(unscaled, 0.5f);
}

TEST_F(TweenManagerTest, KillWithoutCompletingLeavesTheValue) {
    std::vector<std::string> calls;
    TweenHandle h =
        FloatTo(10.0f, 1.0f).OnComplete([&] { calls.push_back("complete"); }).OnKill([&] {
            calls.push_back("kill");
        });
    tweens.Update(0.5f, 0.5f);
    h.Kill();
    EXPECT_FLOAT_EQ(value, 5.0f);
    EXPECT_EQ(calls, std::vector<std::string>{"kill"});
    // Time going on after the kill must not write to the value again.
    tweens.Update(1.0f, 1.0f);
    EXPECT_FLOAT_EQ(value, 5.0f);
}

TEST_F(TweenManagerTest, KillWithCompleteJumpsToTheEnd) {
    std::vector<std::string> calls;
    TweenHandle h = FloatTo(10.0f, 1.0f)
                        .SetLoops(2, LoopType::Yoyo)
                        .OnComplete([&] { calls.push_back("complete"); })
                        .OnKill([&] { calls.push_back("kill"); });
    tweens.Update(0.5f, 0.5f);
    h.Kill(true);
    // Completing goes to where the last cycle would end, not to the end value passed in: the
    // second yoyo cycle leads back to 0.
    EXPECT_EQ(value, 0.0f);  // the end of two back-and-forth cycles
    EXPECT_EQ(calls, (std::vector<std::string>{"complete", "kill"}));
}

TEST_F(TweenManagerTest, CompleteBeforeStartReadsTheStartValue) {
    value = 3.0f;
    TweenHandle h = FloatTo(10.0f, 1.0f).SetDelay(5.0f);
    // The tween is still in its delay, with 5 s to go. Completing skips both the wait and the run
    // and lands on the end value.
    h.Complete();
    EXPECT_EQ(value, 10.0f);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenManagerTest, CallbackOrder) {
    std::vector<std::string> calls;
    FloatTo(1.0f, 1.0f)
        .SetLoops(2)
        .OnStart([&] { calls.push_back("start"); })
        .OnUpdate([&] { calls.push_back("update"); })
        .OnStepComplete([&] { calls.push_back("step"); })
        .OnComplete([&] { calls.push_back("complete"); })
        .OnKill([&] { calls.push_back("kill"); });
    tweens.Update(0.5f, 0.5f);
    tweens.Update(1.0f, 1.0f);  // ends cycle 1, half of cycle 2
    tweens.Update(1.0f, 1.0f);
    // The first step gives start and update. The second crosses a cycle border, so the step
    // callback comes before the update for the new cycle. In the last, the final value is written
    // and reported first, then step, complete and kill follow.
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "update", "step", "update", "update",
                                               "step", "complete", "kill"}));
}

TEST_F(TweenManagerTest, KillAllOfATargetOnly) {
    int a = 0, b = 0;
    float other = 0.0f;
    FloatTo(1.0f, 1.0f).SetTarget(&a);
    // Still waiting in its delay, this tween counts for its target like a running one, which makes
    // the number killed 2.
    FloatTo(2.0f, 1.0f).SetTarget(&a).SetDelay(1.0f);
    TweenHandle kept =
        tweens.To([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 1.0f)
            .SetTarget(&b);
    EXPECT_TRUE(tweens.HasTweens(&a));
    EXPECT_EQ(tweens.KillAll(&a), 2);
    EXPECT_FALSE(tweens.HasTweens(&a));
    EXPECT_TRUE(kept.IsActive());
    EXPECT_EQ(tweens.KillAll(&a), 0);
}

TEST_F(TweenManagerTest, HandleOfAnEndedTweenNeverTouchesTheSlotsNextTween) {
    TweenHandle old = FloatTo(1.0f, 0.1f);
    tweens.Update(0.2f, 0.2f);
    ASSERT_FALSE(old.IsActive());
    TweenHandle next = FloatTo(5.0f, 1.0f);  // reuses the freed slot
    // A single slot proves that the new tween sits where the old one was, so the calls on the old
    // handle below would reach it if handles went by slot alone.
    EXPECT_EQ(tweens.SlotCount(), 1u);
    old.Kill(true);
    old.Pause();
    // Setters on a dead handle do nothing but still return a handle, so a chain of calls goes on
    // without harm.
    old.SetLoops(-1).OnComplete([] { FAIL() << "must not be set on the new tween"; });
    EXPECT_TRUE(next.IsPlaying());
    tweens.Update(1.0f, 1.0f);
    EXPECT_EQ(value, 5.0f);
    EXPECT_FALSE(TweenHandle().IsActive());
    TweenHandle().Kill(true);  // empty handle: no-op
}

TEST_F(TweenManagerTest, SlotsAreReusedAcrossWaves) {
    for (int wave = 0; wave < 50; ++wave) {
        std::vector<float> values(8, 0.0f);
        for (float& v : values)
            tweens.To([&v] { return v; }, [&v](const float& x) { v = x; }, 1.0f, 0.1f);
        tweens.Update(0.2f, 0.2f);
        // Stops the test at once on failure, because the tweens refer to floats that are destroyed
        // at the end of each wave.
        ASSERT_EQ(tweens.ActiveCount(), 0u);
    }
    // In 50 waves 400 tweens were made, yet only the 8 that ran at once needed slots.
    EXPECT_EQ(tweens.SlotCount(), 8u);
}

TEST_F(TweenManagerTest, TweenMadeInACallbackStartsNextUpdate) {
    // Declared ahead of the first tween because the callback stores the new handle in it.
    TweenHandle second;
    FloatTo(1.0f, 1.0f).OnComplete([&] { second = FloatTo(3.0f, 1.0f); });
    tweens.Update(1.0f, 1.0f);
    // The new tween gets no time from the update that made it. Half a second later it is halfway
    // from 1 to 3, at 2.
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(second.IsActive());
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 2.0f);
}

TEST_F(TweenManagerTest, CallbacksMayKillTheirOwnAndOtherTweens) {
    float other = 0.0f;
    int kills = 0, updates = 0;
    TweenHandle victim =
        tweens.To([&] { return other; }, [&](const float& v) { other = v; }, 1.0f, 1.0f)
            .OnKill([&] { ++kills; });
    // Declared before it is assigned, so that the callback can capture it by reference and finds
    // the finished handle when it runs.
    TweenHandle self;
    self = FloatTo(1.0f, 1.0f).OnUpdate([&] {
        ++updates;
        // All three calls happen while the manager is inside Update. Completing the victim puts it
        // at 1 and runs its kill callback, and the KillAll after it must not run that callback
        // again.
        self.Kill();
        victim.Kill(true);
        tweens.KillAll();
    });
    tweens.Update(0.5f, 0.5f);
    // A tween killed from its own callback must get no further update, so the count stays at 1.
    tweens.Update(0.5f, 0.5f);
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(other, 1.0f);
    EXPECT_EQ(tweens.ActiveCount(), 0u);
}

TEST_F(TweenManagerTest, PauseAndPlay) {
    TweenHandle h = FloatTo(1.0f, 1.0f);
    tweens.Update(0.5f, 0.5f);
    h.Pause();
    EXPECT_FALSE(h.IsPlaying());
    tweens.Update(0.3f, 0.3f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    h.Play();
    tweens.Update(0.3f, 0.3f);
    // The 0.3 s that passed during the pause do not count: 0.5 + 0.3 = 0.8.
    EXPECT_FLOAT_EQ(value, 0.8f);
}

TEST_F(TweenManagerTest, ZeroAndNegativeDurationsFinishOnTheFirstUpdate) {
    // Must exist before the tweens are made, since the warning about the duration comes when the
    // tween is created and not when it is updated.
    LogCapture log;
    bool done = false;
    FloatTo(7.0f, 0.0f).OnComplete([&] { done = true; });
    FloatTo(7.0f, -1.0f);
    EXPECT_TRUE(log.Contains("negative duration"));
    // Even a step of no time ends both tweens, as there is no duration left to wait for.
    tweens.Update(0.0f, 0.0f);
    EXPECT_EQ(value, 7.0f);
    EXPECT_TRUE(done);
    // An endless tween of no length must not hang the frame.
    FloatTo(1.0f, 0.0f).SetLoops(-1);
    tweens.Update(0.1f, 0.1f);
    // The endless tween stays active after the update, as it has no last cycle to end on.
    EXPECT_EQ(tweens.ActiveCount(), 1u);
}

TEST_F(TweenManagerTest, LinkedTweenStopsWhenItsObjectIsDestroyed) {
    auto owner = std::make_unique<Object>();
    bool completed = false, killed = false;
    TweenHandle h =
        FloatTo(1.0f, 1.0f).SetLink(*owner).OnComplete([&] { completed = true; }).OnKill([&] {
            killed = true;
        });
    tweens.Update(0.5f, 0.5f);
    // Destroying the linked object kills the tween without completing it: the value stays at 0.5,
    // and only the kill callback runs.
    owner.reset();
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(value, 0.5f);
    EXPECT_FALSE(h.IsActive());
    EXPECT_FALSE(completed);
    EXPECT_TRUE(killed);
}

TEST_F(TweenManagerTest, IntegerCounterRoundsToNearest) {
    int counter = 10;
    tweens.To([&] { return counter; }, [&](const int& v) { counter = v; }, 0, 10.0f)
        .SetEase(Ease::Linear);
    // After 2.6 of 10 s the count stands at 7.4, which rounds to 7. After 9.9 s it stands at 0.1,
    // which rounds to 0, though the tween has not ended.
    tweens.Update(2.6f, 2.6f);
    EXPECT_EQ(counter, 7);
    tweens.Update(7.3f, 7.3f);
    EXPECT_EQ(counter, 0);
}

TEST_F(TweenManagerTest, ColourAndRotation) {
    Color colour(1, 1, 1, 0);
    Quat rotation = QuatIdentity();
    tweens.To([&] { return colour; }, [&](const Vec4& c) { colour = c; }, Color(1, 1, 1, 1), 1.0f)
        .SetEase(Ease::Linear);
    tweens
        .To([&] { return rotation; }, [&](const Quat& q) { rotation = q; },
            QuatFromYawDegrees(90.0f), 1.0f)
        .SetEase(Ease::Linear);
    // Half the time gives half the fade and half the turn, 45 of 90 degrees.
    tweens.Update(0.5f, 0.5f);
    EXPECT_FLOAT_EQ(colour.a, 0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 45.0f, 1e-3f);
    tweens.Update(0.5f, 0.5f);
    EXPECT_NEAR(glm::degrees(glm::angle(rotation)), 90.0f, 1e-3f);
}

TEST_F(TweenManagerTest, JumpHopsToTheTarget) {
    struct Case {
        int jumps;
        float at;
        Vec3 expected;
    };
    // Height follows 4 * u * (1 - u), with u the progress within one hop. One jump at 0.25 gives
    // 0.75 of the height; with two jumps the same moment is the middle of the first hop, so the
    // full 2. No ease is set, yet x is 1 of 4 at a quarter of the time, so jumps run linearly by
    // default, unlike To.
    const Case cases[] = {
        {1, 0.25f, Vec3(1.0f, 0.75f * 2.0f, 0.0f)},
        {1, 0.5f, Vec3(2.0f, 2.0f, 0.0f)},  // the top of the hop is the height
        {2, 0.25f, Vec3(1.0f, 2.0f, 0.0f)},
        {2, 0.5f, Vec3(2.0f, 0.0f, 0.0f)},  // between the hops it touches down
        {1, 1.0f, Vec3(4.0f, 0.0f, 0.0f)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.jumps << " jumps at " << c.at);
        TweenManager m;
        Vec3 p(0.0f);
        bool done = false;
        m.Jump([&] { return p; }, [&](const Vec3& v) { p = v; }, Vec3(4, 0, 0), 2.0f, c.jumps, 1.0f)
            .OnComplete([&] { done = true; });
        m.Update(c.at, c.at);
        EXPECT_NEAR(p.x, c.expected.x, 1e-4f);
        EXPECT_NEAR(p.y, c.expected.y, 1e-4f);
        EXPECT_EQ(done, c.at >= 1.0f);
    }
}

TEST_F(TweenManagerTest, JumpHeightIsAboveTheSlopeBetweenStartAndEnd) {
    Vec3 p(0.0f, 1.0f, 0.0f);
    tweens.Jump([&] { return p; }, [&](const Vec3& v) { p = v; }, Vec3(0, 0.1f, 2), 1.0f, 1, 1.2f);
    tweens.Update(0.6f, 0.6f);
    // Halfway down the slope from 1 to 0.1 the base height is 0.55, and the top of the hop adds
    // the full 1.
    EXPECT_NEAR(p.y, 0.55f + 1.0f, 1e-4f);
    tweens.Update(0.7f, 0.7f);
    EXPECT_EQ(p, Vec3(0, 0.1f, 2));
}

TEST_F(TweenManagerTest, PunchSwingsAndReturnsToTheStart) {
    // With elasticity 0 the swings stay on the side of the punch; with 1 they also cross to the
    // other side of the start.
    struct Case {
        float elasticity;
        bool goesPastStart;
    };
    for (const Case c : {Case{0.0f, false}, Case{1.0f, true}}) {
        SCOPED_TRACE(c.elasticity);
        TweenManager m;
        const Vec3 start(2.0f);
        Vec3 s = start;
        m.Punch([&] { return s; }, [&](const Vec3& v) { s = v; }, Vec3(1.5f), 3.0f, 5, c.elasticity)
            .SetEase(Ease::Linear);
        // Offsets from the start are tracked from 0, so lowest stays 0 unless the value ever drops
        // below the start.
        float lowest = 0.0f, highest = 0.0f;
        for (int i = 0; i < 61; ++i) {  // one more: 60 float steps fall just short of 3 s
            m.Update(0.05f, 0.05f);
            lowest = std::min(lowest, s.x - start.x);
            highest = std::max(highest, s.x - start.x);
        }
        EXPECT_EQ(s, start);
        EXPECT_EQ(m.ActiveCount(), 0u);
        // The peak has to come within 0.2 of the punch, but the line below allows nothing above
        // it.
        EXPECT_NEAR(highest, 1.5f, 0.2f);
        EXPECT_LE(highest, 1.5f);
        if (c.goesPastStart)
            EXPECT_LT(lowest, -0.5f);
        else
            EXPECT_GE(lowest, 0.0f);
    }
}

}  // namespace
}  // namespace engine
