/*
 * Runs single bot tasks outside the brain's own schedule and checks where they send the bot, when
 * they sprint and when they end. The fixture takes a bot from a started match, stops its brain and
 * swaps in legs that record orders instead of walking. A task is prepared by Run and then driven
 * as a coroutine on the brain, and the test decides through the legs when a destination counts as
 * reached. Plain tests beside these pin the offset, turn and loop tables the tasks draw on.
 */
#include <gtest/gtest.h>

#include "bots/BotMatchFixture.h"
#include "engine/core/Transform.h"
#include "game/bots/E_MoveSpinAround_TaskCoroutine.h"
#include "game/bots/E_TryMoveAway_TaskCoroutine.h"
#include "game/bots/E_TryMoveKill_TaskCoroutine.h"
#include "game/bots/FrogTask.h"
#include "game/characters/CharactorWeapon.h"
#include "game/match/FoodItem.h"

namespace game::testing {
namespace {

using S = CharactorState;

// One task of a real bot, run outside its brain with recording legs.
class Tasks : public BotMatchFixture {
  protected:
    void SetUp() override {
        BotMatchFixture::SetUp();
        StartMatch();
        bot = RunningBot();
        ASSERT_NE(bot, nullptr);
        brain = bot->GetModule<EnemyController>();
        // The brain stops before its legs are replaced, so its own tasks leave no orders in the
        // recording.
        brain->Stop();
        brain->legs = &legs;
    }
    void TearDown() override {
        // The legs are a member of this fixture, so the brain must not keep a pointer to them past
        // the test. The check covers a SetUp that failed before it found a brain.
        if (brain) brain->legs = nullptr;
        BotMatchFixture::TearDown();
    }
    // Run comes first because it sets up the task object that the coroutine works with. Tests that
    // need to change that object in between make the two calls themselves.
    engine::RoutineHandle Start(FrogTask& task) {
        task.Run();
        return brain->StartCoroutine(task.IE_Task(), "test task");
    }
    void DisarmBot() {
        if (auto* weapon = bot->GetModule<CharactorWeapon>()) weapon->DetachWeapon();
        ASSERT_EQ(bot->GetModule<CharactorWeapon>()->Weapon(), nullptr);
    }

    MainCharactor* bot = nullptr;
    EnemyController* brain = nullptr;
    RecordingLegs legs;
};

TEST_F(Tasks, CollectWeaponEndsAtOnceForAnArmedBot) {
    ASSERT_NE(bot->GetModule<CharactorWeapon>()->Weapon(), nullptr);
    FrogTask task(bot, {S::E_CollectWeapon, 1});
    engine::RoutineHandle h = Start(task);
    // No frame has run since Start, so the coroutine must have finished within the starting call.
    EXPECT_FALSE(h.IsRunning());
    EXPECT_TRUE(legs.destinations.empty());
    EXPECT_EQ(legs.jumpPresses, 0);
}

TEST_F(Tasks, EatFastWithoutFoodWandersWithoutSprinting) {
    // With all food gone the task falls back to a walk to some valid spot, and the missing jump
    // press shows that it does not sprint.
    for (FoodItem* food : ILiveContent::GetAll<FoodItem>()) food->Kill();
    FrogTask task(bot, {S::E_EatFast, 1});
    engine::RoutineHandle h = Start(task);
    ASSERT_EQ(legs.destinations.size(), 1u);
    EXPECT_TRUE(MapPrefab::IsValidePos(legs.destinations[0]));
    EXPECT_EQ(legs.jumpPresses, 0);
    // Ends at the first check that finds the destination reached, not before.
    Frames(20);
    EXPECT_TRUE(h.IsRunning());
    // From here the legs report arrival; half a second is enough for the task's next check to see
    // it.
    legs.arrived = true;
    Seconds(0.5);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Tasks, EatFastWithFoodSprints) {
    // Food may not be available right after the match starts, so the test waits up to five seconds
    // for the first piece.
    ASSERT_TRUE(RunUntil(
        [] {
            return !ILiveContent::GetAll<FoodItem>([](FoodItem* f) {
                        return f->isAvailable;
                    }).empty();
        },
        5.0));
    FrogTask task(bot, {S::E_EatFast, 1});
    Start(task);
    EXPECT_EQ(legs.jumpPresses, 1);
}

TEST_F(Tasks, AnEmptyHandedChaserNeverTargetsAnyone) {
    DisarmBot();
    FrogTask task(bot, {S::E_TryRunKill, 1});
    engine::RoutineHandle h = Start(task);
    // The running and the walking chase share this task class. The cast is unchecked, so it must
    // match the state given to the task.
    auto* chase = static_cast<E_TryMoveKill_TaskCoroutine*>(task.TaskObject());
    EXPECT_EQ(chase->targetFrog.Get(), nullptr);
    ASSERT_EQ(legs.destinations.size(), 1u);
    EXPECT_EQ(legs.jumpPresses, 0);
    legs.arrived = true;
    Seconds(0.5);
    EXPECT_FALSE(h.IsRunning());
    EXPECT_EQ(chase->targetFrog.Get(), nullptr);
}

TEST_F(Tasks, TheChaseEndsAtTheFirstCheckAfterItsTargetDies) {
    MainCharactor* rival = nullptr;
    // There is no break, so the last living frog other than the bot is taken.
    for (MainCharactor* f : ILiveContent::GetAll<MainCharactor>())
        if (f != bot && !f->IsDead()) rival = f;
    ASSERT_NE(rival, nullptr);
    FrogTask task(bot, {S::E_TryMoveKill, 1});
    task.Run();
    auto* chase = static_cast<E_TryMoveKill_TaskCoroutine*>(task.TaskObject());
    // The target and time are set after Run, which would otherwise choose its own. With 100 on the
    // clock, running out of time cannot end the chase during the test.
    chase->targetFrog = rival;
    chase->tryKillDuration = 100.0f;
    engine::RoutineHandle h = brain->StartCoroutine(task.IE_Task(), "chase");
    Seconds(1.1);
    EXPECT_TRUE(h.IsRunning()) << "a living target is chased on";
    rival->ChangeState(S::Die);
    Seconds(0.5);
    EXPECT_FALSE(h.IsRunning());
}

TEST_F(Tasks, TheChaseTimeIsSpentByTheFixedStepPerCheck) {
    DisarmBot();
    FrogTask task(bot, {S::E_TryMoveKill, 1});
    engine::RoutineHandle h = Start(task);
    auto* chase = static_cast<E_TryMoveKill_TaskCoroutine*>(task.TaskObject());
    // Comparing floats exactly is fine here, since 3 and 4 have exact float values.
    EXPECT_TRUE(chase->tryKillDuration == 3.0f || chase->tryKillDuration == 4.0f);
    EXPECT_GE(chase->TargetRange, 2);
    EXPECT_LE(chase->TargetRange, 9);
    // Each check takes one fixed step off the time: 2.5 steps become 1.5, then 0.5, and the third
    // check brings them below zero. Two checks fit in the first second and the third falls in the
    // half second after it.
    chase->tryKillDuration = 2.5f * engine::Time::fixedDeltaTime();
    Seconds(1.0);
    EXPECT_TRUE(h.IsRunning()) << "two checks spend two fixed steps";
    Seconds(0.5);
    EXPECT_FALSE(h.IsRunning());
}

TEST(ChaseOffset, FollowsTheWeaponSideAndBothSizes) {
    using T = E_TryMoveKill_TaskCoroutine;
    struct Case {
        engine::Vec3 base;
        float a, b;
        engine::Vec3 want;
    };
    // Raising both sizes from 1 to 1.5 adds 1 on every axis: left goes from (1, 0, 0) to (2, 1, 1)
    // and right from (-1, 0, 0) to (0, 1, 1).
    const Case cases[] = {{T::LeftOffset, 1.0f, 1.0f, {1, 0, 0}},
                          {T::RightOffset, 1.0f, 1.0f, {-1, 0, 0}},
                          {T::LeftOffset, 1.5f, 1.5f, {2, 1, 1}},
                          {T::RightOffset, 1.5f, 1.5f, {0, 1, 1}}};
    for (const Case& c : cases) {
        const engine::Vec3 got = T::OffsetFor(c.base, c.a, c.b);
        EXPECT_LT(glm::distance(got, c.want), 1e-5f);
    }
}

TEST(FleeTurns, TryStraightAwayThenEachSideInOrder) {
    using T = E_TryMoveAway_TaskCoroutine;
    // The order is the priority of the directions. Straight away stands at index 0 and again at
    // index 4, ahead of the negative side.
    const float want[] = {0, 45, 90, 135, 0, -45, -90, -135};
    for (int i = 0; i < 8; ++i) EXPECT_EQ(T::kTurns[i], want[i]);
    // Positive turns go from +z towards +x.
    EXPECT_LT(glm::distance(T::Turn({0, 0, 1}, 90.0f), engine::Vec3(1, 0, 0)), 1e-5f);
    EXPECT_LT(glm::distance(T::Turn({0, 0, 1}, -90.0f), engine::Vec3(-1, 0, 0)), 1e-5f);
}

TEST_F(Tasks, FleeingStepsOneUnitAwayFromTheNearestRival) {
    MainCharactor* rival = nullptr;
    for (MainCharactor* f : ILiveContent::GetAll<MainCharactor>())
        if (f != bot && !f->IsDead()) rival = f;
    ASSERT_NE(rival, nullptr);
    // The rival just behind the bot, on walkable ground.
    const engine::Vec3 here = bot->transform().position();
    // One unit behind along z makes +z the direction straight away from the rival.
    rival->transform().setPosition(here + engine::Vec3(0.0f, 0.0f, -1.0f));
    FrogTask task(bot, {S::E_TryRunAway, 1});
    // Run alone already gives the first destination, so no coroutine is started here.
    task.Run();
    auto* flee = static_cast<E_TryMoveAway_TaskCoroutine*>(task.TaskObject());
    ASSERT_EQ(legs.destinations.size(), 1u);
    const engine::Vec3 step = legs.destinations[0] - here;
    EXPECT_NEAR(glm::length(step), 1.0f, 1e-4f);
    // Another frog may stand closer and be chosen instead; the checks on direction and sprint hold
    // just for this rival.
    if (flee->targetFrog.Get() == rival) {
        EXPECT_EQ(legs.jumpPresses, 1);
        EXPECT_TRUE(MapPrefab::IsValidePos(legs.destinations[0]));
        if (MapPrefab::IsValidePos(here + engine::Vec3(0, 0, 1))) {
            // A 45 degree turn would leave z at about 0.71, so 0.99 lets only the straight
            // direction through.
            EXPECT_GT(step.z, 0.99f) << "straight away comes first";
        }
    }
}

TEST_F(Tasks, SpinAroundVisitsEveryLoopPointLoopCountTimes) {
    ASSERT_NE(bot->GetModule<CharactorWeapon>()->Weapon(), nullptr);
    FrogTask task(bot, {S::E_MoveSpinAround, 1});
    task.Run();
    auto* spin = static_cast<E_MoveSpinAround_TaskCoroutine*>(task.TaskObject());
    // Whether a loop fits depends on the ground around the bot, so a spot without one skips the
    // test instead of failing it.
    if (!spin->isPathOK) GTEST_SKIP() << "no loop fits where the bot stands";
    spin->loopCount = 2;
    // Arrival is reported from the start, so the task moves on at each check. Two rounds of four
    // points give eight destinations, and i % 4 maps them back onto the path.
    legs.arrived = true;
    engine::RoutineHandle h = brain->StartCoroutine(task.IE_Task(), "spin");
    ASSERT_TRUE(RunUntil([&] { return !h.IsRunning(); }, 10.0));
    ASSERT_EQ(legs.destinations.size(), 8u);
    for (std::size_t i = 0; i < 8; ++i) EXPECT_EQ(legs.destinations[i], spin->path[i % 4]);
}

TEST_F(Tasks, SpinAroundWithoutAWeaponEndsAtOnce) {
    FrogTask task(bot, {S::E_RunSpinAround, 1});
    // This run happens while the bot is still armed. Start runs the task again after disarming, so
    // a loop found here must not keep the task going.
    task.Run();  // a first run may find a loop
    DisarmBot();
    engine::RoutineHandle h = Start(task);
    EXPECT_FALSE(h.IsRunning());
}

TEST(SpinPaths, CentreWeaponsTryEveryLoopInOrder) {
    using T = E_MoveSpinAround_TaskCoroutine;
    const std::vector<const T::Path*> want{&T::leftForwardPath, &T::rightForwardPath,
                                           &T::leftBackPath, &T::rightBackPath};
    // The list holds pointers, so this compares which paths are listed and in what order, not
    // their points.
    EXPECT_EQ(T::allPaths, want);
    for (const T::Path* p : want) EXPECT_EQ(p->back(), engine::Vec3(0.0f));
}

}  // namespace
}  // namespace game::testing
