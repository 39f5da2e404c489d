/*
 * Checks frog movement by spawning frogs from the game's templates on the first map, raising
 * states on them with ChangeState, then running frames until enough game time has passed. Results
 * are read from the frog's data values, from the states of its jump and sprint modules, and from
 * its transform. A raised state takes effect inside the ChangeState call, so stamina costs and
 * state switches are checked without a frame, while refills, drains, hops and stuns need game
 * time. The player's frog is also steered through its input module and the space key, which are
 * read as frames run.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/navigation/NavMeshAgentComponent.h"
#include "engine/navigation/NavSystem.h"
#include "engine/platform/Input.h"
#include "game/characters/BaseCharactorModule.h"
#include "game/characters/CharactorFastMove.h"
#include "game/characters/CharactorInput.h"
#include "game/characters/CharactorJump.h"
#include "game/characters/CharactorMove.h"
#include "game/characters/CharactorNavMeshAgent.h"
#include "game/characters/CharactorStamina.h"
#include "tests/characters/FrogMatchFixture.h"

namespace game::testing {
namespace {

class FrogMovementTest : public FrogMatchFixture {
  protected:
    // Writes the stored value directly instead of raising StaminaChange, so a test picks its
    // starting amount without going through the rules it is about to check.
    static void Stamina(MainCharactor* f, float v) { f->data->stamina.SetValue(v); }
};

TEST_F(FrogMovementTest, ShippedTemplatesResolveEveryModuleAndAction) {
    for (const char* templ : {"Frog_Player", "Frog_Enemy", "Frog_Boss"}) {
        MainCharactor* frog = Spawn(templ, Walkable());
        ASSERT_NE(frog, nullptr);
        EXPECT_TRUE(frog->MissingModules().empty()) << templ;
        // Equal sizes show that each module name listed in the template produced a module.
        EXPECT_EQ(frog->subMachines.size(), frog->subMachineNames.size()) << templ;
        EXPECT_TRUE(frog->UnboundActions().empty()) << templ;
        for (BaseCharactorModule* m : frog->subMachines)
            EXPECT_TRUE(m->UnboundActions().empty()) << templ << " " << m->typeName();
    }
}

TEST_F(FrogMovementTest, ThePlayersEntrySequenceAsksForTheMatchToStart) {
    int starts = 0;
    GameEvent::OnGameManagerMessage.Add(this, [&starts](CharactorMessageID m) {
        if (m == CharactorMessageID::StartGame) ++starts;
    });
    MainCharactor* player = Spawn("Frog_Player", Walkable());
    Spawn("Frog_Enemy", Walkable(2, 0));
    // The two waits bracket the request: nothing by 4.5 s, exactly one by 4.8 s. The enemy frog
    // lives through the same time, so a count of 2 would mean that bots ask as well.
    RunFor(4.5);
    EXPECT_EQ(starts, 0);
    RunFor(0.3);
    EXPECT_EQ(starts, 1) << "only the player's frog starts the match";
    EXPECT_EQ(player->GetModule<CharactorMove>()->GetState(), CharactorState::Move);
}

TEST_F(FrogMovementTest, StaminaStaysWithinZeroAndItsCeiling) {
    MainCharactor* frog = Spawn("Frog_Enemy", Walkable());
    const float max = frog->data->maxStamina.Value();
    struct Case {
        // The ceiling comes from the frog's own data, so only the middle cases assume numbers: 50
        // + 1000 stops at max, 50 - 1000 stops at 0, and 50 - 20 gives 30. The last case starts at
        // the ceiling and must not pass it.
        float start, change, expected;
    } cases[] = {{50, 1000, max}, {50, -1000, 0}, {50, -20, 30}, {max, 5, max}};
    for (const Case& c : cases) {
        Stamina(frog, c.start);
        frog->ChangeState(CharactorState::StaminaChange, CharactorState::None, nullptr,
                          std::make_shared<StaminaChangeData>(c.change));
        EXPECT_FLOAT_EQ(frog->data->stamina.Value(), c.expected) << c.start << " + " << c.change;
    }
}

TEST_F(FrogMovementTest, RefillComesOncePerFullSecond) {
    MainCharactor* frog = Spawn("Frog_Enemy", Walkable());
    Stamina(frog, 50);
    const float fill = frog->data->staminaFillPerSecond.Value();
    // Nothing is added in part: at 0.95 s the value is still exactly 50, and at about 1.05 s the
    // whole per-second amount has arrived at once.
    RunFor(0.95);
    EXPECT_FLOAT_EQ(frog->data->stamina.Value(), 50);
    RunFor(0.1);
    EXPECT_FLOAT_EQ(frog->data->stamina.Value(), 50 + fill);
}

TEST_F(FrogMovementTest, JumpNeedsStaminaAndIsRefusedMidAir) {
    MainCharactor* frog = Spawn("Frog_Enemy", Walkable());
    auto* jump = frog->GetModule<CharactorJump>();
    // A fixed cost of 5 makes both outcomes exact: 3 is too little, so the press is refused and
    // nothing is taken, while 50 pays and leaves 45. No frame runs before these checks, so the
    // refill cannot change the numbers.
    frog->data->jumpStamina.SetValue(5);
    Stamina(frog, 3);
    frog->ChangeState(CharactorState::InputJump);
    EXPECT_NE(jump->GetState(), CharactorState::Jump);
    EXPECT_FLOAT_EQ(frog->data->stamina.Value(), 3);
    // Each press is paired with a release, even a refused one, so the next InputJump counts as a
    // new press.
    frog->ChangeState(CharactorState::InputJumpStop);

    Stamina(frog, 50);
    const engine::Vec3 start = frog->transform().position();
    frog->ChangeState(CharactorState::InputJump);
    EXPECT_EQ(jump->GetState(), CharactorState::Jump);
    EXPECT_FLOAT_EQ(frog->data->stamina.Value(), 45);
    frog->ChangeState(CharactorState::InputJumpStop);
    frog->ChangeState(CharactorState::InputJump);  // a second press mid-air costs nothing
    EXPECT_FLOAT_EQ(frog->data->stamina.Value(), 45);
    frog->ChangeState(CharactorState::InputJumpStop);
    RunFor(0.5);
    EXPECT_EQ(jump->GetState(), CharactorState::Jump_Stop);
    EXPECT_GT(glm::length(frog->transform().position() - start), 0.5f) << "the hop moved the frog";
}

TEST_F(FrogMovementTest, SprintDoublesSpeedAndEndsWhenStaminaRunsOut) {
    MainCharactor* frog = Spawn("Frog_Enemy", Walkable());
    auto* sprint = frog->GetModule<CharactorFastMove>();
    // The refill would otherwise add to the value between drains and spoil the exact amounts
    // below.
    frog->GetModule<CharactorStamina>()->setEnableAutoFill(false);
    frog->data->staminaFastMovePerSecond.SetValue(-4);
    // InputJump serves both the hop and the sprint. A cost of 100 against a stamina of 8 refuses
    // the hop, so all the stamina spent here is the sprint's.
    frog->data->jumpStamina.SetValue(100);  // no hop in this test
    const float speed = frog->data->moveSpeed.Value();
    Stamina(frog, 8);

    frog->ChangeState(CharactorState::InputJumpStop);  // release outside a sprint: nothing
    EXPECT_NE(sprint->GetState(), CharactorState::FastMove);
    EXPECT_FLOAT_EQ(frog->data->moveSpeed.Value(), speed);

    frog->ChangeState(CharactorState::InputJump);
    ASSERT_EQ(sprint->GetState(), CharactorState::FastMove);
    EXPECT_FLOAT_EQ(frog->data->moveSpeed.Value(), speed * 2);
    // One drain of 4 has landed by 0.12 s, leaving 8 - 4 = 4. The second lands by about 0.22 s and
    // leaves 0, which ends the sprint with the button still held.
    RunFor(0.12);
    EXPECT_FLOAT_EQ(frog->data->stamina.Value(), 4);
    EXPECT_EQ(sprint->GetState(), CharactorState::FastMove);
    RunFor(0.1);
    EXPECT_FLOAT_EQ(frog->data->stamina.Value(), 0);
    EXPECT_EQ(sprint->GetState(), CharactorState::FastMove_Stop);
    EXPECT_FLOAT_EQ(frog->data->moveSpeed.Value(), speed);
    // The late release finds the sprint already over. If it restored the speed again, the frog
    // would be left at half its normal speed.
    frog->ChangeState(CharactorState::InputJumpStop);
    EXPECT_FLOAT_EQ(frog->data->moveSpeed.Value(), speed) << "halved exactly once";
}

// Adds a player's frog with its input and move modules at hand, for tests that steer by stick or
// key. The frog gets neither Start nor Move from the set-up, so tests that need it running raise
// both.
class PlayerSteeringTest : public FrogMovementTest {
  protected:
    void SetUp() override {
        // The base set-up comes first because Spawn needs the registered templates and Walkable
        // needs the loaded mesh.
        FrogMovementTest::SetUp();
        frog = Spawn("Frog_Player", Walkable());
        input = frog->GetModule<CharactorInput>();
        move = frog->GetModule<CharactorMove>();
        // With the joystick off, the module takes its stick value from editorInput, which Steer
        // writes.
        input->useJoystick = false;
    }
    void Steer(const engine::Vec3& v) {
        input->editorInput = v;
        // The new stick value only reaches the move module when a frame runs.
        Frames(1);
    }
    MainCharactor* frog = nullptr;
    CharactorInput* input = nullptr;
    CharactorMove* move = nullptr;
};

TEST_F(PlayerSteeringTest, StickIsIgnoredUntilTheStartDelayIsOver) {
    // Move is raised without Start, which shows that being in Move is not enough for the stick to
    // count.
    frog->ChangeState(CharactorState::Move);
    Steer({1, 0, 0});
    EXPECT_FALSE(frog->data->autoMove.Value());
    EXPECT_EQ(move->moveDirection, engine::Vec3(0.0f));
}

TEST_F(PlayerSteeringTest, StickSteersAlongItsUnitDirectionAndASmallOneKeepsTheFacing) {
    frog->ChangeState(CharactorState::Start);
    frog->ChangeState(CharactorState::Move);
    // The vector already has length 1 (0.36 + 0.64 = 1), so it must come through unchanged.
    Steer({0.6f, 0, 0.8f});
    EXPECT_TRUE(frog->data->autoMove.Value());
    EXPECT_NEAR(move->moveDirection.x, 0.6f, 1e-5f);
    EXPECT_NEAR(move->moveDirection.z, 0.8f, 1e-5f);
    // A stick of length 0.05 is too small to set a direction. The frog keeps moving along its
    // facing instead of turning to +X.
    Steer({0.05f, 0, 0});
    const engine::Vec3 forward = frog->transform().forward();
    EXPECT_NEAR(move->moveDirection.x, forward.x, 1e-4f);
    EXPECT_NEAR(move->moveDirection.z, forward.z, 1e-4f);
}

TEST_F(PlayerSteeringTest, SpaceKeyPressesAndReleasesTheJumpButton) {
    auto* sprint = frog->GetModule<CharactorFastMove>();
    // The key works although this test never raises Start, unlike the stick.
    engine::Input::SetKey(engine::Key::Space, true);
    Frames(1);
    EXPECT_EQ(sprint->GetState(), CharactorState::FastMove);
    engine::Input::SetKey(engine::Key::Space, false);
    Frames(1);
    EXPECT_EQ(sprint->GetState(), CharactorState::FastMove_Stop);
}

TEST_F(PlayerSteeringTest, RunningStraightAtTheShoreNeverLeavesTheWalkableArea) {
    frog->ChangeState(CharactorState::Start);
    frog->ChangeState(CharactorState::Move);
    for (const engine::Vec3& dir :
         {engine::Vec3(1, 0, 0), engine::Vec3(0, 0, -1), engine::Vec3(-0.7f, 0, 0.7f)}) {
        // Each direction starts where the previous hop landed, so the later runs begin at a shore
        // and not at the middle of the map.
        const engine::Vec3 before = frog->transform().position();
        Steer(dir);
        Frames(30);
        EXPECT_GT(glm::length(frog->transform().position() - before), 1.0f) << "the frog runs";
        // The position is checked after each of the 600 frames, not just at the end, so a brief
        // step outside is caught too. The sample radius of 0.05 leaves almost no slack.
        for (int i = 0; i < 600; ++i) {
            Frames(1);
            const engine::Vec3 p = frog->transform().position();
            ASSERT_TRUE(engine::NavSystem::Main().SamplePosition(p, 0.05f).has_value())
                << "left the walkable area at " << p.x << ", " << p.z;
        }
        // A hop at the shore lands on the shore.
        frog->data->stamina.SetValue(frog->data->maxStamina.Value());
        // Stamina was topped up above because earlier hops have spent some, and a refused hop
        // would prove nothing about landing.
        frog->ChangeState(CharactorState::InputJump);
        EXPECT_EQ(frog->GetModule<CharactorJump>()->GetState(), CharactorState::Jump);
        frog->ChangeState(CharactorState::InputJumpStop);
        RunFor(0.5);
        const engine::Vec3 landed = frog->transform().position();
        EXPECT_TRUE(engine::NavSystem::Main().SamplePosition(landed, 0.05f).has_value())
            << "hopped off the walkable area to " << landed.x << ", " << landed.z;
    }
}

TEST_F(PlayerSteeringTest, AStunStopsTheFrogAndEndsItsSprintUntilItWearsOff) {
    frog->ChangeState(CharactorState::Start);
    frog->ChangeState(CharactorState::Move);
    Steer({1, 0, 0});
    engine::Input::SetKey(engine::Key::Space, true);
    Frames(15);  // the press's hop has landed
    auto* sprint = frog->GetModule<CharactorFastMove>();
    ASSERT_EQ(sprint->GetState(), CharactorState::FastMove);

    frog->ChangeState(CharactorState::E_Choang);
    // No frame has run since the stun was raised, so the sprint ends within the call itself, with
    // the space key still down.
    EXPECT_EQ(sprint->GetState(), CharactorState::FastMove_Stop);
    const engine::Vec3 stunnedAt = frog->transform().position();
    // The stick is moved during the stun to show that fresh input does not shift the frog either.
    Steer({0, 0, 1});
    RunFor(1.0);
    EXPECT_LT(glm::length(frog->transform().position() - stunnedAt), 1e-4f);
    EXPECT_NE(sprint->GetState(), CharactorState::FastMove);

    // The key goes up before the stun ends, so the run measured afterwards does not depend on a
    // held sprint button.
    engine::Input::SetKey(engine::Key::Space, false);
    // With the second already spent, this reaches about 5.5 s, past the end of the stun.
    RunFor(4.5);  // the stun lasts five seconds
    const engine::Vec3 freed = frog->transform().position();
    RunFor(0.5);
    EXPECT_GT(glm::length(frog->transform().position() - freed), 0.5f) << "running again";
}

TEST_F(FrogMovementTest, DestinationsEndUpOnTheWalkableArea) {
    MainCharactor* bot = Spawn("Frog_Enemy", Walkable());
    auto* nav = bot->GetModule<CharactorNavMeshAgent>();
    const engine::NavSystem& mesh = engine::NavSystem::Main();
    const engine::Vec3 onMesh = Walkable(1.0f, 1.0f);
    // A point only 0.1 above the mesh counts as walkable and is kept exactly as given, not snapped
    // down.
    const engine::Vec3 near = onMesh + engine::Vec3(0.0f, 0.1f, 0.0f);
    bot->ChangeState(CharactorState::EnemySetDestination, CharactorState::None, nullptr,
                     std::make_shared<EnemyDestinationTransferData>(near));
    EXPECT_EQ(nav->targetPos, near);

    const auto bounds = mesh.Bounds();
    // Five units beyond the map's largest x, so no walkable point is near. The target becomes the
    // closest mesh edge, and the agent stays enabled.
    const engine::Vec3 far(bounds->max.x + 5.0f, 0.0f, (bounds->min.z + bounds->max.z) * 0.5f);
    bot->ChangeState(CharactorState::EnemySetDestination, CharactorState::None, nullptr,
                     std::make_shared<EnemyDestinationTransferData>(far));
    const auto edge = mesh.FindClosestEdge(far);
    ASSERT_TRUE(edge.has_value());
    EXPECT_NEAR(glm::length(nav->targetPos - edge->position), 0.0f, 1e-4f);
    EXPECT_TRUE(nav->agent->enabled());
}

}  // namespace
}  // namespace game::testing
