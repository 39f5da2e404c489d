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
        {"smaller, side on", {{2, 0}, {0, 1}, 1.1f, true}, false, true},
        {"bigger, turned away", {{0, 2}, {0, 1}, 1.5f, true}, true, false},
        {"smaller, turned away", {{0, 2}, {0, 1}, 1.0f, true}, false, true},
        {"bigger but empty-handed", {{0, 2}, {0, -1}, 2.0f, false}, false, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CarefulAutopilot::IsThreat(self, c.rival), c.threat) << c.what;
        EXPECT_EQ(CarefulAutopilot::CanStrike(self, c.rival), c.strike) << c.what;
    }
    Self unarmed = self;
    unarmed.armed = false;
    EXPECT_FALSE(CarefulAutopilot::CanStrike(unarmed, cases[4].rival));
}

// The rival stands at the origin facing +z with its weapon on its right (+x).
TEST(CarefulAutopilotTest, DangerLiesAlongARivalsSwingAndFadesWithDistance) {
    const Self self{{10, 10}, {0, 1}, 1.0f, true};
    const std::vector<Rival> rivals{{{0, 0}, {0, 1}, 1.0f, true}};
    const float ahead = CarefulAutopilot::DangerAt({0, 1.5f}, self, rivals);
    const float weaponSide = CarefulAutopilot::DangerAt({1.5f, 0}, self, rivals);
    const float otherSide = CarefulAutopilot::DangerAt({-1.5f, 0}, self, rivals);
    const float far = CarefulAutopilot::DangerAt({0, 6}, self, rivals);
    EXPECT_GT(weaponSide, otherSide);
    EXPECT_GT(ahead, otherSide);
    EXPECT_GT(otherSide, far);
    EXPECT_EQ(CarefulAutopilot::DangerAt({0, 1.5f}, self, rivals, 0), 0.0f)
        << "the rival being struck is left out";
    EXPECT_EQ(far, 0.0f);
    // A bigger rival reaches farther.
    const std::vector<Rival> big{{{0, 0}, {0, 1}, 2.0f, true}};
    EXPECT_GT(CarefulAutopilot::DangerAt({0, 3}, self, big),
              CarefulAutopilot::DangerAt({0, 3}, self, rivals));
    // Two rivals add up; an empty-handed one adds nothing.
    const std::vector<Rival> two{rivals[0], {{0, 3}, {0, -1}, 1.0f, true}};
    EXPECT_GT(CarefulAutopilot::DangerAt({0, 1.5f}, self, two), ahead);
    const std::vector<Rival> unarmed{{{0, 0}, {0, 1}, 1.0f, false}};
    EXPECT_EQ(CarefulAutopilot::DangerAt({0, 0.5f}, self, unarmed), 0.0f);
}

}  // namespace
}  // namespace game
