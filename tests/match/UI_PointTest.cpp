/*
 * Checks that the points and kills counters show a player record and follow it. SetUp binds one
 * record to both counters before their first frame. The tests then change the record and read the
 * text at once, without another frame, so SetValue itself has to bring the update.
 */
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "game/match/UI_KilledFrog.h"
#include "game/match/UI_Point.h"
#include "match/HudFixture.h"

namespace game::testing {
namespace {

class UI_PointTest : public HudFixture {
  protected:
    void SetUp() override {
        HudFixture::SetUp();
        record = std::make_shared<CharactorData_SO>();
        // Set before the counters are bound, so the first check proves that they pick up an
        // existing value and not just later changes.
        record->point.SetValue(12);
        counters = Place("HudCounters");
        points = counters->GetComponentInChildren<UI_Point>(true);
        kills = counters->GetComponentInChildren<UI_KilledFrog>(true);
        points->data = record;
        kills->data = record;
        Frames(1);  // their first frame
    }
    std::shared_ptr<CharactorData_SO> record;
    engine::GameObject* counters = nullptr;
    UI_Point* points = nullptr;
    UI_KilledFrog* kills = nullptr;
};

TEST_F(UI_PointTest, PointsCounterShowsThePointAndFollowsIt) {
    ASSERT_NE(points->text, nullptr);
    EXPECT_EQ(points->text->text, "12");
    record->point.SetValue(130);
    EXPECT_EQ(points->text->text, "130");
}

TEST_F(UI_PointTest, KillsCounterStartsAtZeroAndFollowsKills) {
    EXPECT_EQ(kills->txtCount()->text, "0");
    record->killedFrog.SetValue(1);
    EXPECT_EQ(kills->txtCount()->text, "1");
    record->killedFrog.SetValue(2);
    EXPECT_EQ(kills->txtCount()->text, "2");
}

}  // namespace
}  // namespace game::testing
