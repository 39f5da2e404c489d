/*
 * Checks how a bot's brain works through its bag of tasks and how a stun cuts in. The tests start
 * a real match, wait for a bot whose brain has a current task, then look at that brain or call
 * Stop, Run and TriggerChoangTask on it and step frames to see the outcome. Stop and Run take
 * effect at once, while a triggered stun needs frames to come in.
 */
#include <gtest/gtest.h>

#include "bots/BotMatchFixture.h"
#include "engine/core/Transform.h"
#include "game/bots/ChoangTask.h"
#include "game/bots/EnemyController.h"

namespace game::testing {
namespace {

using S = CharactorState;

class Brain : public BotMatchFixture {};

TEST_F(Brain, EachBotsBagIsTheRowOfItsLevel) {
    // Set before StartMatch, which builds the participants and with them the bots' levels.
    User::Instance().SetRank(20);
    StartMatch();
    ASSERT_NE(RunningBot(), nullptr);
    const std::vector<MainCharactor*> bots = Bots();
    ASSERT_GE(bots.size(), 1u);
    for (MainCharactor* bot : bots) {
        auto* brain = bot->GetModule<EnemyController>();
        ASSERT_NE(brain, nullptr);
        const TaskInfo row = EnemyTaskManager::Instance().GetTaskInfo(bot->playerInfo->botLevel);
        ASSERT_EQ(brain->tasks.size(), row.tasks.size());
        for (std::size_t i = 0; i < row.tasks.size(); ++i) {
            EXPECT_EQ(brain->tasks[i]->data.state, row.tasks[i].state);
            EXPECT_EQ(brain->tasks[i]->data.rate, row.tasks[i].rate);
        }
        EXPECT_LE(bot->playerInfo->botLevel, PopupMatching::maxBotLevel);
    }
}

TEST_F(Brain, AStunPreEmptsTheRunningTaskAndTheBagResumesAfterIt) {
    StartMatch();
    MainCharactor* bot = RunningBot();
    ASSERT_NE(bot, nullptr);
    auto* brain = bot->GetModule<EnemyController>();
    RecordingLegs legs;
    // The brain's orders now go to the recorder. It is a local, so the brain must let go of it
    // before the test ends.
    brain->legs = &legs;
    FrogTask* before = brain->CurrentTask();
    ASSERT_NE(before, nullptr);
    brain->TriggerChoangTask(5.0f);
    // A frame to notice it, one for OutTrigger, one for StartTask to run the stun.
    Frames(3);
    ASSERT_NE(brain->CurrentTask(), nullptr);
    EXPECT_EQ(brain->CurrentTask()->data.state, S::E_Choang);
    EXPECT_GE(legs.jumpReleases, 1) << "the pre-empted task's jump input is released";
    ASSERT_FALSE(legs.destinations.empty());
    EXPECT_LT(glm::distance(legs.destinations.back(), bot->transform().position()), 0.2f)
        << "a stunned bot stands where it is";
    // 4.5 s is 271 frames at 60 a second; with the 3 above that is about 4.57 s, still inside the
    // 5 s stun. The wait below ends by about 6.07 s.
    Seconds(4.5);
    EXPECT_EQ(brain->CurrentTask()->data.state, S::E_Choang);
    ASSERT_TRUE(RunUntil(
        [&] { return brain->CurrentTask() && brain->CurrentTask()->data.state != S::E_Choang; },
        1.5));
    brain->legs = nullptr;
}

TEST_F(Brain, StopEndsTheTaskAndRunDrawsAfresh) {
    StartMatch();
    MainCharactor* bot = RunningBot();
    ASSERT_NE(bot, nullptr);
    auto* brain = bot->GetModule<EnemyController>();
    brain->Stop();
    EXPECT_EQ(brain->CurrentTask(), nullptr);
    EXPECT_EQ(brain->curState, EnemyController::E_State::None);
    Frames(30);
    EXPECT_EQ(brain->CurrentTask(), nullptr) << "a stopped brain stays idle";
    brain->Run();
    // Run draws before it returns; no frame has passed yet.
    EXPECT_NE(brain->CurrentTask(), nullptr);
    EXPECT_EQ(brain->curState, EnemyController::E_State::StartTask);
}

TEST_F(Brain, ATriggerLeftByStopRunsRightAfterTheNextDraw) {
    StartMatch();
    MainCharactor* bot = RunningBot();
    ASSERT_NE(bot, nullptr);
    auto* brain = bot->GetModule<EnemyController>();
    brain->Stop();
    // A stopped brain keeps the trigger until it runs again.
    brain->TriggerChoangTask(1.0f);
    brain->Run();
    EXPECT_NE(brain->CurrentTask()->data.state, S::E_Choang) << "the first draw comes first";
    Frames(3);
    EXPECT_EQ(brain->CurrentTask()->data.state, S::E_Choang);
}

TEST_F(Brain, ATutorialBotStaysIdle) {
    StartMatch();
    MainCharactor* bot = RunningBot();
    ASSERT_NE(bot, nullptr);
    auto* brain = bot->GetModule<EnemyController>();
    // The bot already has a task, so it is stopped first; otherwise the last check could see the
    // old one.
    brain->Stop();
    bot->isTut = true;
    brain->Run();
    Frames(10);
    EXPECT_EQ(brain->CurrentTask(), nullptr);
}

}  // namespace
}  // namespace game::testing
