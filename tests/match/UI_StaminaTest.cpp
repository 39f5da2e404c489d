/*
 * Checks the stamina bar: first the pure share calculation, then a placed bar that follows a
 * record. Init binds the bar to the record, and each later change is given frames to let the
 * slider travel to its new share.
 */
#include <gtest/gtest.h>

#include "engine/ui/Controls.h"
#include "game/match/UI_Stamina.h"
#include "match/HudFixture.h"

namespace game::testing {
namespace {

class UI_StaminaTest : public HudFixture {};

TEST_F(UI_StaminaTest, FillIsTheShareOfTheCeilingKeptWithinTheBar) {
    struct Case {
        // 12 of 10 would be 1.2 and is cut to 1, and -3 of 10 is raised to 0. A ceiling of 0 or
        // below gives 0, with no division by it.
        float stamina, max, fill;
    } cases[] = {{5, 10, 0.5f}, {12, 10, 1}, {10, 10, 1}, {-3, 10, 0},
                 {0, 10, 0},    {4, 0, 0},   {4, -1, 0}};
    for (const Case& c : cases)
        EXPECT_FLOAT_EQ(UI_Stamina::Fill(c.stamina, c.max), c.fill) << c.stamina << "/" << c.max;
}

TEST_F(UI_StaminaTest, BarTweensToEveryChangeOfStaminaOrCeiling) {
    engine::GameObject* counters = Place("HudCounters");
    auto* bar = counters->GetComponentInChildren<UI_Stamina>(true);
    ASSERT_EQ(UI_Stamina::Instance(), bar);
    auto record = std::make_shared<CharactorData_SO>();
    record->maxStamina.SetValue(20.0f);
    record->stamina.SetValue(20.0f);
    bar->data = record;
    bar->Init();
    Frames(8);
    EXPECT_FLOAT_EQ(bar->slider()->value(), 1.0f);
    record->stamina.SetValue(5.0f);
    Frames(2);
    // The target is 5 / 20 = 0.25, so a higher value after two frames shows that the bar moves
    // gradually instead of jumping.
    EXPECT_GT(bar->slider()->value(), 0.25f);  // on its way over 0.1 s
    Frames(6);
    EXPECT_FLOAT_EQ(bar->slider()->value(), 0.25f);
    record->maxStamina.SetValue(10.0f);
    Frames(8);
    // Stamina is still 5, so halving the ceiling alone moves the share to 5 / 10 = 0.5.
    EXPECT_FLOAT_EQ(bar->slider()->value(), 0.5f);
    bar->Init();  // a second frog starting up binds nothing twice
    record->stamina.SetValue(0.0f);
    Frames(8);
    EXPECT_FLOAT_EQ(bar->slider()->value(), 0.0f);
}

}  // namespace
}  // namespace game::testing
