/*
 * Checks the scheduling of coroutines that components start: when they resume, how they nest and
 * what stops them. StartCoroutine runs a routine straight to its first wait, and each headless
 * frame then resumes those whose wait is over. Routines write to the log of their Runner, so the
 * order of entries shows the order of execution. Thirty headless frames make up half a second, and
 * the frame counts in the tests are built on that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {
namespace {

// The log lives in the component, so it may be read just as long as the object exists. The test
// that destroys the object looks at the handle instead.
struct Runner : Component {
    std::vector<std::string> log;

    // The tag is taken by value so that it is stored with the suspended routine; a reference could
    // outlive the caller's string.
    Routine Waits(float seconds, std::string tag) {
        log.push_back(tag + ":start");
        co_await WaitForSeconds{seconds};
        log.push_back(tag + ":end");
    }
    // Logs before it waits: frame0 appears inside StartCoroutine, and n frames later the last wait
    // is over and the routine ends.
    Routine Frames(int n) {
        for (int i = 0; i < n; ++i) {
            log.push_back("frame" + std::to_string(i));
            co_await NextFrame{};
        }
    }
    Routine Child() {
        log.push_back("child:start");
        co_await NextFrame{};
        log.push_back("child:end");
    }
    Routine Parent() {
        log.push_back("parent:start");
        co_await Child();
        log.push_back("parent:end");
    }
    Routine Instant() {
        log.push_back("instant");
        // Nothing is awaited here, so this statement is what makes the function a coroutine.
        co_return;
    }
    Routine ParentOfInstant() {
        co_await Instant();
        log.push_back("after-instant");
    }
    // Waits some seconds inside a child, then counts frames.
    Routine WaitsThenFrames() {
        co_await Waits(0.5f, "child");
        co_await Frames(3);
    }
    Routine Realtime(float s) {
        co_await WaitForSecondsRealtime{s};
        log.push_back("real");
    }
};

class RoutineTest : public ::testing::Test {
  protected:
    void SetUp() override { Engine::Reset(); }
    void TearDown() override { Engine::Reset(); }
    Runner* Make() { return GameObject::Create("runner")->AddComponent<Runner>(); }
    // Steps the engine; the Runner routine of the same name counts frames from inside a coroutine.
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Engine::HeadlessFrame();
    }
};

TEST_F(RoutineTest, RunsAtOnceToTheFirstWaitThenResumesAfterTheWait) {
    Runner* r = Make();
    r->StartCoroutine(r->Waits(0.5f, "a"));
    EXPECT_EQ(r->log, (std::vector<std::string>{"a:start"}));
    // One frame short of half a second. The two frames after it leave a frame of slack for
    // rounding in the summed time.
    Frames(29);
    EXPECT_EQ(r->log.size(), 1u);
    Frames(2);
    EXPECT_EQ(r->log.back(), "a:end");
}

// A routine whose innermost wait is some seconds away is passed over until then: it still
// resumes on the frame the wait ends, and on every frame after it that it waits for one.
TEST_F(RoutineTest, SecondsWaitedInsideAChildEndOnTimeThenEveryFrameCounts) {
    Runner* r = Make();
    r->StartCoroutine(r->WaitsThenFrames());
    Frames(29);
    EXPECT_EQ(r->log, (std::vector<std::string>{"child:start"}));
    Frames(1);
    // All in the 30th frame: the child's wait ends, its parent goes on, and the next child runs to
    // its own first wait.
    EXPECT_EQ(r->log, (std::vector<std::string>{"child:start", "child:end", "frame0"}));
    Frames(1);
    EXPECT_EQ(r->log.back(), "frame1");
    Frames(1);
    EXPECT_EQ(r->log.back(), "frame2");
}

TEST_F(RoutineTest, SharedWaitObjectGivesEachRoutineItsOwnDeadline) {
    Runner* r = Make();
    // Both routines await this one constant object, so the deadline has to be kept per routine.
    // The first is due at frame 60, the second, started at frame 30, at frame 90; the checks come
    // at 61 and 91.
    static const WaitForSeconds shared{1.0f};
    // The captures live in the lambda object, not in the coroutine, so waiter must stay alive
    // while its routines are being resumed.
    auto waiter = [&](std::string tag) -> Routine {
        co_await shared;
        r->log.push_back(tag);
    };
    r->StartCoroutine(waiter("first"));
    Frames(30);
    r->StartCoroutine(waiter("second"));
    Frames(31);
    EXPECT_EQ(r->log, (std::vector<std::string>{"first"}));
    Frames(30);
    EXPECT_EQ(r->log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(RoutineTest, NestedRoutineFinishesBeforeItsParentGoesOn) {
    Runner* r = Make();
    r->StartCoroutine(r->Parent());
    EXPECT_EQ(r->log, (std::vector<std::string>{"parent:start", "child:start"}));
    Frames(1);
    EXPECT_EQ(r->log,
              (std::vector<std::string>{"parent:start", "child:start", "child:end", "parent:end"}));
    r->log.clear();
    r->StartCoroutine(r->ParentOfInstant());
    // A child that ends without waiting costs no frame: the parent gets through within
    // StartCoroutine.
    EXPECT_EQ(r->log, (std::vector<std::string>{"instant", "after-instant"}));
}

TEST_F(RoutineTest, StopsWhenObjectIsDeactivatedButNotWhenOnlyTheComponentIsDisabled) {
    Runner* r = Make();
    r->StartCoroutine(r->Frames(10));
    Frames(2);
    r->setEnabled(false);
    Frames(1);
    // frame0 came at the start, two more with the enabled component and the fourth while it was
    // disabled.
    EXPECT_EQ(r->log.size(), 4u);
    r->setEnabled(true);
    r->gameObject()->SetActive(false);
    r->gameObject()->SetActive(true);
    Frames(5);
    EXPECT_EQ(r->log.size(), 4u) << "a stopped routine never resumes";
}

TEST_F(RoutineTest, CannotStartOnInactiveObjectAndHandleReportsEnd) {
    Runner* r = Make();
    r->gameObject()->SetActive(false);
    RoutineHandle none = r->StartCoroutine(r->Frames(3));
    EXPECT_FALSE(none.IsRunning());
    r->gameObject()->SetActive(true);
    RoutineHandle h = r->StartCoroutine(r->Frames(2));
    EXPECT_TRUE(h.IsRunning());
    // Frames(2) ends in the second frame, so three are enough.
    Frames(3);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, DestroyingTheObjectStopsItsRoutines) {
    Runner* r = Make();
    std::vector<std::string>* log = &r->log;
    (void)log;
    RoutineHandle h = r->StartCoroutine(r->Frames(100));
    GameObject::Destroy(r->gameObject());
    Frames(2);
    // The handle can still be asked after the object and its routine are gone.
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(RoutineTest, RealTimeWaitIgnoresTimeScaleAndPredicateWaitsCheckAtOnce) {
    Runner* r = Make();
    // Stops game time, so the Waits routine cannot end, while the same 40 frames still cover the
    // half second of real time.
    Time::setTimeScale(0.0f);
    r->StartCoroutine(r->Realtime(0.5f));
    r->StartCoroutine(r->Waits(0.5f, "game"));
    Frames(40);
    EXPECT_EQ(r->log, (std::vector<std::string>{"game:start", "real"}));
    Time::setTimeScale(1.0f);

    bool flag = false;
    auto whileTrue = [&]() -> Routine {
        co_await WaitWhile{[&] { return flag; }};
        r->log.push_back("while-done");
    };
    // No frame runs after this, so the unfinished "game" routine cannot add an entry.
    r->log.clear();
    r->StartCoroutine(whileTrue());
    EXPECT_EQ(r->log, (std::vector<std::string>{"while-done"}))
        << "a false predicate ends the wait at once";
}

TEST_F(RoutineTest, AwaitingAHandleWaitsForTheOtherRoutine) {
    Runner* r = Make();
    RoutineHandle other = r->StartCoroutine(r->Frames(3));
    auto waiter = [&]() -> Routine {
        co_await other;
        r->log.push_back("other-done");
    };
    r->StartCoroutine(waiter());
    // Frames(3) ends in the third frame; the fourth leaves room for the waiter to notice.
    Frames(4);
    ASSERT_FALSE(r->log.empty());
    EXPECT_EQ(r->log.back(), "other-done");
}

// A routine may clear every routine (a run reset from a script): the frame's pass goes on
// without touching the cleared states, and none of them resumes afterwards.
TEST_F(RoutineTest, ClearingFromInsideARoutineStopsEveryRoutine) {
    Runner* r = Make();
    // One counting routine is started before the clearer and one after it, so that the clear meets
    // neighbours on both sides.
    r->StartCoroutine(r->Frames(10));
    auto clearer = [&]() -> Routine {
        // Puts the Clear into a frame's pass instead of into StartCoroutine, which is the case
        // under test.
        co_await NextFrame{};
        r->log.push_back("clear");
        RoutineScheduler::Clear();
        // The routine that called Clear runs on to this wait and is not resumed from it.
        co_await NextFrame{};
        r->log.push_back("after-clear");
    };
    RoutineHandle h = r->StartCoroutine(clearer());
    r->StartCoroutine(r->Frames(10));
    Frames(3);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(RoutineScheduler::ActiveCount(), 0u);
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "clear"), 1);
    EXPECT_EQ(std::count(r->log.begin(), r->log.end(), "after-clear"), 0);
    // Routines started after the clear run as usual.
    r->log.clear();
    r->StartCoroutine(r->Frames(2));
    Frames(2);
    EXPECT_EQ(r->log, (std::vector<std::string>{"frame0", "frame1"}));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The predicate of an inline wait is owned once, and a named wait may own its captures.
TEST(RoutineWaitTest, PredicateWaitsOwnTheirPredicateExactlyOnce) {
    // A plain TEST has no fixture, so it resets the engine itself here and at the end.
    Engine::Reset();
    auto* r = GameObject::Create("runner")->AddComponent<Runner>();
    auto flag = std::make_shared<bool>(false);
    // Captures nothing: the parameters are stored with the routine, so it does not depend on the
    // lambda object.
    auto waiter = [](std::shared_ptr<bool> f, Runner* owner) -> Routine {
        bool* raw = f.get();
        co_await WaitUntil{[raw] { return *raw; }};
        // This predicate owns a share of the flag, so an extra destruction of the wait would
        // release the flag too often.
        WaitWhile named{[f] { return !*f; }};
        co_await named;
        owner->log.push_back("done");
    };
    r->StartCoroutine(waiter(flag, r));
    Engine::HeadlessFrame();
    *flag = true;
    Engine::HeadlessFrame();
    // One frame is enough for both waits: the flag ends WaitUntil, and the predicate of WaitWhile
    // is then already false.
    EXPECT_EQ(r->log, (std::vector<std::string>{"done"}));
    Engine::Reset();
}

}  // namespace
}  // namespace engine
