/*
 * These tests drive a frog's skill module and read the result from the frog's data record, its
 * state, its messages and the live items. A skill is a plain SkillData value. It is either planted
 * on a frog as its own or its weapon's skill, where a meal, kill, combo or passive start sets it
 * off, or handed straight to ApplySkill. Baselines are read after the spawn and before the
 * trigger, because the expected values are differences. Some effects land at once and others need
 * RunFor to move the clock, so delayed ones are checked shortly before and shortly after their due
 * time.
 */
#include <gtest/gtest.h>

#include "game/bots/ChoangTask.h"
#include "game/bots/EnemyController.h"

#include <memory>

#include "characters/SkinFixture.h"
#include "game/characters/CharactorAnimation.h"
#include "game/characters/CharactorDie.h"
#include "game/characters/CharactorMatchLinks.h"
#include "game/characters/CharactorSkill.h"
#include "game/characters/CharactorSkin.h"
#include "game/characters/IChoangTarget.h"
#include "game/match/BulletItem.h"
#include "game/match/SpecialFood.h"

namespace game::testing {
namespace {

using Cond = SkillCondition;
using Stat = SkillModifyStat;
using Type = SkillModifyType;

// A duration left at 0 makes a size change last for good, while a positive one is undone after
// that many seconds. Tests that call ApplySkill directly pass Cond::None, since no event has to
// match.
SkillData Skill(Cond c, int require, Stat s, Type t, float amount, float duration = 0.0f) {
    SkillData d;
    d.condition = c;
    d.require = require;
    d.modifyStat = s;
    d.modifyType = t;
    d.modifyAmount = amount;
    d.duration = duration;
    return d;
}

// The helpers raise the same signals that play does, a state change for a meal and a counter
// change for a kill, so the skill module reacts through its normal listeners and not through a
// direct call.
class CharactorSkillTest : public SkinFixture {
  protected:
    // A bot whose own skill is `own` and whose weapon has none (the weapon is drawn at
    // random; its skill would blur what a test measures).
    MainCharactor* SpawnWithSkill(const SkillData& own, const engine::Vec3& pos) {
        MainCharactor* root = SpawnFrog("Frog_Enemy", pos);
        // The skills are swapped only after the spawn, when a passive skill of the spawned frog
        // has already been added to its stats. Tests therefore compare with a value read after
        // this helper returns, not with the catalogue.
        Skills(root)->frogSkillData = own;
        Skills(root)->weapoonSkillData = SkillData{};
        return root;
    }
    static CharactorSkill* Skills(MainCharactor* frog) { return frog->GetModule<CharactorSkill>(); }
    // As the collecting module ends a meal: the food goes back to the pool first.
    static void Meal(MainCharactor* frog, Item* food) {
        // The item is pooled and not deleted, which is why tests may still read food->point
        // through the same pointer after the meal.
        food->Kill();
        frog->ChangeState(CharactorState::Collect_Done, CharactorState::None, nullptr,
                          std::make_shared<CollectTransferData>(food));
    }
    static void Kill(MainCharactor* frog) {
        // The rise of the counter is the whole kill signal for the skills, so no victim has to
        // exist. Going through SetValue matters, because that is what tells the listeners.
        frog->data->killedFrog.SetValue(frog->data->killedFrog.Value() + 1);
    }
};

// A Mul amount counts only its part above 1 as the bonus. For points, 1.5 on a food worth 10 gives
// 0.5 * 10 = 5; on a food worth 1 the 0.5 becomes 1, and even a factor of 1.0 still pays 1. For
// stamina the fraction is lost before multiplying: 1.5 on 6 gives 0 and not 3, while 3.0 gives 2 *
// 6 = 12. Add amounts drop their fraction toward zero, so 3.9 gives 3 and -2.5 gives -2.
TEST_F(CharactorSkillTest, EatingAmountsFollowTheirType) {
    struct Case {
        Stat stat;
        Type type;
        float amount;
        int foodPoint;
        int expected;
    } cases[] = {
        {Stat::Point, Type::Mul, 1.5f, 10, 5},    {Stat::Point, Type::Mul, 1.5f, 1, 1},
        {Stat::Point, Type::Mul, 1.0f, 8, 1},     {Stat::Point, Type::Add, 3.9f, 8, 3},
        {Stat::Stamina, Type::Mul, 1.5f, 6, 0},   {Stat::Stamina, Type::Mul, 3.0f, 6, 12},
        {Stat::Stamina, Type::Add, -2.5f, 6, -2},
    };
    for (const Case& c : cases) {
        const SkillData s = Skill(Cond::Eat_Food, 0, c.stat, c.type, c.amount);
        const int got = c.stat == Stat::Point ? CharactorSkill::EatPoint(s, c.foodPoint)
                                              : CharactorSkill::EatStamina(s, c.foodPoint);
        EXPECT_EQ(got, c.expected)
            << static_cast<int>(c.stat) << " " << c.amount << " " << c.foodPoint;
    }
}

// Fruit and bug rules exclude each other, and a special item satisfies neither of them; only
// Eat_Food accepts it. A kill rule takes part in no meal, whatever was eaten.
TEST_F(CharactorSkillTest, EatingRulesPickTheirFoods) {
    struct Case {
        Cond cond;
        ItemID food;
        bool fires;
    } cases[] = {
        {Cond::Eat_Fruit, ItemID::Tao, true},
        {Cond::Eat_Fruit, ItemID::ConBuom, false},
        {Cond::Eat_Fruit, ItemID::Special_Bullet, false},
        {Cond::Eat_Bug, ItemID::ConBuom, true},
        {Cond::Eat_Bug, ItemID::Tao, false},
        {Cond::Eat_Food, ItemID::Tao, true},
        {Cond::Eat_Food, ItemID::ConBuom, true},
        {Cond::Eat_Food, ItemID::Special_Bullet, true},
        {Cond::Kill_Frog, ItemID::Tao, false},
    };
    for (const Case& c : cases) {
        FoodItem* food = Food(c.food, Walkable(10, 10));
        EXPECT_EQ(
            CharactorSkill::TakesPartInMeal(Skill(c.cond, 0, Stat::Point, Type::Add, 1), *food),
            c.fires)
            << static_cast<int>(c.cond) << " " << static_cast<int>(c.food);
        // The item goes back to the pool before the next case asks for food on the same spot.
        food->Kill();
    }
}

// The meal's own points arrive at once and the skill's bonus follows half a second later. The
// checks at 0.45 s and about 0.55 s sit on both sides of that moment.
TEST_F(CharactorSkillTest, MealPointsArriveHalfASecondAfterTheMeal) {
    MainCharactor* frog =
        SpawnWithSkill(Skill(Cond::Eat_Bug, 0, Stat::Point, Type::Mul, 1.5f), Walkable());
    const int before = frog->data->point.Value();
    FoodItem* bug = Food(ItemID::ConOng, Walkable(1, 0));
    const int worth = bug->point;
    // An even worth could not show the rounding: half of 4 is 2 whether rounded up or down, but
    // half of 5 is 2.5 and must become 3.
    ASSERT_EQ(worth % 2, 1) << "an odd worth shows the half rounded up: pick another bug";
    Meal(frog, bug);
    EXPECT_EQ(frog->data->point.Value(), before + worth);  // the meal itself
    RunFor(0.45);
    EXPECT_EQ(frog->data->point.Value(), before + worth);
    RunFor(0.1);
    // Integer arithmetic gives the same ceiling without floats: a worth of 5 gives (5 + 1) / 2 =
    // 3.
    const int bonus = (worth + 1) / 2;  // ceil(0.5 * worth)
    EXPECT_EQ(frog->data->point.Value(), before + worth + bonus);
    FoodItem* fruit = Food(ItemID::Tao, Walkable(1, 0));  // a fruit: no bonus
    const int fruitWorth = fruit->point;
    Meal(frog, fruit);
    // The wait outlasts the half-second delay, so a missing bonus means that none was granted and
    // not that it is still on its way.
    RunFor(0.6);
    EXPECT_EQ(frog->data->point.Value(), before + worth + bonus + fruitWorth);
}

TEST_F(CharactorSkillTest, StaminaSkillAddsToTheMealsOwnRefill) {
    MainCharactor* frog =
        SpawnWithSkill(Skill(Cond::Eat_Food, 0, Stat::Stamina, Type::Mul, 3.0f), Walkable());
    // An empty start and a maximum of 100 leave room for the full 12, so a full bar cannot hide a
    // missing share.
    frog->data->maxStamina.SetValue(100.0f);
    frog->data->stamina.SetValue(0.0f);
    Meal(frog, Food(ItemID::Chuoi, Walkable(1, 0)));  // worth 4: 4 from eating, 8 from the skill
    // No time is run before this check: unlike bonus points, the stamina share arrives together
    // with the meal.
    EXPECT_FLOAT_EQ(frog->data->stamina.Value(), 12.0f);
}

// The frog's own skill and the weapon's skill count the same kills separately, and each starts
// counting again once it has fired.
TEST_F(CharactorSkillTest, KillSkillsFireEveryRequireKillsEachOnItsOwnCounter) {
    MainCharactor* frog =
        SpawnWithSkill(Skill(Cond::Kill_Frog, 3, Stat::Speed, Type::Add, 1.0f), Walkable());
    CharactorSkill* skills = Skills(frog);
    skills->weapoonSkillData = Skill(Cond::Kill_Frog, 2, Stat::Speed, Type::Add, 10.0f);
    const float s0 = frog->data->moveSpeed.Value();
    // The own skill adds 1 on kills 3, 6 and 9, the weapon skill adds 10 on kills 2, 4, 6 and 8.
    // Kill 6 triggers both, hence the step from 21 to 32, and the total after kill 9 is 3 * 1 + 4
    // * 10 = 43.
    const float expected[] = {0, 10, 11, 21, 21, 32, 32, 42, 43};  // after kills 1..9
    for (int k = 0; k < 9; ++k) {
        Kill(frog);
        EXPECT_FLOAT_EQ(frog->data->moveSpeed.Value() - s0, expected[k]) << "kill " << k + 1;
    }
    // A refill of the counter (a new life's record) is no kill.
    frog->data->killedFrog.SetValue(0);
    EXPECT_FLOAT_EQ(frog->data->moveSpeed.Value() - s0, 43.0f);
    // The leftovers come from the nine kills, 9 mod 3 = 0 and 9 mod 2 = 1. Setting the counter
    // back to 0 neither fires a skill nor clears this progress.
    EXPECT_EQ(skills->killFrog_FrogSkill, 0);
    EXPECT_EQ(skills->killFrog_WeaponSkill, 1);
}

TEST_F(CharactorSkillTest, BossKillSkillCountsBossKillsOnly) {
    MainCharactor* frog =
        SpawnWithSkill(Skill(Cond::Kill_Boss, 1, Stat::Base_Stamina, Type::Add, 10.0f), Walkable());
    const float max0 = frog->data->maxStamina.Value();
    Kill(frog);
    // The ordinary kill comes first: with a requirement of 1, a skill that listened to the wrong
    // counter would already have fired here.
    EXPECT_FLOAT_EQ(frog->data->maxStamina.Value(), max0);
    frog->data->killedBoss.SetValue(1);
    EXPECT_FLOAT_EQ(frog->data->maxStamina.Value(), max0 + 10.0f);
    // Current stamina rises along with its maximum, so the frog ends with a full bar and not with
    // a gap of 10.
    EXPECT_FLOAT_EQ(frog->data->stamina.Value(), max0 + 10.0f);
}

// The requirement is a minimum level and not a count. With a requirement of 2, levels 2, 3 and 4
// each add 1 and level 1 adds nothing, which gives the 3 below.
TEST_F(CharactorSkillTest, ComboSkillFiresFromItsLevelOn) {
    MainCharactor* frog = SpawnWithSkill(
        Skill(Cond::Combo_Kill, 2, Stat::Stamina_Refill, Type::Add, 1.0f), Walkable());
    const float r0 = frog->data->staminaFillPerSecond.Value();
    for (int level = 1; level <= 4; ++level)
        frog->ChangeState(CharactorState::ComboKill, CharactorState::None, nullptr,
                          std::make_shared<ComboKillTransferData>(level));
    EXPECT_FLOAT_EQ(frog->data->staminaFillPerSecond.Value() - r0, 3.0f);
    frog->ChangeState(CharactorState::ComboKill);  // without its record: nothing
    EXPECT_FLOAT_EQ(frog->data->staminaFillPerSecond.Value() - r0, 3.0f);
}

// A passive bonus belongs to the module object and is guarded by updatedPassive. As the pool
// reuses that object, a respawn keeps the raised stat and must not raise it again, or a bot would
// get faster with each life.
TEST_F(CharactorSkillTest, PassiveSkillAppliesOnceForTheModuleObject) {
    // The blue frog's own skill is a passive speed bonus.
    const CharactorData_SO* catalogue = FrogDataManager::Instance().Get(ItemID::Frog_Blue);
    // These two asserts check the catalogue the test relies on. With another kind of skill on this
    // frog, the speed comparison below would mean nothing.
    ASSERT_EQ(catalogue->skillData->condition, Cond::Passive);
    ASSERT_EQ(catalogue->skillData->modifyStat, Stat::Speed);
    MainCharactor* frog = SpawnFrog("Frog_Enemy", Walkable());
    CharactorSkill* skills = Skills(frog);
    ASSERT_TRUE(skills->updatedPassive);
    const float speed = frog->data->moveSpeed.Value();
    skills->updatedPassive = false;  // as on a new module object
    skills->Init();
    // What one pass adds is the current speed minus the catalogue speed. With a base of 5 and a
    // speed of 6 one pass is worth 1, so the second Init must bring the speed to 7.
    const float once = speed - catalogue->moveSpeed.Value();
    EXPECT_FLOAT_EQ(frog->data->moveSpeed.Value() - speed, once);
    frog->GetModule<CharactorDie>()->OnDie(nullptr);
    // The dying frog goes back to the pool after one second, so 1.2 s makes sure that the next
    // spawn can reuse it.
    RunFor(1.2);
    const float beforeRespawn = frog->data->moveSpeed.Value();
    MainCharactor* again = SpawnFrog("Frog_Enemy", Walkable());
    ASSERT_EQ(again, frog);  // the pool hands the same frog back
    EXPECT_TRUE(again->isReSpawn);
    EXPECT_FLOAT_EQ(again->data->moveSpeed.Value(), beforeRespawn);  // kept, not raised again
}

// One size skill changes both scale and jump distance, and both must return to their old values
// together. The checks at 4.9 s and about 5.1 s enclose the 5 s duration.
TEST_F(CharactorSkillTest, TimedSizeDoublesSizeAndJumpAndRestoresThem) {
    MainCharactor* frog = SpawnWithSkill(SkillData{}, Walkable());
    const float scale = frog->data->scale.Value(), jump = frog->data->jumpDistance.Value();
    Skills(frog)->ApplySkill(Skill(Cond::None, 0, Stat::Size, Type::Mul, 2.0f, 5.0f));
    EXPECT_FLOAT_EQ(frog->data->scale.Value(), scale * 2.0f);
    EXPECT_FLOAT_EQ(frog->data->jumpDistance.Value(), jump * 2.0f);
    RunFor(4.9);
    EXPECT_FLOAT_EQ(frog->data->scale.Value(), scale * 2.0f);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(frog->data->scale.Value(), scale);
    EXPECT_FLOAT_EQ(frog->data->jumpDistance.Value(), jump);
    // For good, and a zero factor (which could never be undone) is refused.
    Skills(frog)->ApplySkill(Skill(Cond::None, 0, Stat::Size, Type::Add, 0.5f));
    // The lasting and the timed factor are read separately. The Add of 0.5 leaves mulScale at 1 +
    // 0.5 = 1.5, and the refused timed Mul is looked for in mulScaleTimer, which stays at 1.
    EXPECT_FLOAT_EQ(frog->data->mulScale(), 1.5f);
    Skills(frog)->ApplySkill(Skill(Cond::None, 0, Stat::Size, Type::Mul, 0.0f, 2.0f));
    EXPECT_FLOAT_EQ(frog->data->mulScaleTimer(), 1.0f);
}

// For a shield the amount holds the seconds, so 3.0 protects for three seconds although the
// duration field is left at 0.
TEST_F(CharactorSkillTest, ShieldProtectsForItsAmountOfSeconds) {
    MainCharactor* frog = SpawnWithSkill(SkillData{}, Walkable());
    StateProbe* probe = Probe(frog);
    auto* die = frog->GetModule<CharactorDie>();
    // The frog must be killable beforehand, otherwise the canDie check after the skill would pass
    // without a shield.
    die->setCanDie(true);
    const double t0 = engine::Time::time();
    Skills(frog)->ApplySkill(Skill(Cond::None, 0, Stat::Shiled, Type::Add, 3.0f));
    engine::GameObject* shield = frog->GetModule<CharactorAnimation>()->skin()->objShield();
    ASSERT_NE(shield, nullptr);
    EXPECT_EQ(probe->Count(CharactorState::Shield_Start), 1);
    EXPECT_FALSE(die->canDie());
    EXPECT_TRUE(shield->activeSelf());
    RunFor(3.1);
    // The end is seen on a frame and not at an exact instant, so the time is compared with a
    // tolerance of 0.02 s.
    EXPECT_NEAR(probe->FirstTime(CharactorState::Shield_End) - t0, 3.0, 0.02);
    EXPECT_TRUE(die->canDie());
    EXPECT_FALSE(shield->activeSelf());
}

// Medals ignore a Mul skill and drop the fraction of an Add, so 2.7 pays 2. They also arrive late:
// nothing has changed right after the two calls, and 0.6 s later only the Add has paid.
TEST_F(CharactorSkillTest, MedalsOnlyAdd) {
    MainCharactor* frog = SpawnWithSkill(SkillData{}, Walkable());
    const int m0 = frog->data->bonusMedal.Value();
    Skills(frog)->ApplySkill(Skill(Cond::None, 0, Stat::Medal, Type::Mul, 3.0f));
    Skills(frog)->ApplySkill(Skill(Cond::None, 0, Stat::Medal, Type::Add, 2.7f));
    EXPECT_EQ(frog->data->bonusMedal.Value(), m0);
    RunFor(0.6);
    EXPECT_EQ(frog->data->bonusMedal.Value(), m0 + 2);
}

TEST_F(CharactorSkillTest, KillingBombKillsFrogsWithinFourForTheBomber) {
    MainCharactor* bomber = SpawnWithSkill(SkillData{}, Walkable());
    const engine::Vec3 at = bomber->transform().position();
    // The two victims stand 0.1 inside and 0.1 outside the reach of 4. The skill's amount is 0 in
    // this test, so the reach does not come from it.
    MainCharactor* near = SpawnFrog("Frog_Enemy", at + engine::Vec3(3.9f, 0, 0));
    MainCharactor* far = SpawnFrog("Frog_Enemy", at + engine::Vec3(0, 0, 4.1f));
    // The victim's points must be set before the blast, because they decide what the kill pays:
    // 250 falls in the band that is worth 100.
    near->data->point.SetValue(250);
    const int p0 = bomber->data->point.Value();
    Skills(bomber)->ApplySkill(Skill(Cond::None, 0, Stat::Bomb_No_Tron, Type::Add, 0));
    EXPECT_EQ(Played("Bomb"), 1);
    EXPECT_EQ(
        ILiveContent::GetAll<Item>([](Item* i) { return i->id == ItemID::Fx_Bomb_No_Tron; }).size(),
        1u);
    EXPECT_EQ(near->GetState(), CharactorState::Die);
    EXPECT_NE(far->GetState(), CharactorState::Die);
    // The bomber stands at the centre of its own blast and must be left out of the search.
    EXPECT_NE(bomber->GetState(), CharactorState::Die);
    EXPECT_EQ(bomber->data->killedFrog.Value(), 1);
    EXPECT_EQ(bomber->data->point.Value(), p0 + 100);  // the victim had 250 points
}

TEST_F(CharactorSkillTest, KillingBombSparesThePlayerOnlyUnderTheNeverDieSwitch) {
    for (bool neverDie : {false, true}) {
        SCOPED_TRACE(neverDie ? "never die" : "mortal");
        // The flag is captured by value, so the link keeps the value of this pass after the loop
        // variable has moved on.
        CharactorMatchLinks::neverDie = [neverDie] { return neverDie; };
        MainCharactor* bomber = SpawnWithSkill(SkillData{}, Walkable());
        MainCharactor* player =
            SpawnFrog("Frog_Player", bomber->transform().position() + engine::Vec3(2, 0, 0));
        // Protection is lifted by hand so that only the switch can decide whether the player
        // lives.
        player->GetModule<CharactorDie>()->setCanDie(true);
        Skills(bomber)->ApplySkill(Skill(Cond::None, 0, Stat::Bomb_No_Tron, Type::Add, 0));
        EXPECT_EQ(player->GetState() == CharactorState::Die, !neverDie);
        // The mortal pass runs first. This wait lets the player's dying second finish before the
        // switch changes for the next pass.
        RunFor(3.0);
    }
    // The link is static and does not end with the test body, so it is cleared here.
    CharactorMatchLinks::neverDie = nullptr;
}

TEST_F(CharactorSkillTest, KillingBombWithNobodyNearOnlyBangs) {
    MainCharactor* bomber = SpawnWithSkill(SkillData{}, Walkable());
    MainCharactor* far =
        SpawnFrog("Frog_Enemy", bomber->transform().position() + engine::Vec3(5, 0, 0));
    Skills(bomber)->ApplySkill(Skill(Cond::None, 0, Stat::Bomb_No_Tron, Type::Add, 0));
    EXPECT_EQ(Played("Bomb"), 1);
    EXPECT_NE(far->GetState(), CharactorState::Die);
    EXPECT_EQ(bomber->data->killedFrog.Value(), 0);
}

// A frog stays in the Die state for a second before it leaves the match. A bomb in that time must
// not credit a kill, pay points, spill food or start a second dying routine.
TEST_F(CharactorSkillTest, KillingBombLeavesAFrogInItsDyingSecondAlone) {
    int enemyDeaths = 0;
    GameEvent::OnAllCharactorMessage.Add(this, [&](CharactorMessageID m) {
        if (m == CharactorMessageID::EnemyDie) ++enemyDeaths;
    });
    MainCharactor* bomber = SpawnWithSkill(SkillData{}, Walkable());
    MainCharactor* dying =
        SpawnFrog("Frog_Enemy", bomber->transform().position() + engine::Vec3(2, 0, 0));
    // High points and a filled stomach make a second death visible: it would pay the bomber and
    // spill more food.
    dying->data->point.SetValue(600);
    dying->data->eatFoods = {ItemID::Tao, ItemID::ConBo};
    dying->GetModule<CharactorDie>()->OnDie(nullptr);  // hit a moment ago: spills one food
    ASSERT_EQ(dying->GetState(), CharactorState::Die);
    ASSERT_EQ(spilled.size(), 1u);
    RunFor(0.3);
    const int p0 = bomber->data->point.Value();
    Skills(bomber)->ApplySkill(Skill(Cond::None, 0, Stat::Bomb_No_Tron, Type::Add, 0));
    EXPECT_EQ(bomber->data->killedFrog.Value(), 0);
    EXPECT_EQ(bomber->data->point.Value(), p0);
    EXPECT_EQ(spilled.size(), 1u);
    // Two seconds outlast both the first dying routine and one that the bomb might have started,
    // so a doubled message would have arrived by now.
    RunFor(2.0);
    EXPECT_EQ(enemyDeaths, 1);
    EXPECT_FALSE(Listed(dying));
}

TEST_F(CharactorSkillTest, EatenSpecialFoodAppliesItsOwnSkill) {
    // The fruit skill acts as a detector here. If the special item counted as fruit, 50 extra
    // points would show up in the last check.
    MainCharactor* eater =
        SpawnWithSkill(Skill(Cond::Eat_Fruit, 0, Stat::Point, Type::Add, 50), Walkable());
    MainCharactor* near =
        SpawnFrog("Frog_Enemy", eater->transform().position() + engine::Vec3(2, 0, 0));
    auto* bomb = dynamic_cast<SpecialFood*>(Food(ItemID::Bomb_No_Tron, Walkable(1, 0)));
    ASSERT_NE(bomb, nullptr);
    const int p0 = eater->data->point.Value();
    Meal(eater, bomb);
    EXPECT_EQ(near->GetState(), CharactorState::Die);
    // The points are compared only after the half-second bonus delay, when a wrongly granted bonus
    // would have landed.
    RunFor(0.6);
    EXPECT_EQ(eater->data->point.Value(), p0 + bomb->point);  // no fruit bonus for a special food
}

// The same stun takes two paths. A frog with an EnemyController gets a ChoangTask as its current
// trigger task, while the player, who has no such controller, enters the state directly.
TEST_F(CharactorSkillTest, StunningBombStunsThePlayerAndHandsBotsToTheirBrain) {
    MainCharactor* bomber = SpawnWithSkill(SkillData{}, Walkable());
    const engine::Vec3 at = bomber->transform().position();
    MainCharactor* player = SpawnFrog("Frog_Player", at + engine::Vec3(1, 0, 0));
    // A bot hands the stun to its brain as a trigger task; the player takes the state itself.
    MainCharactor* bot = SpawnFrog("Frog_Enemy", at + engine::Vec3(-1, 0, 0));
    auto* brain = bot->GetModule<EnemyController>();
    ASSERT_NE(brain, nullptr);
    // The probe is attached before the bomb goes off, since it can count only the states entered
    // from then on.
    StateProbe* playerProbe = Probe(player);
    Skills(bomber)->ApplySkill(Skill(Cond::None, 0, Stat::Bomb_Ngao, Type::Add, 0));
    EXPECT_EQ(Played("Bomb"), 1);
    auto* stun = dynamic_cast<ChoangTask*>(brain->curTriggerTask.get());
    ASSERT_NE(stun, nullptr);
    EXPECT_EQ(stun->data.state, CharactorState::E_Choang);
    EXPECT_FLOAT_EQ(stun->duration, CharactorSkill::BombChoangTime);
    EXPECT_EQ(playerProbe->Count(CharactorState::E_Choang), 1);  // no brain: the state itself
    CharactorSkill* stunned = Skills(player);
    ASSERT_NE(stunned->fxChoang(), nullptr);
    // The stun effect hangs under the skin's crown point, so it follows the frog's head while the
    // stun lasts.
    EXPECT_EQ(stunned->fxChoang()->transform().parent(),
              &player->GetModule<CharactorAnimation>()->skin()->crownTf());
    // The checks at 4.9 s and about 5.1 s enclose the five seconds of the stun. When it ends, the
    // module must also let go of its effect.
    RunFor(4.9);
    EXPECT_EQ(playerProbe->Count(CharactorState::E_Choang_End), 0);
    RunFor(0.2);
    EXPECT_EQ(playerProbe->Count(CharactorState::E_Choang_End), 1);
    EXPECT_EQ(stunned->fxChoang(), nullptr);
}

TEST_F(CharactorSkillTest, BulletVolleyFiresFiveTwoSecondsApartFromTheWeaponPoint) {
    MainCharactor* frog = SpawnWithSkill(SkillData{}, Walkable());
    Skills(frog)->ApplySkill(Skill(Cond::None, 0, Stat::Special_Bullet, Type::Add, 0));
    auto bullets = [] { return ILiveContent::GetAll<BulletItem>(); };
    // The first bullet leaves inside the ApplySkill call, with no frame run in between.
    ASSERT_EQ(bullets().size(), 1u);
    BulletItem* first = bullets().front();
    EXPECT_EQ(first->root(), frog);
    EXPECT_FLOAT_EQ(first->transform().position().y, 0.0f);
    // For unit vectors a dot product of 1 means the same direction, so the bullet flies where the
    // frog faces.
    EXPECT_NEAR(glm::dot(first->transform().forward(), frog->transform().forward()), 1.0f, 1e-4f);
    // Each bullet lives 2.5 s, so one flies alone until the next joins it 2 s later.
    const double t0 = engine::Time::time();
    for (int k = 1; k <= 4; ++k) {
        // Each wait is measured from t0 and not from the previous step, so frame overshoot does
        // not add up over the volley. For k = 2 it runs to 3.95 s, when the first bullet has
        // expired at 2.5 s and the second flies alone, and then to about 4.05 s, when the third
        // has joined.
        RunFor(t0 + 2.0 * k - 0.05 - engine::Time::time());
        EXPECT_EQ(bullets().size(), 1u) << "before bullet " << k + 1;
        RunFor(0.1);
        EXPECT_EQ(bullets().size(), 2u) << "after bullet " << k + 1;
        for (BulletItem* b : bullets()) EXPECT_EQ(b->root(), frog);
    }
    // The fifth bullet starts at 8 s and expires at 10.5 s. A sixth one, due at 10 s, would still
    // be flying at 10.6 s and make the list non-empty.
    RunFor(t0 + 8.0 + 2.6 - engine::Time::time());
    EXPECT_TRUE(bullets().empty());  // five in all
}

}  // namespace
}  // namespace game::testing
