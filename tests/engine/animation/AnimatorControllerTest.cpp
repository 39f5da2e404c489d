/*
 * Drives animator controllers by hand, without a scene: states, transitions and triggers are set
 * up, Update moves the time on, and Sample gives the clips to show with their times and weights.
 * The tests, except the one reading JSON, build on one body of four states. They cover fades, clip
 * overrides, triggers, exit times, reset and refused input, which is logged and leaves the
 * controller as it was.
 */
#include "engine/animation/AnimatorController.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/JsonValue.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A body with the poses a frog skin has: looping idle and walk, one-shot die and appear.
AnimatorController MakeBody() {
    // The order matters: Idle comes first and is therefore the state entered, and the slot names
    // are expected back in this order.
    AnimatorController c;
    c.AddState("Idle", {"Idle", 2.0f, true});
    c.AddState("Walk", {"Walk", 1.0f, true});
    c.AddState("Die", {"Die", 1.5f, false});
    c.AddState("Appear", {"Appear", 3.0f, false});
    return c;
}

TEST(AnimatorController, FirstStateIsEnteredAtOnce) {
    AnimatorController c = MakeBody();
    EXPECT_EQ(c.currentStateName(), "Idle");
    c.Update(0.5f);
    EXPECT_FLOAT_EQ(c.stateTime(), 0.5f);
    // 0.5 s into the 2 s Idle clip is a quarter of it.
    EXPECT_FLOAT_EQ(c.normalizedTime(), 0.25f);
    // A controller without states has an empty state name instead of failing.
    EXPECT_EQ(AnimatorController().currentStateName(), "");
}

TEST(AnimatorController, CrossFadeBlendsOverFixedSeconds) {
    AnimatorController c = MakeBody();
    c.Update(0.5f);
    ASSERT_TRUE(c.CrossFade("Walk", 0.25f));
    // The fade's target counts as the current state from the moment the fade starts, not from its
    // end.
    EXPECT_EQ(c.currentStateName(), "Walk");
    EXPECT_TRUE(c.IsInTransition());
    c.Update(0.1f);
    AnimatorPose pose = c.Sample();
    ASSERT_NE(pose.current.clip, nullptr);
    ASSERT_NE(pose.previous.clip, nullptr);
    EXPECT_EQ(pose.current.clip->name, "Walk");
    EXPECT_EQ(pose.previous.clip->name, "Idle");
    // 0.1 s of a 0.25 s fade gives the new clip 0.1 / 0.25 = 0.4 and leaves 0.6 to the old one.
    EXPECT_NEAR(pose.current.weight, 0.4f, 1e-5f);
    EXPECT_NEAR(pose.previous.weight, 0.6f, 1e-5f);
    EXPECT_NEAR(pose.previous.time, 0.6f, 1e-5f);  // the pose being left keeps moving
    EXPECT_NEAR(pose.current.time, 0.1f, 1e-5f);
    // The fade has now had 0.3 s, more than its 0.25 s, so the old clip is dropped altogether: a
    // null clip with weight exactly 0.
    c.Update(0.2f);
    pose = c.Sample();
    EXPECT_FALSE(c.IsInTransition());
    EXPECT_EQ(pose.previous.clip, nullptr);
    EXPECT_EQ(pose.previous.weight, 0.0f);
    EXPECT_EQ(pose.current.weight, 1.0f);
}

TEST(AnimatorController, CrossFadeDuringAFadeStartsFromTheStateBeingFadedIn) {
    AnimatorController c = MakeBody();
    c.CrossFade("Walk", 0.25f);
    c.Update(0.1f);
    c.CrossFade("Die", 0.25f);
    // A pose has room for two clips, so Idle, which the first fade was still leaving, is gone. Die
    // has weight 0 because no time has passed since its fade began.
    AnimatorPose pose = c.Sample();
    EXPECT_EQ(pose.current.clip->name, "Die");
    EXPECT_EQ(pose.previous.clip->name, "Walk");
    EXPECT_EQ(pose.current.weight, 0.0f);
}

TEST(AnimatorController, CrossFadeToTheSameState) {
    AnimatorController c = MakeBody();
    c.Update(0.7f);
    c.CrossFade("Idle", 0.25f);  // a looping pose keeps playing undisturbed
    EXPECT_FLOAT_EQ(c.stateTime(), 0.7f);
    EXPECT_FALSE(c.IsInTransition());
    c.Play("Die");
    // Die is 1.0 s into its 1.5 s here, so the replay below does not depend on the clip having
    // ended.
    c.Update(1.0f);
    c.CrossFade("Die", 0.25f);  // a one-shot pose plays again
    EXPECT_FLOAT_EQ(c.stateTime(), 0.0f);
}

TEST(AnimatorController, OneShotClipHoldsItsLastPose) {
    AnimatorController c = MakeBody();
    c.Play("Die");
    // 4 s is well past the 1.5 s clip: the sampled time stops at 1.5, but the normalized time goes
    // on beyond 1, which tells that the clip is over.
    c.Update(4.0f);
    const AnimatorPose pose = c.Sample();
    EXPECT_FLOAT_EQ(pose.current.time, 1.5f);
    EXPECT_GT(pose.current.normalizedTime, 1.0f);
    c.Play("Walk");
    // For a looping clip of 1 s the sampled time wraps, 2.25 to 0.25, while the normalized time
    // keeps the whole loops.
    c.Update(2.25f);
    EXPECT_NEAR(c.Sample().current.time, 0.25f, 1e-5f);
    EXPECT_NEAR(c.normalizedTime(), 2.25f, 1e-5f);
}

TEST(AnimatorController, UnknownStatesAreRefusedAndLogged) {
    // Must exist before the refused calls, so that their messages are caught.
    LogCapture log;
    AnimatorController c = MakeBody();
    EXPECT_FALSE(c.CrossFade("Dance", 0.25f));
    EXPECT_FALSE(c.Play("Dance"));
    EXPECT_EQ(c.currentStateName(), "Idle");
    EXPECT_TRUE(log.Contains("Dance"));
    // A state name can be taken once only; the second Idle is refused even though its clip
    // differs.
    EXPECT_FALSE(c.AddState("Idle", {"Other", 1.0f, true}));
    EXPECT_EQ(c.ClipLength("Dance"), 0.0f);
}

TEST(AnimatorController, OverrideSlotsReplaceTheClipOfEveryStateUsingIt) {
    AnimatorController c = MakeBody();
    c.AddState("Sprint", {"Walk", 1.0f, true}, 2.0f);  // shares the walk slot, faster
    // Five states but four slots: a slot goes by the name of the original clip, and Sprint uses
    // the same one as Walk.
    EXPECT_EQ(c.SlotNames(), (std::vector<std::string>{"Idle", "Walk", "Die", "Appear"}));
    ASSERT_TRUE(c.SetOverride("Walk", {"Walk_Bouncy", 0.8f, true}));
    EXPECT_EQ(c.StateClip("Walk")->name, "Walk_Bouncy");
    EXPECT_EQ(c.StateClip("Sprint")->name, "Walk_Bouncy");
    EXPECT_FLOAT_EQ(c.ClipLength("Walk"), 0.8f);
    c.Play("Sprint");
    c.Update(0.5f);
    EXPECT_NEAR(c.Sample().current.time, 0.2f, 1e-5f);  // 1.0 s of clip time, wrapped at 0.8
    LogCapture log;
    EXPECT_FALSE(c.SetOverride("Walk_Bouncy", {"X", 1.0f, true}));  // slots keep their names
    EXPECT_TRUE(log.Contains("Walk_Bouncy"));
    c.ClearOverride("Walk");
    EXPECT_EQ(c.StateClip("Walk")->name, "Walk");
}

TEST(AnimatorController, CopiesKeepTheirOverridesApart) {
    const AnimatorController shared = MakeBody();
    AnimatorController a = shared;
    AnimatorController b = shared;
    // Overrides held in data common to the copies would give b the yawning clip too.
    a.SetOverride("Idle", {"Idle_Yawn", 3.0f, true});
    EXPECT_EQ(a.StateClip("Idle")->name, "Idle_Yawn");
    EXPECT_EQ(b.StateClip("Idle")->name, "Idle");
}

TEST(AnimatorController, TriggersFireTransitionsOnce) {
    AnimatorController c = MakeBody();
    // The members are from, to, trigger, exit time and fade seconds. An empty from stands for any
    // state, and -1 means that no exit time is asked for.
    ASSERT_TRUE(c.AddTransition({"", "Die", "Die", -1.0f, 0.1f}));
    ASSERT_TRUE(c.AddTransition({"Idle", "Walk", "Go", -1.0f, 0.0f}));
    c.SetTrigger("Go");
    c.Update(0.1f);
    EXPECT_EQ(c.currentStateName(), "Walk");
    // Taking the transition uses the trigger up; otherwise it could fire again later.
    EXPECT_FALSE(c.IsTriggerSet("Go"));
    c.SetTrigger("Go");  // no transition from Walk uses it: it waits
    c.Update(0.1f);
    EXPECT_EQ(c.currentStateName(), "Walk");
    EXPECT_TRUE(c.IsTriggerSet("Go"));
    c.ResetTrigger("Go");
    EXPECT_FALSE(c.IsTriggerSet("Go"));
    c.SetTrigger("Die");
    c.Update(0.1f);
    EXPECT_EQ(c.currentStateName(), "Die");
    // The Update that fired the trigger was as long as the 0.1 s fade, yet the fade is still
    // running: that step does not finish it.
    EXPECT_TRUE(c.IsInTransition());
}

// Each state's transitions are worked out once; what is added later, states included, must
// still be looked at, the ones from any state first.
TEST(AnimatorController, AnyStateTransitionsComeFirstAlsoWhenAddedAfterUpdates) {
    AnimatorController c = MakeBody();
    ASSERT_TRUE(c.AddTransition({"Idle", "Walk", "Go", -1.0f, 0.0f}));
    c.Update(0.1f);
    ASSERT_TRUE(c.AddTransition({"", "Die", "Go", -1.0f, 0.0f}));
    // In Idle both transitions answer to Go. The one to Die wins although it was added second, and
    // after an Update had already looked at Idle.
    c.SetTrigger("Go");
    c.Update(0.1f);
    EXPECT_EQ(c.currentStateName(), "Die");

    ASSERT_TRUE(c.AddState("Swim", {"Swim", 1.0f, true}));
    ASSERT_TRUE(c.AddTransition({"Swim", "Idle", "Land", -1.0f, 0.0f}));
    c.Play("Swim");
    c.SetTrigger("Land");
    c.Update(0.1f);
    EXPECT_EQ(c.currentStateName(), "Idle");
}

TEST(AnimatorController, ExitTimeTransitionAndTransitionFaults) {
    LogCapture log;
    AnimatorController c = MakeBody();
    // Exit time is in clip lengths, so 1.0 on the 3 s Appear clip means 3 s: after 2.9 s the state
    // stays, after 3.1 s it is left, without a trigger.
    ASSERT_TRUE(c.AddTransition({"Appear", "Idle", "", 1.0f, 0.25f}));
    EXPECT_FALSE(c.AddTransition({"Appear", "Nowhere", "", 1.0f, 0.25f}));
    EXPECT_FALSE(c.AddTransition({"Appear", "Idle", "", -1.0f, 0.25f}));  // no condition
    EXPECT_FALSE(c.AddTransition({"", "Idle", "", 0.5f, 0.25f}));  // any state needs a trigger
    c.Play("Appear");
    c.Update(2.9f);
    EXPECT_EQ(c.currentStateName(), "Appear");
    c.Update(0.2f);
    EXPECT_EQ(c.currentStateName(), "Idle");
}

TEST(AnimatorController, ResetReturnsToTheDefaultState) {
    AnimatorController c = MakeBody();
    ASSERT_TRUE(c.SetDefaultState("Appear"));
    c.Play("Walk");
    // No transition uses this trigger, but it is still remembered, so Reset has something to
    // clear.
    c.SetTrigger("x");
    c.Update(0.3f);
    c.Reset();
    EXPECT_EQ(c.currentStateName(), "Appear");
    EXPECT_EQ(c.stateTime(), 0.0f);
    EXPECT_FALSE(c.IsTriggerSet("x"));
}

TEST(AnimatorController, BuiltFromContent) {
    // The default state is deliberately not the first one. Members left out keep their defaults:
    // the transition without a from applies in any state, the one without a trigger waits for its
    // exit time alone.
    const auto j = nlohmann::json::parse(R"({
        "defaultState": "Open",
        "states": [{"name": "Idle", "clip": {"name": "Idle", "length": 1, "loop": true}},
                   {"name": "Open", "clip": {"name": "Open", "length": 0.5}},
                   {"name": "Close", "clip": {"name": "Close", "length": 0.5}, "speed": 2}],
        "transitions": [{"from": "Open", "to": "Idle", "exitTime": 1, "fadeSeconds": 0},
                        {"to": "Close", "trigger": "Close", "fadeSeconds": 0}]})");
    AnimatorControllerData data;
    FromJsonValue(j, data);
    AnimatorController c(data);
    EXPECT_EQ(c.currentStateName(), "Open");
    EXPECT_FLOAT_EQ(c.ClipLength("Open"), 0.5f);
    // Exactly the 0.5 s length of Open, so reaching the exit time is enough; it need not be
    // passed.
    c.Update(0.5f);
    EXPECT_EQ(c.currentStateName(), "Idle");
    c.SetTrigger("Close");
    // The first Update takes the transition and leaves Close at its start; only the second moves
    // it, by 0.1 s at speed 2, which is 0.2 of 0.5 s, or 0.4.
    c.Update(0.1f);
    c.Update(0.1f);
    EXPECT_EQ(c.currentStateName(), "Close");
    EXPECT_NEAR(c.normalizedTime(), 0.4f, 1e-5f);  // speed 2

    const auto bad = nlohmann::json::parse(R"({"states": [{"name": "A", "clip": {"lenght": 1}}]})");
    AnimatorControllerData unused;
    try {
        FromJsonValue(bad, unused);
        FAIL() << "a misspelt field must be reported";
    } catch (const JsonValueError& e) {
        // The error names the full path to the member, list index included, so the place can be
        // found in a large file.
        EXPECT_EQ(e.where(), "states[0].clip.lenght");
    }
}

}  // namespace
}  // namespace engine
