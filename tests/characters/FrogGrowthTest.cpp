/*
 * These tests follow points from their sources to the frog's body: kills that chain into combos,
 * and food that is targeted, pulled in and eaten. Points set through the data record pick a row of
 * the point table, which gives the scale and jump distance that the body then grows to. Eating
 * runs from the target scan through Collect to Collect_Done, where points, stamina and the list of
 * eaten food are updated. The combo and point displays are replaced by recorders, and sounds are
 * read from the silent audio device's log.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/navigation/NavMeshAgentComponent.h"
#include "engine/platform/Audio.h"
#include "game/bots/AutoMove.h"
#include "game/characters/CharactorAutoTarget.h"
#include "game/characters/CharactorCollect.h"
#include "game/characters/CharactorPointUp.h"
#include "game/match/SpecialFood.h"
#include "tests/characters/FrogMatchFixture.h"

namespace game::testing {
namespace {

class FrogGrowthTest : public FrogMatchFixture {
  protected:
    void SetUp() override {
        FrogMatchFixture::SetUp();
        // The log may hold sounds from before this test, so it is emptied for the counts to start
        // at zero.
        if (auto* silent = engine::Audio::Silent()) silent->played.clear();
        CharactorMatchLinks::showCombo = [this](int level) { combos.push_back(level); };
        CharactorMatchLinks::showPoint = [this](int p, engine::GameObject*,
                                                const std::string& label, ItemID) {
            texts.push_back(label + std::to_string(p));
        };
    }
    // The points each kill of the frog scores, one kill every `gap` seconds.
    std::vector<int> Kills(MainCharactor* frog, int count, double gap, int base = 50) {
        // Each score is the difference around one state change, so a combo bonus is included. The
        // gap is run after each kill, which places the next one inside or outside the combo
        // window.
        std::vector<int> scored;
        for (int i = 0; i < count; ++i) {
            const int before = frog->data->point.Value();
            frog->ChangeState(CharactorState::PointUp, CharactorState::None, nullptr,
                              std::make_shared<PointUpTransferData>(
                                  base, PointUpTransferData::Reason::Kill_Frog));
            scored.push_back(frog->data->point.Value() - before);
            RunFor(gap);
        }
        return scored;
    }
    // Without the silent device there is no log to count in, and the result is 0.
    static int Sounds(const char* name) {
        auto* silent = engine::Audio::Silent();
        return silent ? static_cast<int>(
                            std::count(silent->played.begin(), silent->played.end(), name))
                      : 0;
    }
    std::vector<int> combos;
    std::vector<std::string> texts;
};

// With a base of 50, the second to fifth kills add 10, 30, 50 and 70 and report levels 1 to 4. The
// first kill of a run reports no level, so the sixth, which starts a new run, leaves the list at
// four entries. The text shows the full score and not the bonus alone.
TEST_F(FrogGrowthTest, SixQuickKillsBuildTheComboAndTheSixthStartsOver) {
    MainCharactor* player = Spawn("Frog_Player", Walkable());
    EXPECT_EQ(Kills(player, 6, 1.0), (std::vector<int>{50, 60, 80, 100, 120, 50}));
    EXPECT_EQ(combos, (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(texts, (std::vector<std::string>{"+50", "+60", "+80", "+100", "+120", "+50"}));
}

// A gap of 2.1 s is just too long to chain, while the 1 s gap of the test above still does.
TEST_F(FrogGrowthTest, AKillAfterTheWindowStartsANewRun) {
    MainCharactor* player = Spawn("Frog_Player", Walkable());
    EXPECT_EQ(Kills(player, 3, 2.1), (std::vector<int>{50, 50, 50}));
    EXPECT_TRUE(combos.empty());
}

// Half a second is well inside the window that chains the player's kills, so the flat 50s come
// from the killer being a bot and not from timing.
TEST_F(FrogGrowthTest, BotKillsNeverCombineAndShowNothing) {
    MainCharactor* bot = Spawn("Frog_Enemy", Walkable());
    EXPECT_EQ(Kills(bot, 3, 0.5), (std::vector<int>{50, 50, 50}));
    EXPECT_EQ(bot->data->point.Value(), 150);
    EXPECT_TRUE(combos.empty());
    EXPECT_TRUE(texts.empty());
}

TEST_F(FrogGrowthTest, PointPicksTheRowAtOrBelowItAndTheBodyGrowsToIt) {
    MainCharactor* frog = Spawn("Frog_Enemy", Walkable());
    const auto& rows = frog->data->pointData->pointDatas;
    ASSERT_GE(rows.size(), 10u);
    const CharactorPointData& second = rows[1];
    // One point below the second row still uses the first row, and reaching its value exactly
    // switches to it.
    frog->data->point.SetValue(second.point - 1);
    EXPECT_FLOAT_EQ(frog->data->scale.Value(), rows[0].scale);
    frog->data->point.SetValue(second.point);
    EXPECT_FLOAT_EQ(frog->data->scale.Value(), second.scale);
    EXPECT_FLOAT_EQ(frog->data->jumpDistance.Value(), second.jumpDistance);
    // The scale in the data changes at once, but the visible body grows over time, so the
    // transform is compared only after 0.6 s.
    RunFor(0.6);
    EXPECT_NEAR(frog->transform().localScale().x, second.scale, 1e-4f);
}

TEST_F(FrogGrowthTest, ShippedPointTableStartsAtZeroAndGrowsSmoothly) {
    MainCharactor* frog = Spawn("Frog_Enemy", Walkable());
    const auto& rows = frog->data->pointData->pointDatas;
    ASSERT_GE(rows.size(), 10u);
    // A first row at 0 means that a frog without points also finds a row at or below its score.
    EXPECT_EQ(rows.front().point, 0);
    for (std::size_t i = 1; i < rows.size(); ++i) {
        // A row at the boss's head start sizes the boss; no frog earns that far.
        if (rows[i].point >= MainCharactor::kBossPoint) continue;
        const float step = rows[i].scale - rows[i - 1].scale;
        EXPECT_GT(step, 0.0f) << "row " << i;
        EXPECT_LT(step, 0.2f) << "row " << i << " jumps";
    }
}

class FrogEatingTest : public FrogGrowthTest {};

// Two rules combine: within half the jump distance food is reachable in all directions, and beyond
// that, up to the full distance, only inside the cone ahead. With a jump distance of 4, food
// behind counts at 1.96 but not at 2, and food straight ahead at 3.96 but not at 4.04.
TEST_F(FrogEatingTest, ReachIsHalfTheJumpDistanceAllAroundAndTheConeBeyond) {
    MainCharactor* frog = Spawn("Frog_Enemy", Walkable());
    auto* targeting = frog->GetModule<CharactorAutoTarget>();
    const float reach = frog->data->jumpDistance.Value();
    const float cone = frog->data->autoTargetAngle.Value();
    FoodItem* food = Food(ItemID::ConBo, Walkable(5, 5));
    const engine::Vec3 at = frog->transform().position();
    // The angle is measured from +Z towards +X: 0 degrees at distance 2 gives (0, 0, 2) and 90
    // degrees gives (2, 0, 0).
    auto place = [&](float angleDeg, float distance) {
        const float r = glm::radians(angleDeg);
        food->transform().setPosition(at + engine::Vec3(std::sin(r), 0.0f, std::cos(r)) * distance);
        return targeting->InRange(*food);
    };
    struct Case {
        float angle, distance;
        bool inRange;
    } cases[] = {
        {180, reach * 0.5f, false},     {180, reach * 0.49f, true},      {0, reach * 0.99f, true},
        {cone - 1, reach * 0.9f, true}, {cone + 1, reach * 0.9f, false}, {0, reach * 1.01f, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(place(c.angle, c.distance), c.inRange) << c.angle << " " << c.distance;
}

TEST_F(FrogEatingTest, AMealScoresRefillsAndRecordsTheFoodThenTargetingResumes) {
    MainCharactor* player = Spawn("Frog_Player", Walkable());
    player->data->stamina.SetValue(10);
    const engine::Vec3 at = player->transform().position();
    FoodItem* first = Food(ItemID::ConBo, at + engine::Vec3(0, 0, 0.3f));
    player->ChangeState(CharactorState::Start);
    RunFor(1.5);
    EXPECT_FALSE(first->gameObject()->activeInHierarchy()) << "eaten and back in the pool";
    EXPECT_EQ(player->data->point.Value(), first->point);
    // This is a lower bound, because stamina also refills over time while the meal runs.
    EXPECT_GE(player->data->stamina.Value(), 10.0f + first->point);
    EXPECT_EQ(player->data->eatFoods, std::vector<ItemID>{ItemID::ConBo});
    EXPECT_EQ(Sounds("Eat"), 1);

    // The second food appears only after the first meal is over, so only a scan that has started
    // again can find it.
    FoodItem* second = Food(ItemID::ConBo, at + engine::Vec3(0.2f, 0, 0.2f));
    RunFor(1.5);
    EXPECT_FALSE(second->gameObject()->activeInHierarchy())
        << "the scan started again after the meal";
    EXPECT_EQ(player->data->eatFoods.size(), 2u);
}

TEST_F(FrogEatingTest, SpecialFoodScoresButIsNotRecordedAndMakesNoEatSound) {
    MainCharactor* player = Spawn("Frog_Player", Walkable());
    auto* special = ItemSpawn::Emit<SpecialFood>(ItemID::Bomb_Ngao);
    ASSERT_NE(special, nullptr);
    // The item's own routines are stopped first, so that they cannot change the availability flag
    // set on the next line.
    special->StopAllCoroutines();
    special->isAvailable = true;
    special->transform().setPosition(player->transform().position() + engine::Vec3(0, 0, 0.3f));
    player->ChangeState(CharactorState::Start);
    auto* collect = player->GetModule<CharactorCollect>();
    // This check falls in the middle of the meal, while the module's eating speed is raised to
    // twice the frog's own for a special item.
    RunFor(0.25);
    EXPECT_FLOAT_EQ(collect->eatSpeed, player->data->eatSpeed.Value() * 2);
    RunFor(1.0);
    EXPECT_EQ(player->data->point.Value(), special->point);
    EXPECT_TRUE(player->data->eatFoods.empty());
    EXPECT_EQ(Sounds("Eat"), 0);
}

TEST_F(FrogEatingTest, AnItemAtTheMouthIsEatenOnTheSameFrame) {
    MainCharactor* frog = Spawn("Frog_Enemy", Walkable());
    auto* collect = frog->GetModule<CharactorCollect>();
    FoodItem* food =
        Food(ItemID::ConBo, collect->transform().position() + engine::Vec3(0.1f, 0, 0));
    // The item is handed over through the Collect state, which skips the scan. It already lies 0.1
    // from the mouth, so a single frame must finish the meal.
    frog->ChangeState(CharactorState::Collect, CharactorState::None, nullptr,
                      std::make_shared<CollectTransferData>(food));
    Frames(1);
    EXPECT_EQ(collect->GetState(), CharactorState::Collect_Done);
    EXPECT_EQ(frog->data->point.Value(), food->point);
}

TEST_F(FrogEatingTest, AnEatenInsectStopsRoamingAndRoamsAgainWhenTheMapBringsItBack) {
    MainCharactor* frog = Spawn("Frog_Enemy", Walkable());
    FoodItem* bug = Food(ItemID::ConBo, frog->transform().position() + engine::Vec3(0, 0, 0.6f));
    auto* roam = bug->gameObject()->GetComponent<AutoMove>();
    auto* legs = bug->gameObject()->GetComponent<engine::NavMeshAgentComponent>();
    ASSERT_NE(roam, nullptr);
    frog->ChangeState(CharactorState::Collect, CharactorState::None, nullptr,
                      std::make_shared<CollectTransferData>(bug));
    // Roaming stops as soon as the item is being collected, not when it is eaten; otherwise the
    // insect's own movement would work against the pull to the mouth.
    EXPECT_FALSE(roam->isActiveAndEnabled());
    EXPECT_FALSE(legs->isActiveAndEnabled());
    RunFor(1.0);
    ASSERT_FALSE(bug->gameObject()->activeInHierarchy()) << "eaten";
    FoodItem* again = Food(ItemID::ConBo, Walkable(2, 2));
    // The same object must come back, because roam and legs still point to the components of the
    // first insect.
    ASSERT_EQ(again, bug) << "the pool hands the same insect out";
    EXPECT_TRUE(roam->isActiveAndEnabled());
    EXPECT_TRUE(legs->isActiveAndEnabled());
}

TEST_F(FrogEatingTest, TwoFrogsNeverTargetTheSameItem) {
    MainCharactor* a = Spawn("Frog_Enemy", Walkable());
    MainCharactor* b = Spawn("Frog_Enemy", Walkable(0.1f, 0.0f));
    FoodItem* food = Food(ItemID::ConBo, a->transform().position() + engine::Vec3(0.05f, 0, 0.2f));
    a->ChangeState(CharactorState::Start);
    b->ChangeState(CharactorState::Start);
    RunFor(1.5);
    // One eater alone would not rule out a double payment, so the sum of both scores must also
    // equal the worth of a single food.
    const int eaters = (a->data->point.Value() > 0 ? 1 : 0) + (b->data->point.Value() > 0 ? 1 : 0);
    EXPECT_EQ(eaters, 1);
    EXPECT_EQ(a->data->point.Value() + b->data->point.Value(), food->point);
}

TEST_F(FrogEatingTest, AFrogThatDiesMidMealPutsTheItemBack) {
    MainCharactor* frog = Spawn("Frog_Enemy", Walkable());
    FoodItem* food = Food(ItemID::ConBo, frog->transform().position() + engine::Vec3(0, 0, 0.4f));
    // The scan is skipped here, so its claim on the item is made by hand. Without it the flag
    // would be true from the start and the last check would show nothing.
    food->isAvailable = false;  // as the scan leaves it
    frog->ChangeState(CharactorState::Collect, CharactorState::None, nullptr,
                      std::make_shared<CollectTransferData>(food));
    // No frame runs between Collect and Die, so the food has not yet reached the mouth and must be
    // released where it is.
    frog->ChangeState(CharactorState::Die);
    EXPECT_TRUE(food->isAvailable);
    EXPECT_TRUE(food->gameObject()->activeInHierarchy());
}

}  // namespace
}  // namespace game::testing
