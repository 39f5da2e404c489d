/*
 * These tests cover how a frog dies, who is credited for it and how weapons are carried and swung.
 * A death enters either through a direct OnDie call or through a blade contact, which also
 * requires that protection is over. The collider passed along identifies the killer, whose points
 * and kill counters are raised, while the victim enters Die and spills food. About a second later
 * the body leaves the match: bots go back to the pool and may be handed out again, bosses are
 * destroyed. Test links stand in for the match clock, the boss spawner and the never-die switch.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Pool.h"
#include "engine/navigation/NavMeshAgentComponent.h"
#include "engine/physics/Collider.h"
#include "game/characters/CharactorCollider.h"
#include "game/characters/CharactorDie.h"
#include "game/characters/CharactorWeapon.h"
#include "game/match/WeaponItem.h"
#include "game/match/WeaponTrail.h"
#include "tests/characters/FrogMatchFixture.h"

namespace game::testing {
namespace {

class FrogCombatTest : public FrogMatchFixture {
  protected:
    void SetUp() override {
        FrogMatchFixture::SetUp();
        // Bot deaths and the player's death are announced on two different events, so each counter
        // needs its own subscription.
        GameEvent::OnAllCharactorMessage.Add(this, [this](CharactorMessageID m) {
            if (m == CharactorMessageID::EnemyDie) ++enemyDeaths;
        });
        GameEvent::OnGameManagerMessage.Add(this, [this](CharactorMessageID m) {
            if (m == CharactorMessageID::PlayerDie) ++playerDeaths;
        });
    }
    // Returns the first collider of the held weapon, or null when the frog has no weapon or the
    // weapon has no collider. Passed to OnDie it names the killer; a null there is a death that
    // credits nobody.
    static engine::Collider* Blade(MainCharactor* frog) {
        WeaponItem* w = frog->GetModule<CharactorWeapon>()->Weapon();
        return w != nullptr && !w->cols().empty() ? w->cols().front() : nullptr;
    }
    static CharactorDie* Death(MainCharactor* frog) { return frog->GetModule<CharactorDie>(); }
    int enemyDeaths = 0;
    int playerDeaths = 0;
};

// The payment depends on the victim's points in bands, and 199/200 and 499/500 test the edges. A
// victim with 0 points pays nothing but still counts as a kill. A boss pays 200 even with 0
// points.
TEST_F(FrogCombatTest, KillPointsFollowTheVictimsPointAndEveryKillCounts) {
    struct Case {
        int victimPoint;
        bool boss;
        int points;
    } cases[] = {{0, false, 0},     {199, false, 50},  {200, false, 100},
                 {499, false, 100}, {500, false, 150}, {0, true, 200}};
    for (const Case& c : cases) {
        MainCharactor* killer = Spawn("Frog_Enemy", Walkable());
        MainCharactor* victim = Spawn(c.boss ? "Frog_Boss" : "Frog_Enemy", Walkable(1, 0),
                                      ItemID::Frog_Blue, ItemID::Iron_Sword, c.boss);
        victim->data->point.SetValue(c.victimPoint);
        const int before = killer->data->point.Value();
        Death(victim)->OnDie(Blade(killer));
        EXPECT_EQ(killer->data->point.Value() - before, c.points)
            << c.victimPoint << (c.boss ? " boss" : "");
        // A boss kill raises both counters, so the general counter is expected to be 1 in each
        // case.
        EXPECT_EQ(killer->data->killedFrog.Value(), 1);
        EXPECT_EQ(killer->data->killedBoss.Value(), c.boss ? 1 : 0);
        EXPECT_EQ(victim->GetState(), CharactorState::Die);
    }
}

// The spill is half of the eaten food rounded down, but at least one item once something was
// eaten: 7 gives 3, 2 gives 1 and 1 gives 1. With nothing eaten the minimum does not apply and the
// count stays 0.
TEST_F(FrogCombatTest, ADyingFrogSpillsHalfOfWhatItAte) {
    EXPECT_EQ(CharactorDie::SpillCount(0), 0);
    struct Case {
        int eaten, spilled;
    } cases[] = {{0, 0}, {1, 1}, {2, 1}, {7, 3}};
    for (const Case& c : cases) {
        // The list collects spills from all deaths, so it is emptied before each case to count one
        // victim only.
        spilled.clear();
        MainCharactor* victim = Spawn("Frog_Enemy", Walkable());
        victim->data->eatFoods.assign(static_cast<std::size_t>(c.eaten), ItemID::ConBo);
        Death(victim)->OnDie(nullptr);
        EXPECT_EQ(static_cast<int>(spilled.size()), c.spilled) << c.eaten << " eaten";
    }
}

// Here the kill comes from the running simulation and not from a direct OnDie call. The same
// contact is made twice, once under protection and once after it.
TEST_F(FrogCombatTest, ABladeTouchingTheBodyKillsOnceProtectionIsOver) {
    MainCharactor* killer = Spawn("Frog_Enemy", Walkable());
    MainCharactor* victim = Spawn("Frog_Enemy", Walkable(3, 0));
    killer->ChangeState(CharactorState::Start);
    victim->ChangeState(CharactorState::Start);
    EXPECT_FALSE(Death(victim)->canDie());
    // The victim is carried by hand here: its agent would step it out of the killer's way,
    // and, this close, its own blade would reach the killer.
    victim->GetComponent<engine::NavMeshAgentComponent>()->setEnabled(false);
    victim->GetModule<CharactorWeapon>()->DetachWeapon();
    // Bring the victim's body onto the killer's blade while it is still protected.
    victim->transform().setPosition(Blade(killer)->transform().position() -
                                    engine::Vec3(0, 0.45f, 0));
    RunFor(0.5);
    EXPECT_NE(victim->GetState(), CharactorState::Die) << "protected for startProtect seconds";
    // The victim is taken off the blade while its protection runs out, so the second placement
    // makes a fresh contact and does not continue the old one.
    victim->transform().setPosition(Walkable(3, 0));
    // Half a second has already passed, so waiting the full startProtect again ends clearly after
    // the protection.
    RunFor(victim->data->startProtect.Value());
    ASSERT_TRUE(Death(victim)->canDie());
    victim->transform().setPosition(Blade(killer)->transform().position() -
                                    engine::Vec3(0, 0.45f, 0));
    RunFor(0.2);
    EXPECT_EQ(victim->GetState(), CharactorState::Die);
    EXPECT_EQ(killer->data->killedFrog.Value(), 1);
    EXPECT_NE(killer->GetState(), CharactorState::Die) << "its own blade never kills the holder";
}

// The contact hook is called by hand with the same blade twice. The first time the blade is about
// 3 units away from the body, the second time it is on it, so the hook itself must check where the
// blade is and not trust the call.
TEST_F(FrogCombatTest, OnlyABladeOnTheBodyCountsNotOneOnTheWeaponItCarries) {
    // The frog's weapon rides on its body, so a blade crossing that weapon reaches the
    // body's contact hook as well; it must not kill.
    MainCharactor* frog = Spawn("Frog_Enemy", Walkable());
    MainCharactor* other = Spawn("Frog_Enemy", Walkable(3, 0));
    auto* contact = frog->GetModule<CharactorCollider>();
    Death(frog)->setCanDie(true);
    other->GetModule<CharactorWeapon>()->ActiveWeapon();
    // The physics side has to learn the new positions before the hook is called, because no frame
    // runs here that would update them.
    engine::Physics::SyncTransforms();
    contact->OnTriggerEnter(*Blade(other));
    EXPECT_NE(frog->GetState(), CharactorState::Die);
    // This moves the holder so that its blade, not its root, ends 0.45 above the frog's origin. If
    // the blade sits at (1, 1, 0) from its holder, the holder goes to the frog's position plus
    // (-1, -0.55, 0).
    other->transform().setPosition(
        frog->transform().position() +
        (other->transform().position() - Blade(other)->transform().position()) +
        engine::Vec3(0, 0.45f, 0));
    engine::Physics::SyncTransforms();
    contact->OnTriggerEnter(*Blade(other));
    EXPECT_EQ(frog->GetState(), CharactorState::Die);
}

// A respawned bot keeps its points and the size that goes with them, but gets a weapon again and
// no start protection. The identity check matters: on another object the kept values would prove
// nothing.
TEST_F(FrogCombatTest, ABotGoesBackToThePoolAndComesBackWithItsPoint) {
    MainCharactor* bot = Spawn("Frog_Enemy", Walkable());
    bot->data->point.SetValue(350);
    // The size is read after the points are set, since the points determine the scale.
    const float size = bot->data->scale.Value();
    Death(bot)->OnDie(nullptr);
    RunFor(0.9);
    EXPECT_TRUE(bot->gameObject()->activeSelf());
    RunFor(0.2);
    EXPECT_FALSE(bot->gameObject()->activeSelf()) << "back in the pool one second after death";
    EXPECT_EQ(enemyDeaths, 1);

    MainCharactor* again = Spawn("Frog_Enemy", Walkable());
    EXPECT_EQ(again, bot) << "the pool hands the dead frog out again";
    EXPECT_TRUE(again->isReSpawn);
    EXPECT_EQ(again->data->point.Value(), 350);
    EXPECT_FLOAT_EQ(again->data->scale.Value(), size);
    EXPECT_NE(again->GetModule<CharactorWeapon>()->Weapon(), nullptr);
    again->ChangeState(CharactorState::Start);
    EXPECT_TRUE(Death(again)->canDie()) << "a respawned bot can die at once";
}

TEST_F(FrogCombatTest, ABossOnADeadBotsObjectIsANewFrogNotItsRespawn) {
    MainCharactor* bot = Spawn("Frog_Enemy", Walkable());
    // Three kills serve as a marker: if the boss were treated as a respawn, it would carry them
    // over.
    bot->data->killedFrog.SetValue(3);
    Death(bot)->OnDie(nullptr);
    RunFor(1.1);
    ASSERT_FALSE(bot->gameObject()->activeSelf());

    // The boss is requested with the bot's prefab name on purpose, so that the pool hands out the
    // dead bot's object. The boss flag must then win over the reuse and reset the record.
    MainCharactor* boss =
        Spawn("Frog_Enemy", Walkable(), ItemID::Frog_Blue, ItemID::Iron_Sword, true);
    ASSERT_EQ(boss, bot) << "the pool hands the dead bot's object to the boss";
    EXPECT_FALSE(boss->isReSpawn);
    EXPECT_EQ(boss->playerInfo->name, "BOSS");
    EXPECT_EQ(boss->data->killedFrog.Value(), 0) << "the dead bot's kills stay with the bot";
    boss->ChangeState(CharactorState::Start);
    EXPECT_FALSE(Death(boss)->canDie()) << "the boss gets its protection like any new frog";
}

// The return is drawn at random and depends on the time left: never with 45 s left, and roughly
// three times in ten with 39 s. The band of 260 to 360 in 1000 draws leaves room for chance.
TEST_F(FrogCombatTest, ADeadBossIsDestroyedAndMayReturnOnlyLateInTheMatch) {
    struct Case {
        float timeLeft;
        int lo, hi;  // returns out of 1000 deaths
    } cases[] = {{45.0f, 0, 0}, {39.0f, 260, 360}};
    for (const Case& c : cases) {
        CharactorMatchLinks::playingTime = [&c] { return c.timeLeft; };
        int returns = 0;
        for (int i = 0; i < 1000; ++i) returns += CharactorDie::BossReturns() ? 1 : 0;
        EXPECT_GE(returns, c.lo) << c.timeLeft << " s left";
        EXPECT_LE(returns, c.hi) << c.timeLeft << " s left";
    }

    std::vector<float> delays;
    CharactorMatchLinks::spawnBossDelay = [&delays](float d) { delays.push_back(d); };
    CharactorMatchLinks::playingTime = [] { return 10.0f; };
    MainCharactor* boss =
        Spawn("Frog_Boss", Walkable(), ItemID::Frog_Blue, ItemID::Iron_Sword, true);
    // A raw pointer cannot tell whether its object still exists. The weak handle becomes empty on
    // destruction, which separates a destroyed boss from a pooled one.
    engine::Weak<MainCharactor> alive(boss);
    Death(boss)->OnDie(nullptr);
    RunFor(1.05);
    EXPECT_FALSE(alive.Get()) << "the boss is destroyed, not pooled";
    // A return is a matter of chance, so the list may be empty. Only when one was requested must
    // its delay be 15 s.
    for (float d : delays) EXPECT_FLOAT_EQ(d, 15.0f);
}

TEST_F(FrogCombatTest, ThePlayersDeathIsAnnouncedToTheMatchManager) {
    MainCharactor* player = Spawn("Frog_Player", Walkable());
    Death(player)->OnDie(nullptr);
    // The message belongs to the end of the dying second, so the clock is run just past it before
    // the counter and the inactive object are checked.
    RunFor(1.1);
    EXPECT_EQ(playerDeaths, 1);
    EXPECT_FALSE(player->gameObject()->activeSelf());
}

TEST_F(FrogCombatTest, NeverDieKeepsThePlayerAliveButNotTheBots) {
    CharactorMatchLinks::neverDie = [] { return true; };
    MainCharactor* killer = Spawn("Frog_Enemy", Walkable());
    MainCharactor* player = Spawn("Frog_Player", Walkable(2, 0));
    MainCharactor* bot = Spawn("Frog_Enemy", Walkable(-2, 0));
    // Both frogs take the same hit through the Collider state, the way a blade contact arrives,
    // with protection lifted. The switch is then the only thing that can make their fates differ.
    for (MainCharactor* f : {player, bot}) {
        Death(f)->setCanDie(true);
        f->ChangeState(CharactorState::Collider, CharactorState::None, nullptr,
                       std::make_shared<CollierTransferData>(Blade(killer)));
    }
    EXPECT_NE(player->GetState(), CharactorState::Die);
    EXPECT_EQ(bot->GetState(), CharactorState::Die);
}

TEST_F(FrogCombatTest, InThePlayersFirstMatchBotsNeedNoProtection) {
    // The play count is set before the spawns, because protection is read straight after them,
    // without a Start state in between.
    User::Instance().SetItem(ItemID::PlayCount, 0);
    MainCharactor* bot = Spawn("Frog_Enemy", Walkable());
    MainCharactor* player = Spawn("Frog_Player", Walkable(2, 0));
    EXPECT_TRUE(Death(bot)->canDie());
    EXPECT_FALSE(Death(player)->canDie());
}

TEST_F(FrogCombatTest, ABombCatchingADyingFrogDoesNotKillItAgain) {
    MainCharactor* killer = Spawn("Frog_Enemy", Walkable());
    MainCharactor* bomber = Spawn("Frog_Enemy", Walkable(-2, 0));
    MainCharactor* victim = Spawn("Frog_Enemy", Walkable(2, 0));
    // 250 points and four eaten foods make a repeated death measurable: it would pay the bomber
    // 100 and spill again. The one accepted death pays the killer 100 and spills half of four,
    // which is 2.
    victim->data->point.SetValue(250);
    victim->data->eatFoods.assign(4, ItemID::ConBo);
    Death(victim)->OnDie(Blade(killer));
    RunFor(0.5);
    Death(victim)->OnDie(Blade(bomber));  // the bomb, inside the dying second
    EXPECT_EQ(killer->data->point.Value(), 100);
    EXPECT_EQ(bomber->data->point.Value(), 0);
    EXPECT_EQ(bomber->data->killedFrog.Value(), 0);
    EXPECT_EQ(spilled.size(), 2u) << "one spill";
    RunFor(2.0);
    EXPECT_EQ(enemyDeaths, 1) << "one dying routine";
}

// Win is a final state: even a direct OnDie with a valid blade must neither credit the killer nor
// replace the state.
TEST_F(FrogCombatTest, AFrogThatFinishedTheMatchCannotBeKilled) {
    MainCharactor* killer = Spawn("Frog_Enemy", Walkable());
    MainCharactor* victim = Spawn("Frog_Enemy", Walkable(2, 0));
    victim->ChangeState(CharactorState::Win);
    Death(victim)->OnDie(Blade(killer));
    EXPECT_EQ(killer->data->killedFrog.Value(), 0);
    EXPECT_EQ(victim->GetState(), CharactorState::Win);
}

TEST_F(FrogCombatTest, TheWeaponSwingsBetweenItsPosesWithTrailsOnTheUpswing) {
    MainCharactor* frog = Spawn("Frog_Enemy", Walkable());
    auto* module = frog->GetModule<CharactorWeapon>();
    WeaponItem* w = module->Weapon();
    ASSERT_NE(w, nullptr);
    ASSERT_FALSE(w->trails().empty());
    // The angle between two rotations is 2 * acos(|dot|); a dot of about 0.7071 gives 90 degrees.
    // The absolute value is needed because q and -q are the same rotation, and the cap at 1 keeps
    // a rounding error from turning acos into NaN.
    auto degreesTo = [&](const engine::Quat& q) {
        const float d = std::min(std::abs(glm::dot(w->transform().localRotation(), q)), 1.0f);
        return glm::degrees(2.0f * std::acos(d));
    };
    float nearestUp = 360.0f, nearestDown = 360.0f;
    bool trailSeenOn = false, trailSeenOff = false;
    // The weapon is sampled after each of 180 frames, keeping the closest approach to both poses.
    // A frame may land just beside a turning point, hence the tolerance of 1.5 degrees below.
    for (int i = 0; i < 180; ++i) {
        Frames(1);
        nearestUp = std::min(nearestUp, degreesTo(module->rotateUp));
        nearestDown = std::min(nearestDown, degreesTo(module->rotateDown));
        (w->trails().front()->emitting ? trailSeenOn : trailSeenOff) = true;
    }
    EXPECT_LT(nearestUp, 1.5f);
    EXPECT_LT(nearestDown, 1.5f);
    EXPECT_TRUE(trailSeenOn);
    EXPECT_TRUE(trailSeenOff);
}

TEST_F(FrogCombatTest, EatingAWeaponReplacesTheHeldOneAndArmsIt) {
    MainCharactor* frog = Spawn("Frog_Enemy", Walkable());
    auto* module = frog->GetModule<CharactorWeapon>();
    WeaponItem* old = module->Weapon();
    ASSERT_NE(old, nullptr);
    EXPECT_FALSE(Blade(frog)->enabled()) << "harmless until play starts";
    // The pickup goes in through Collect_Done, the state that ends a meal, so the swap follows the
    // same route as eating. The very same item must end up in the hand, already armed, since its
    // holder is in play.
    auto* pickup = ItemSpawn::Emit<WeaponItem>(ItemID::Devil_Sword);
    ASSERT_NE(pickup, nullptr);
    frog->ChangeState(CharactorState::Collect_Done, CharactorState::None, nullptr,
                      std::make_shared<CollectTransferData>(pickup));
    EXPECT_EQ(module->Weapon(), pickup);
    EXPECT_TRUE(Blade(frog)->enabled());
    EXPECT_EQ(old->charactorWeapon(), nullptr) << "the old weapon was dropped";
}

}  // namespace
}  // namespace game::testing
