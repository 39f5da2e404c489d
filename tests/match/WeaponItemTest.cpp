/*
 * Follows a weapon from the hand to the ground and back. Attach parents it to a holder with its
 * colliders off, Active arms it, and Detach starts a drop jump whose end depends on the holder: a
 * normal frog's weapon is killed, a boss's becomes a pickup on a glow. The holder is a small
 * stand-alone component, so no real character is needed.
 */
#include "game/match/WeaponItem.h"

#include <gtest/gtest.h>

#include "MatchContentFixture.h"
#include "engine/core/ComponentType.h"
#include "engine/platform/Audio.h"
#include "game/match/ItemSpawn.h"
#include "game/match/WeaponDropFx.h"

namespace game::testing {

// Answers the questions a weapon asks of its holder from plain fields, so a test can choose the
// boss case and the jump distance directly.
struct TestHolder : engine::Component, IWeaponHolder {
    bool boss = false;
    float jumpDistance = 1.5f;
    engine::Component& HolderComponent() override { return *this; }
    bool HolderIsBoss() const override { return boss; }
    float HolderJumpDistance() const override { return jumpDistance; }
};

class WeaponItemTest : public MatchContentFixture {
  protected:
    TestHolder* MakeHolder(bool boss, engine::Vec3 at) {
        auto* frog = engine::GameObject::Create("Frog");
        frog->transform().setPosition(at);
        auto* h = frog->AddComponent<TestHolder>();
        h->boss = boss;
        return h;
    }
    WeaponItem* HeldWeapon(TestHolder& holder, ItemID id = ItemID::Iron_Sword) {
        auto* w = ItemSpawn::Emit<WeaponItem>(id);
        // A fatal ASSERT needs a function returning void, so this helper, which returns the
        // weapon, uses EXPECT.
        EXPECT_NE(w, nullptr);
        w->Attach(holder);
        return w;
    }
};

TEST_F(WeaponItemTest, AttachedWeaponHangsOnItsHolderHarmlessAndUnavailable) {
    TestHolder* holder = MakeHolder(false, {2, 0, 3});
    WeaponItem* w = HeldWeapon(*holder);
    EXPECT_EQ(w->transform().parent(), &holder->transform());
    EXPECT_EQ(w->transform().localPosition(), engine::Vec3(0.0f));
    EXPECT_FALSE(w->isAvailable);
    EXPECT_EQ(w->charactorWeapon(), holder);
    // Without this check the loops over the colliders would pass on an empty list and prove
    // nothing.
    ASSERT_FALSE(w->cols().empty());
    for (engine::Collider* c : w->cols()) EXPECT_FALSE(c->enabled());
    for (WeaponTrail* t : w->trails()) EXPECT_FALSE(t->emitting);

    w->Active(true);
    for (engine::Collider* c : w->cols()) {
        EXPECT_TRUE(c->enabled());
        // Arming a weapon also has to leave its colliders tagged "Bullet", not just enabled.
        EXPECT_EQ(c->gameObject()->tag(), "Bullet");
    }
    w->ActiveTrail(true);
    for (WeaponTrail* t : w->trails()) EXPECT_TRUE(t->emitting);
}

TEST_F(WeaponItemTest, NormalFrogsWeaponLandsTwiceTheJumpDistanceBehindAndGoesBack) {
    TestHolder* holder = MakeHolder(false, {2, 0, 3});  // facing +z
    WeaponItem* w = HeldWeapon(*holder);
    w->Active(true);
    w->Detach();
    EXPECT_EQ(w->transform().parent(), nullptr);
    EXPECT_EQ(w->charactorWeapon(), nullptr) << "a dropped weapon credits nobody";
    // The weapon was armed before the drop, so Detach itself has to switch the colliders off
    // again.
    for (engine::Collider* c : w->cols()) EXPECT_FALSE(c->enabled());
    EXPECT_EQ(w->tweens().size(), 2u);
    RunUntil(WeaponItem::kDropJumpDuration - 0.05);
    // Looking shortly before and shortly after the end of the jump ties the kill to the landing
    // and not to Detach.
    EXPECT_TRUE(Listed(w));
    RunUntil(WeaponItem::kDropJumpDuration + 0.05);
    EXPECT_FALSE(Listed(w)) << "killed back to the pool";
    EXPECT_FALSE(w->gameObject()->activeSelf());
    const engine::Vec3 p = w->transform().position();
    EXPECT_NEAR(p.x, 2.0f, 1e-3f);
    // The holder stands at z 3 and faces +z, so behind it means a smaller z: 3 - 2 * 1.5 = 0.
    EXPECT_NEAR(p.z, 3.0f - 2.0f * 1.5f, 1e-3f);
    EXPECT_NEAR(p.y, 0.1f, 1e-3f);
}

TEST_F(WeaponItemTest, BossWeaponLandsBelowItselfOnAGlowAsAPickup) {
    TestHolder* boss = MakeHolder(true, {-1, 0, 4});
    WeaponItem* w = HeldWeapon(*boss);  // Iron_Sword is held in the right hand
    w->Detach();
    RunUntil(WeaponItem::kDropJumpDuration + 0.05);
    EXPECT_TRUE(Listed(w));
    EXPECT_TRUE(w->isAvailable);
    WeaponDropFx* glow = w->weaponDropFx();
    ASSERT_NE(glow, nullptr);
    EXPECT_EQ(w->transform().parent(), &glow->weaponTf());
    // The boss stands at x -1 and z 4, and the glow appears at the same x and z. The jump distance
    // plays no part here, unlike for a normal frog.
    EXPECT_NEAR(glow->transform().position().x, -1.0f, 1e-3f);
    EXPECT_NEAR(glow->transform().position().y, 0.1f, 1e-3f);
    EXPECT_NEAR(glow->transform().position().z, 4.0f, 1e-3f);
    const engine::Quat expected = engine::QuatFromEulerDegrees({-225, 0, 0});
    // A quaternion and its negative describe the same rotation, so the absolute value of the dot
    // product is compared with 1.
    EXPECT_NEAR(std::abs(glm::dot(w->transform().localRotation(), expected)), 1.0f, 1e-4f);

    // A frog picks it up: the glow goes back to the pool without the weapon on it.
    TestHolder* taker = MakeHolder(false, {5, 0, 5});
    w->Attach(*taker);
    EXPECT_FALSE(w->isAvailable);
    EXPECT_EQ(w->weaponDropFx(), nullptr);
    // Attach has to free the weapon from the glow and release the glow as well, or the glow would
    // stay on the field with nothing on it.
    EXPECT_FALSE(Listed(glow));
    EXPECT_EQ(w->transform().parent(), &taker->transform());
}

TEST_F(WeaponItemTest, AttachingDuringTheDropJumpStopsItForGood) {
    TestHolder* holder = MakeHolder(false, {0, 0, 0});
    WeaponItem* w = HeldWeapon(*holder);
    w->Detach();
    RunUntil(0.5);
    TestHolder* taker = MakeHolder(false, {3, 0, 0});
    w->Attach(*taker);
    // A tween left running would keep moving the weapon after it has a new parent and pull its
    // local position away from zero.
    EXPECT_TRUE(w->tweens().empty());
    RunUntil(2.0);
    EXPECT_TRUE(Listed(w)) << "the jump's completion never ran";
    EXPECT_EQ(w->transform().parent(), &taker->transform());
    EXPECT_EQ(w->transform().localPosition(), engine::Vec3(0.0f));
}

TEST_F(WeaponItemTest, StrikePlaysTheAttackSound) {
    // With no device set, the clips that were played can be read by name from Audio::Silent().
    engine::Audio::SetDevice(nullptr);
    TestHolder* holder = MakeHolder(false, {0, 0, 0});
    WeaponItem* w = HeldWeapon(*holder);
    w->Attack();
    ASSERT_NE(engine::Audio::Silent(), nullptr);
    ASSERT_FALSE(engine::Audio::Silent()->played.empty());
    EXPECT_EQ(engine::Audio::Silent()->played.back(), "Attack");
    ASSERT_NE(w->sound(), nullptr);
    EXPECT_EQ(w->sound()->GetClipNames(), std::vector<std::string>{"Attack"});
}

}  // namespace game::testing
