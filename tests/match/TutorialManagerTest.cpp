// The first launch in the game scene with the shipped content: a fresh profile plays the
// tutorial, answered here through the sticks and the Continue button as a player would.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/platform/Storage.h"
#include "engine/ui/Controls.h"
#include "engine/ui/VirtualStick.h"
#include "game/characters/CharactorAnimation.h"
#include "game/characters/CharactorDie.h"
#include "game/characters/CharactorSkin.h"
#include "game/characters/CharactorWeapon.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRun.h"
#include "game/match/RunState.h"
#include "game/match/TutorialManager.h"
#include "game/profile/DataPersistent.h"
#include "game/profile/User.h"
#include "game/ui/BaseScene.h"
#include "game/ui/PopupManager.h"
#include "game/ui/UiLookup.h"

namespace game::testing {
namespace {

// Gives each test its own data folder and reset run state, so the profile starts without a
// completed tutorial. The helpers step the match headless and read the UI by object name, and a
// test advances by pressing Continue or moving a stick, then waiting for the next step.
class TutorialManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the generated name over the X characters, so this has to be a writable
        // array and not a pointer to a literal.
        char pattern[] = "/tmp/pb-tutorial-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        // The override has to come before LoadProfile, or the profile would be read from the usual
        // data folder instead of the empty one.
        engine::Storage::SetDataDirOverride(dir_.string());
        RunState::ResetAll();
        MatchRun::LoadProfile();  // a fresh folder: a first launch
    }
    void TearDown() override {
        // The run ends while the override still points at the temporary folder; the folder is
        // deleted last.
        run.End();
        RunState::ResetAll();
        engine::Storage::SetDataDirOverride("");
        std::error_code ec;
        // The overload with an error code reports a failed delete through ec instead of throwing
        // out of TearDown.
        std::filesystem::remove_all(dir_, ec);
    }

    void StartMatch() {
        MatchRunOptions options;
        // A fixed seed keeps the match repeatable, and with the autopilot off the sticks are moved
        // by the test alone.
        options.seed = 3;
        options.autopilot = false;
        ASSERT_TRUE(run.Start(options));
        ASSERT_TRUE(run.Tutorial());
        run.StepHeadless();
        // The pointers are taken anew after the first step of each start, because a test may start
        // several matches and those from an ended run must not be reused.
        tutorial = TutorialManager::Instance();
        manager = GameManager::Instance();
        ASSERT_NE(tutorial, nullptr);
        ASSERT_NE(manager, nullptr);
    }

    // Unscaled time, so a pausing popup does not hold the clock of the test.
    bool RunUntil(const std::function<bool()>& pred, double limit) {
        // The limit is in seconds. The predicate is tested before each step and once more after
        // the limit, so a condition met by the very last step still counts.
        const double end = engine::Time::unscaledTime() + limit;
        while (engine::Time::unscaledTime() < end) {
            if (pred()) return true;
            run.StepHeadless();
        }
        return pred();
    }
    void Seconds(double s) {
        const double end = engine::Time::unscaledTime() + s;
        while (engine::Time::unscaledTime() < end) run.StepHeadless();
    }
    // Until the step has started (its panel is up).
    bool ReachStep(int n) {
        return RunUntil([&] { return tutorial->prevStep == n; }, 10.0);
    }
    // A stick held for a moment, then let go.
    void Hold(const char* name, float x, float y) {
        // Converting to std::string compares the characters, not the pointers. Any name other than
        // "Jump" selects the movement stick.
        engine::VirtualStick* stick = name == std::string("Jump") ? manager->jumpUJoystick.Get()
                                                                  : manager->moveUJoystick.Get();
        ASSERT_NE(stick, nullptr);
        stick->SetInput(engine::Vec2(x, y), true);
        // The press has to last over some steps for the game to see it, and the steps after the
        // release let the game react before the test reads the result.
        Seconds(0.2);
        stick->SetInput(engine::Vec2(0.0f), false);
        Seconds(0.1);
    }

    static bool Shown(const char* name) {
        // A missing object and a hidden one both give false, and an object under an inactive
        // parent counts as hidden too.
        engine::GameObject* o = UiLookup::FindInScenes(name);
        return o != nullptr && o->activeInHierarchy();
    }
    static MainCharactor* Player() {
        for (MainCharactor* f : ILiveContent::GetAll<MainCharactor>())
            if (!f->isEnemy) return f;
        return nullptr;
    }
    static int LiveBots() {
        // Leaves out enemies marked isTut, such as the training dummy, and dead ones, so the count
        // is of bots that can still fight.
        return static_cast<int>(ILiveContent::GetAll<MainCharactor>([](MainCharactor* f) {
                                    return f->isEnemy && !f->isTut && !f->IsDead();
                                }).size());
    }
    bool SavedTutCompleted() const {
        // Reads the file itself and not the profile in memory, so true proves that the flag was
        // written. If no data can be read the answer is false.
        const DataReadResult read =
            DataPersistent::ReadDataExist((dir_ / "UserDataPath").string(), false);
        return read.data && read.data->tutCompleted;
    }

    MatchRun run;
    TutorialManager* tutorial = nullptr;
    GameManager* manager = nullptr;
    std::filesystem::path dir_;
};

TEST_F(TutorialManagerTest, EachStepWaitsForItsOwnAnswerAndTheMatchFollows) {
    StartMatch();
    EXPECT_EQ(manager->gameState(), GameState::Tut);
    EXPECT_FLOAT_EQ(manager->playingTime.Value(), GameManager::playTimeTut);

    // Step 0: the frog walks by itself and cuts the unarmed dummy down, which gets up again.
    ASSERT_TRUE(ReachStep(0));
    EXPECT_TRUE(Shown("Dialog0"));
    EXPECT_TRUE(tutorial->ContinueShown());
    EXPECT_FALSE(Shown("Joystick"));
    MainCharactor* dummy = tutorial->enemy.Get();
    ASSERT_NE(dummy, nullptr);
    EXPECT_EQ(dummy->GetModule<CharactorWeapon>()->Weapon(), nullptr);
    engine::Animator* pose = dummy->GetModule<CharactorAnimation>()->animator();
    ASSERT_NE(pose, nullptr);
    // The dummy's fall is visible only in its animator state: it goes to "Die" and back to "Idle"
    // while IsDead stays false.
    auto posed = [&](const char* name) { return pose->controller().IsInState(name); };
    ASSERT_TRUE(RunUntil([&] { return posed("Die"); }, 20.0))
        << "the walking frog never cut the dummy down";
    EXPECT_TRUE(RunUntil([&] { return posed("Idle"); }, 3.0)) << "the dummy stays down";
    EXPECT_FALSE(dummy->IsDead());
    MainCharactor* me = Player();
    ASSERT_NE(me, nullptr);
    EXPECT_TRUE(me->isTut);
    EXPECT_FALSE(me->IsDead());
    EXPECT_EQ(manager->gameState(), GameState::Tut) << "the clock stands still";
    EXPECT_FLOAT_EQ(manager->playingTime.Value(), GameManager::playTimeTut);
    EXPECT_FALSE(SavedTutCompleted());

    // Step 1: only the movement stick; a jump cannot reach the frog yet.
    ASSERT_TRUE(tutorial->btnContinue->Press());
    ASSERT_TRUE(ReachStep(1));
    EXPECT_TRUE(Shown("Dialog1"));
    EXPECT_FALSE(Shown("Dialog0"));
    EXPECT_FALSE(tutorial->ContinueShown());
    EXPECT_TRUE(Shown("Joystick"));
    EXPECT_TRUE(Shown("Movement"));
    EXPECT_FALSE(Shown("Jump"));
    EXPECT_EQ(tutorial->enemy.Get(), nullptr) << "the dummy is gone";
    Hold("Jump", 0.0f, 0.0f);
    EXPECT_EQ(tutorial->step, 1);

    // Step 2: the first stick move; now the frog can be killed.
    Hold("Movement", 0.7f, 0.7f);
    // Leaving step 1 also lifts the protection: isTut was true on the player in step 0 and is now
    // false, and canDie is true.
    ASSERT_TRUE(ReachStep(2));
    EXPECT_TRUE(Shown("Dialog2"));
    EXPECT_TRUE(Shown("Jump"));
    EXPECT_FALSE(me->isTut);
    EXPECT_TRUE(me->GetModule<CharactorDie>()->canDie());
    const engine::Vec3 before = me->transform().position();
    Hold("Movement", -0.7f, 0.7f);
    EXPECT_EQ(tutorial->step, 2) << "only the first stick move counts";
    EXPECT_GT(glm::distance(before, me->transform().position()), 0.1f) << "the player steers";

    // Step 3: the first jump ends the tutorial; the flag is on disk before the match ends.
    Hold("Jump", 0.0f, 0.0f);
    ASSERT_TRUE(ReachStep(3));
    // Taken as soon as step 3 is seen, because the delay of the bots is measured from the end of
    // the tutorial and not from the start of play.
    const double endedAt = engine::Time::unscaledTime();
    EXPECT_TRUE(SavedTutCompleted());
    EXPECT_EQ(manager->gameState(), GameState::Tut);
    ASSERT_TRUE(RunUntil([&] { return manager->gameState() == GameState::Playing; }, 3.0));
    for (const char* panel : {"Dialog0", "Dialog1", "Dialog2", "Dialog3"})
        EXPECT_FALSE(Shown(panel)) << panel;
    // Less than half a second may be gone from the clock, although the steps before took far
    // longer. This shows that it began to run only with the change to Playing.
    EXPECT_GT(manager->playingTime.Value(), GameManager::playTimeTut - 0.5f);
    EXPECT_FALSE(tutorial->Running());

    // The tutorial's bots: none in the first 5 s after the end, then all of them.
    Seconds(endedAt + 4.9 - engine::Time::unscaledTime());
    // The wait above runs just what is left of 4.9 s since endedAt. If reaching Playing took 1.2
    // s, it steps another 3.7 s, which stays 0.1 s short of the first possible bot.
    EXPECT_EQ(LiveBots(), 0);
    EXPECT_TRUE(RunUntil([] { return LiveBots() == GameManager::MaxEnemyTut; }, 12.0));
}

TEST_F(TutorialManagerTest, LeavingBeforeTheEndShowsTheTutorialAgain) {
    StartMatch();
    ASSERT_TRUE(ReachStep(0));
    ASSERT_TRUE(tutorial->btnContinue->Press());
    ASSERT_TRUE(ReachStep(1));
    // The second launch uses the same data folder, so what decides whether the tutorial comes back
    // is the flag in the saved file, which must still be unset here.
    run.End();
    EXPECT_FALSE(SavedTutCompleted());

    MatchRun::LoadProfile();  // the next launch reads the file again
    StartMatch();
    ASSERT_TRUE(ReachStep(0));
    EXPECT_EQ(tutorial->step, 0);
    EXPECT_TRUE(Shown("Dialog0"));
    EXPECT_FALSE(Shown("Dialog1"));
}

TEST_F(TutorialManagerTest, APopupClosingInAStepBringsBackOnlyTheSticksOfTheStep) {
    StartMatch();
    ASSERT_TRUE(ReachStep(0));
    ASSERT_TRUE(tutorial->btnContinue->Press());
    ASSERT_TRUE(ReachStep(1));
    PopupManager* popups = PopupManager::Instance();
    ASSERT_NE(popups, nullptr);
    ASSERT_NE(popups->OpenPopup(PopupID::PopupSetting), nullptr);
    Seconds(0.5);
    // The popup hides the sticks. Closing it must bring back the state of step 1, where the jump
    // stick is still hidden, and not simply show both sticks.
    EXPECT_FALSE(Shown("Joystick"));
    popups->CloseCurrentPopup();
    Seconds(1.0);
    ASSERT_FALSE(popups->hasPopup());
    EXPECT_TRUE(Shown("Movement"));
    EXPECT_FALSE(Shown("Jump"));
    // The stick must work again and not merely be visible: this move is the answer that step 1
    // waits for.
    Hold("Movement", 0.7f, 0.7f);
    EXPECT_TRUE(ReachStep(2));
}

TEST_F(TutorialManagerTest, TheCloseUpKeepsBothFrogsOnNarrowAndWideScreens) {
    const struct { int w, h; } screens[] = {{540, 960}, {1080, 2400}, {1440, 3120}, {1536, 2048}};
    for (const auto& screen : screens) {
        // The size is set before the match starts, so the scene and its close-up are built for it.
        // No pass finishes the tutorial, so the profile loaded next still begins at step 0.
        engine::Screen::SetSize(screen.w, screen.h);
        MatchRun::LoadProfile();
        StartMatch();
        ASSERT_TRUE(ReachStep(0));
        BaseScene* scene = BaseScene::Instance();
        engine::Camera* cam =
            scene && scene->GameCamera.Get() ? scene->GameCamera.Get() : engine::Camera::main();
        ASSERT_NE(cam, nullptr);
        MainCharactor* dummy = tutorial->enemy.Get();
        ASSERT_NE(dummy, nullptr);
        // The frog walks its whole path in these seconds; a frog's body reaches about a
        // tenth of a phone's width to either side of its centre.
        float left = 1.0f, right = 0.0f;
        // left starts at 1 and right at 0, the far ends of the viewport, so the first samples
        // replace both. Frogs at x 0.3 and 0.6 leave left at 0.3 and right at 0.6.
        const double end = engine::Time::unscaledTime() + 8.0;
        while (engine::Time::unscaledTime() < end) {
            for (MainCharactor* frog : {Player(), dummy}) {
                if (frog == nullptr) continue;
                const float x = cam->WorldToViewportPoint(frog->transform().position()).x;
                left = std::min(left, x);
                right = std::max(right, x);
            }
            run.StepHeadless();
        }
        // Viewport x runs from 0 to 1 across the screen. The tenth for the body plus a margin of
        // 0.02 gives 0.12 on the left, and 1 - 0.12 = 0.88 on the right.
        EXPECT_GT(left, 0.12f) << screen.w << "x" << screen.h;
        EXPECT_LT(right, 0.88f) << screen.w << "x" << screen.h;
        run.End();
    }
    // The screen size is shared by the whole process, so it is put back for the tests that follow.
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

}  // namespace
}  // namespace game::testing
