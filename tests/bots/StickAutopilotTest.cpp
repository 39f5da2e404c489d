/*
 * Moves the player's frog through StickAutopilot in a running match and checks how it steers,
 * stops, presses jump and leaves the navigation mesh on death. The fixture first waits until a bot
 * and the player's brain are under way, then stops both brains. From there each test gives its own
 * orders and lets frames pass before it measures.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "bots/BotMatchFixture.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavMeshAgentComponent.h"
#include "game/bots/StickAutopilot.h"
#include "game/characters/CharactorDie.h"
#include "game/characters/CharactorInput.h"
#include "game/characters/CharactorNavMeshAgent.h"

namespace game::testing {
namespace {

// Measures on the ground plane and ignores height, so a hop or a slope does not count as distance.
float GroundDistance(const engine::Vec3& a, const engine::Vec3& b) {
    return glm::length(engine::Vec2(a.x - b.x, a.z - b.z));
}

// The player's frog on a bot brain, next to a bot; both brains stopped and both frogs
// spared, so the test alone moves them.
class StickAutopilotMatch : public BotMatchFixture {
  protected:
    void SetUp() override {
        BotMatchFixture::SetUp();
        MatchRunOptions options;
        options.seed = 5;
        options.autopilotLevel = 3;
        ASSERT_TRUE(run.Start(options));
        Frames(1);
        // A bot walks the mesh once its brain gives it somewhere to go.
        ASSERT_TRUE(RunUntil(
            [&] {
                // The bot is picked anew at every poll, so the one kept is the one that passed the
                // mesh check.
                bot = RunningBot();
                return bot != nullptr &&
                       bot->GetComponent<engine::NavMeshAgentComponent>()->isOnNavMesh();
            },
            20.0));
        player = Player();
        ASSERT_NE(player, nullptr);
        legs = player->GetComponent<StickAutopilot>();
        ASSERT_NE(legs, nullptr);
        ASSERT_TRUE(RunUntil(
            [&] { return player->GetModule<EnemyController>()->CurrentTask() != nullptr; }, 10.0));
        // Stopping the brains keeps them from overwriting the destinations the tests set, and a
        // frog that died midway would spoil the measurements.
        for (MainCharactor* frog : {player, bot}) {
            frog->GetModule<EnemyController>()->Stop();
            frog->GetModule<CharactorDie>()->setCanDie(false);
        }
        Frames(1);
    }

    MainCharactor* bot = nullptr;
    MainCharactor* player = nullptr;
    StickAutopilot* legs = nullptr;
};

TEST_F(StickAutopilotMatch, SentToTheSpotABotHeadsForItStaysABotsBodyAway) {
    // The midpoint sends both frogs straight at each other; without avoidance their distance would
    // shrink towards zero.
    const engine::Vec3 spot = 0.5f * (player->transform().position() + bot->transform().position());
    legs->SetDestination(spot);
    bot->GetModule<CharactorNavMeshAgent>()->SetDestination(spot);
    float closest = 1e9f;
    // The distance is sampled after every frame, so a brief overlap in passing is caught too.
    for (int frame = 0; frame < 240; ++frame) {
        Frames(1);
        closest = std::min(
            closest, GroundDistance(player->transform().position(), bot->transform().position()));
    }
    // Two radii are the centre distance at which the bodies touch, taking the bot's radius for
    // both. A radius of 0.5 would demand at least 0.9 after the slack.
    const float apart = 2.0f * bot->GetComponent<engine::NavMeshAgentComponent>()->radius;
    EXPECT_GE(closest, apart - 0.1f) << "the frog walks into the bot";
}

TEST_F(StickAutopilotMatch, StandsWhereItArrivesUntilTheNextDestination) {
    const engine::Vec3 from = player->transform().position();
    // Points from the frog to the bot. The target goes 1.5 units the opposite way, with height
    // dropped before normalising so that the full length lies on the ground.
    const engine::Vec3 away = bot->transform().position() - from;
    // Three units from the bot, on the far side of the frog.
    const engine::Vec3 target = from - glm::normalize(engine::Vec3(away.x, 0, away.z)) * 1.5f;
    legs->SetDestination(target);
    ASSERT_TRUE(RunUntil([&] { return legs->IsReachDestination(); }, 3.0));
    // Taken once arrival is reported; the frog may drift less than 0.15 from here during the next
    // second.
    const engine::Vec3 arrived = player->transform().position();
    Seconds(1.0);
    EXPECT_LT(GroundDistance(player->transform().position(), arrived), 0.15f)
        << "the frog runs on past where it arrived";
}

TEST_F(StickAutopilotMatch, EveryJumpPressOfTheBrainPutsTheButtonDown) {
    auto* input = player->GetModule<CharactorInput>();
    ASSERT_NE(input, nullptr);
    int downs = 0;
    // The handler refers to a local counter, so it has to be removed before the test returns.
    input->onInputJumpChange.Add(this, [&] { ++downs; });
    legs->PressJump();
    Seconds(1.0);
    legs->PressJump();  // a second press while the first is still held
    Seconds(0.5);
    legs->ReleaseJump();
    legs->PressJump();
    Seconds(0.5);
    input->onInputJumpChange.Remove(this);
    // One call for each press, including the one made while the button was still held; the release
    // adds none.
    EXPECT_EQ(downs, 3);
}

TEST_F(StickAutopilotMatch, ADeadFrogLeavesTheBodiesThatKeepApart) {
    auto* agent = player->GetComponent<engine::NavMeshAgentComponent>();
    ASSERT_NE(agent, nullptr);
    // The state is set directly because SetUp has switched off dying for this frog.
    player->ChangeState(CharactorState::Die);
    Frames(2);
    EXPECT_FALSE(agent->agent().isOnNavMesh()) << "bots still step around the dead frog";
}

}  // namespace
}  // namespace game::testing
