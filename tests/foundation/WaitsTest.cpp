/*
 * Checks the cached and conditional waits by running coroutines on a small component and stepping
 * the engine by hand. Each headless frame advances the clock by 1/60 s, so frame counts stand for
 * durations. The counts stay a few frames away from each deadline, so that rounding cannot decide
 * a result.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/foundation/WaitForSecondsCache.h"
#include "game/foundation/WaitForSecondsWhile.h"

namespace game {
namespace {

struct Waiter : engine::Component {
    bool done = false;
    double endedAt = -1;
    engine::Routine Cached(float seconds) {
        // Routines that ask for the same duration await the same shared object, so progress has to
        // be kept per routine and not in the wait.
        co_await WaitForSecondsCache::Get(seconds);
        Finish();
    }
    engine::Routine CachedReal(float seconds) {
        co_await WaitForSecondsCache::GetRealTime(seconds);
        Finish();
    }
    engine::Routine While(std::function<bool()> predicate, float delay) {
        co_await WaitForSecondsWhile(std::move(predicate), delay);
        Finish();
    }
    void Finish() {
        done = true;
        endedAt = engine::Time::time();
    }
};

class WaitsTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
    Waiter* Make() { return engine::GameObject::Create("waiter")->AddComponent<Waiter>(); }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::HeadlessFrame();
    }
};

TEST_F(WaitsTest, WaitsAreCachedPerDurationAndKind) {
    // Comparing addresses shows that the second call returns the stored wait and not an equal new
    // one.
    EXPECT_EQ(&WaitForSecondsCache::Get(0.25f), &WaitForSecondsCache::Get(0.25f));
    EXPECT_NE(&WaitForSecondsCache::Get(0.25f), &WaitForSecondsCache::Get(0.5f));
    EXPECT_FLOAT_EQ(WaitForSecondsCache::GetRealTime(0.25f).seconds, 0.25f);
    EXPECT_FLOAT_EQ(WaitForSecondsCache::WAIT_TWO.seconds, 2.0f);
    EXPECT_FLOAT_EQ(WaitForSecondsCache::WAIT_REAL_ONE.seconds, 1.0f);
}

TEST_F(WaitsTest, RoutinesSharingOneCachedWaitEachWaitTheirOwnDuration) {
    Waiter* early = Make();
    early->StartCoroutine(early->Cached(1.0f));
    Frames(30);
    Waiter* late = Make();
    late->StartCoroutine(late->Cached(1.0f));
    // The early routine has now run 62 frames, about 1.03 s, and the late one only 32, about 0.53
    // s. If they shared one deadline, both would be done here.
    Frames(32);
    EXPECT_TRUE(early->done);
    EXPECT_FALSE(late->done);
    Frames(30);
    EXPECT_TRUE(late->done);
}

TEST_F(WaitsTest, RealTimeWaitRunsOnWhileTheGameIsPaused) {
    Waiter* game = Make();
    Waiter* real = Make();
    game->StartCoroutine(game->Cached(0.5f));
    real->StartCoroutine(real->CachedReal(0.5f));
    // Scaled time stops from here on, while the 40 frames still add about 0.67 s of real time,
    // more than the 0.5 s both routines wait for.
    engine::Time::setTimeScale(0.0f);
    Frames(40);
    EXPECT_TRUE(real->done);
    EXPECT_FALSE(game->done);
}

TEST_F(WaitsTest, WaitWhileEndsAtOnceForAFalsePredicateAndAfterTheDelayForATrueOne) {
    Waiter* quick = Make();
    quick->StartCoroutine(quick->While([] { return false; }, 5.0f));
    // No frame has run yet: starting a coroutine runs it up to its first real suspension, and a
    // false predicate causes none.
    EXPECT_TRUE(quick->done);

    Waiter* capped = Make();
    capped->StartCoroutine(capped->While([] { return true; }, 0.5f));
    Frames(27);  // 0.45 s
    EXPECT_FALSE(capped->done);
    Frames(6);  // 0.55 s
    EXPECT_TRUE(capped->done);

    bool busy = true;
    Waiter* released = Make();
    // The predicate reads busy by reference, so the change below reaches the running wait. The 10
    // s limit is far off, so only the predicate can end it, within one frame.
    released->StartCoroutine(released->While([&] { return busy; }, 10.0f));
    Frames(5);
    EXPECT_FALSE(released->done);
    busy = false;
    Frames(1);
    EXPECT_TRUE(released->done);
}

}  // namespace
}  // namespace game
