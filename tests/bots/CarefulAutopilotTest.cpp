#include "game/bots/CarefulAutopilot.h"

#include <gtest/gtest.h>

namespace game {
namespace {

using Self = CarefulAutopilot::Self;
using Rival = CarefulAutopilot::Rival;

// The frog stands at the origin facing +z; each rival stands 2 units off.
TEST(CarefulAutopilotTest, ThreatsAreArmedRivalsThatAreBiggerOrFaceTheFrog) {
    const Self self{{0, 0}, {0, 1}, 1.2f, true};
    const struct {
        const char* what;
        Rival rival;
        bool threat;
        bool strike;
    } cases[] = {
        {"same size, facing the frog", {{0, 2}, {0, -1}, 1.2f, true}, true, false},
        {"same size, turned away", {{0, 2}, {0, 1}, 1.2f, true}, false, false},
        {"a little smaller, side on", {{2, 0}, {0, 1}, 1.2f, true}, false, false},
        {"smaller, side on", {{2, 0}, {0, 1}, 1.0f, true}, false, true},
        {"bigger, turned away", {{0, 2}, {0, 1}, 1.5f, true}, true, false},
        {"smaller, turned away", {{0, 2}, {0, 1}, 1.0f, true}, false, true},
        {"bigger but empty-handed", {{0, 2}, {0, -1}, 2.0f, false}, false, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CarefulAutopilot::IsThreat(self, c.rival), c.threat) << c.what;
        EXPECT_EQ(CarefulAutopilot::CanStrike(self, c.rival), c.strike) << c.what;
    }
    Self unarmed = self;
    unarmed.armed = false;
    EXPECT_FALSE(CarefulAutopilot::CanStrike(unarmed, cases[4].rival));
}

// A small rival turned away is prey while it walks straight, and a threat while it walks
// a tight loop: its blade then reaches round behind it as readily as in front.
TEST(CarefulAutopilotTest, ARivalWalkingATightLoopIsAThreatAllRound) {
    const Self self{{0, 0}, {0, 1}, 1.3f, true};
    Rival spinning{{0, 2}, {0, 1}, 1.0f, true};
    spinning.turnRate = CarefulAutopilot::kSpinningRate * 2.0f;
    Rival straight = spinning;
    straight.turnRate = 0.0f;
    EXPECT_FALSE(CarefulAutopilot::IsThreat(self, straight));
    EXPECT_TRUE(CarefulAutopilot::CanStrike(self, straight));
    EXPECT_TRUE(CarefulAutopilot::IsThreat(self, spinning));
    EXPECT_FALSE(CarefulAutopilot::CanStrike(self, spinning));
    // Just behind it, where a blade held ahead does not lie now.
    const engine::Vec2 behind{0.0f, 0.9f};
    EXPECT_GT(CarefulAutopilot::DangerAt(behind, self, {spinning}),
              CarefulAutopilot::DangerAt(behind, self, {straight}) + 0.3f);
}

// The rival stands at the origin facing +z with its weapon on its right (+x), held ahead.
TEST(CarefulAutopilotTest, DangerLiesAlongARivalsBladeAndFadesWithDistance) {
    const Self self{{10, 10}, {0, 1}, 1.0f, true};
    const std::vector<Rival> rivals{{{0, 0}, {0, 1}, 1.0f, true}};
    const auto at = [&](engine::Vec2 point, const std::vector<Rival>& those) {
        return CarefulAutopilot::DangerAt(point, self, those);
    };
    const float onBlade = at({0.4f, 1.0f}, rivals);
    const float ahead = at({-0.5f, 1.5f}, rivals);
    const float behind = at({0.4f, -2.0f}, rivals);
    EXPECT_GT(onBlade, 1.0f);
    EXPECT_GT(onBlade, ahead);
    EXPECT_GT(ahead, behind) << "a blade held ahead leaves the back clear but for a turn";
    EXPECT_GT(behind, 0.0f);
    EXPECT_EQ(at({0, 6}, rivals), 0.0f);
    EXPECT_EQ(at({0, -6}, rivals), 0.0f);
    EXPECT_EQ(CarefulAutopilot::DangerAt({0.4f, 1.0f}, self, rivals, 0), 0.0f)
        << "the rival left out";
    // A blade held behind (in front of the frog's centre, pointing back) turns that round.
    const std::vector<Rival> heldBack{{{0, 0}, {0, 1}, 1.0f, true, true, 0, 0.0f}};
    EXPECT_GT(at({0.4f, -1.0f}, heldBack), at({0.4f, 1.0f}, heldBack));
    // A bigger rival reaches farther; two add up; an empty-handed one adds nothing.
    const std::vector<Rival> big{{{0, 0}, {0, 1}, 2.0f, true}};
    EXPECT_GT(at({0.8f, 3}, big), at({0.8f, 3}, rivals));
    const std::vector<Rival> two{rivals[0], {{0, 3}, {0, -1}, 1.0f, true}};
    EXPECT_GT(at({0, 1.5f}, two), at({0, 1.5f}, rivals));
    const std::vector<Rival> unarmed{{{0, 0}, {0, 1}, 1.0f, false}};
    EXPECT_EQ(at({0.4f, 1.0f}, unarmed), 0.0f);
}

// The frog stands at the origin facing +z, armed and of size 1.3; each situation adds
// rivals and food and says what an attentive player does: the rival it closes on, whether
// it sprints, and a point its heading runs towards (or, with `flee`, that its heading
// takes it out of danger).
TEST(CarefulAutopilotTest, ChoosesWhatAnAttentivePlayerWould) {
    const Self self{{0, 0}, {0, 1}, 1.3f, true};
    const Rival smallTurned{{1.0f, 1.2f}, {0, 1}, 1.0f, true, true, 50};
    const Rival bigNear{{0, 1.2f}, {1, 0}, 1.9f, true};
    const CarefulAutopilot::Food food{{-2, 2}, 2};
    struct Case {
        const char* what;
        std::vector<Rival> rivals;
        std::vector<CarefulAutopilot::Food> foods;
        float stamina;
        int target;
        bool sprint;
        engine::Vec2 towards;
        bool flee;
    };
    const Rival protectedRival{{1.2f, 1.4f}, {0, 1}, 1.0f, true, false, 50};
    const Rival facing{{0, 2}, {0, -1}, 1.0f, true};
    const Rival far{{0, 6}, {0, 1}, 1.0f, true, true, 50};
    const Rival bigUnarmed{{1.0f, 1.2f}, {0, -1}, 2.0f, false, true, 100};
    const Rival guard{{2.6f, 2.2f}, {-1, 0}, 1.9f, true};
    const Case cases[] = {
        {"food alone", {}, {food}, 100, -1, false, food.position, false},
        {"a smaller rival turned away, in reach",
         {smallTurned},
         {food},
         100,
         0,
         false,
         smallTurned.position,
         false},
        {"a rival that faces the frog", {facing}, {food}, 100, -1, true, facing.position, true},
        {"a smaller rival out of chase range", {far}, {food}, 100, -1, false, food.position, false},
        {"a rival still protected", {protectedRival}, {food}, 100, -1, false, food.position, false},
        {"an empty-handed rival, however big",
         {bigUnarmed},
         {},
         100,
         0,
         false,
         bigUnarmed.position,
         false},
        {"a smaller rival beside a bigger armed one",
         {smallTurned, guard},
         {food},
         100,
         -1,
         true,
         guard.position,
         true},
        {"a bigger armed rival close by", {bigNear}, {food}, 100, -1, true, bigNear.position, true},
        {"the same, out of stamina", {bigNear}, {food}, 5, -1, false, bigNear.position, true},
    };
    const auto anywhere = [](const engine::Vec2&) { return true; };
    for (const Case& c : cases) {
        const CarefulAutopilot::Situation situation{self, c.rivals, c.foods, c.stamina};
        const auto choice = CarefulAutopilot::Decide(situation, {0, 1}, false, anywhere);
        EXPECT_EQ(choice.target, c.target) << c.what;
        EXPECT_EQ(choice.sprint, c.sprint) << c.what;
        if (c.flee) {
            const float here = CarefulAutopilot::DangerAt(self.position, self, c.rivals);
            const float there =
                CarefulAutopilot::DangerAt(self.position + choice.heading * 1.6f, self, c.rivals);
            EXPECT_LT(there, here) << c.what;
        } else {
            EXPECT_GT(glm::dot(choice.heading, glm::normalize(c.towards - self.position)), 0.7f)
                << c.what;
        }
    }
}

TEST(CarefulAutopilotTest, KeepsToWalkableGroundAndKeepsSprintingUntilCalm) {
    const Self self{{0, 0}, {0, 1}, 1.3f, true};
    // Water lies ahead: the frog goes round rather than into it.
    const CarefulAutopilot::Situation shore{self, {}, {{{0, 3}, 2}}, 100};
    const auto dryBehind = [](const engine::Vec2& p) { return p.y < 0.5f; };
    EXPECT_LT(CarefulAutopilot::Decide(shore, {0, 1}, false, dryBehind).heading.y, 0.5f);
    // A threat at middling distance: a sprint already held goes on, none starts.
    const Rival big{{0, 3.2f}, {1, 0}, 1.9f, true};
    const CarefulAutopilot::Situation middling{self, {big}, {}, 100};
    const float danger = CarefulAutopilot::DangerAt(self.position, self, middling.rivals);
    ASSERT_GT(danger, 0.12f);
    ASSERT_LT(danger, 0.35f);
    const auto anywhere = [](const engine::Vec2&) { return true; };
    EXPECT_TRUE(CarefulAutopilot::Decide(middling, {0, 1}, true, anywhere).sprint);
    EXPECT_FALSE(CarefulAutopilot::Decide(middling, {0, 1}, false, anywhere).sprint);
}

}  // namespace
}  // namespace game
