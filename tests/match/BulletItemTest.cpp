/*
 * Fires Bullet_Pebble bullets and checks their owner, their straight flight and their end on a
 * hit. Fire emits a bullet from its template, and the tests then step frames or call Hit.
 */
#include "game/match/BulletItem.h"

#include <gtest/gtest.h>

#include "MatchContentFixture.h"
#include "game/foundation/Content.h"

namespace game::testing {

class BulletItemTest : public MatchContentFixture {
  protected:
    BulletItem* Fire(engine::Vec3 at, float yaw, engine::Component* owner) {
        auto* templ = engine::TemplateLibrary::Find("Bullet_Pebble")->GetComponent<BulletItem>();
        auto* b = Content::Emit<BulletItem>(templ);
        b->transform().setPosition(at);
        b->transform().setRotation(engine::QuatFromYawDegrees(yaw));
        // Init comes last, when position and heading are already set.
        b->Init(owner);
        return b;
    }
};

TEST_F(BulletItemTest, FliesAlongItsForwardAtItsSpeedInTheFixedStep) {
    auto* owner = engine::GameObject::Create("Frog")->AddComponent<engine::Component>();
    BulletItem* b = Fire({1, 0, 1}, 90.0f, owner);  // facing +x
    EXPECT_EQ(b->root(), owner);
    EXPECT_EQ(b->curSpeed, b->speed);
    // The bullet itself is one of the two; the flash is the other.
    EXPECT_EQ(LiveCount<ILiveContentPoolable>() >= 2, true) << "the muzzle flash came out";
    Frames(30);  // half a second of fixed steps
    // Half a second at full speed from x = 1 gives 1 + 0.5 * speed, while z must not drift.
    EXPECT_NEAR(b->transform().position().x, 1.0f + 0.5f * b->speed, 0.05f);
    EXPECT_NEAR(b->transform().position().z, 1.0f, 1e-3f);
}

TEST_F(BulletItemTest, StoppedBulletStaysAndHitEndsIt) {
    BulletItem* b = Fire({0, 0, 0}, 0.0f, nullptr);
    b->curSpeed = 0.0f;
    Frames(10);
    EXPECT_EQ(b->transform().position(), engine::Vec3(0.0f));
    // Counted while the bullet is still listed, so the total stays equal only if Hit adds one
    // entry for the one it removes.
    const int before = static_cast<int>(ILiveContent::all.size());
    b->curSpeed = b->speed;
    b->Hit();
    EXPECT_EQ(b->curSpeed, 0.0f);
    EXPECT_FALSE(Listed(b));
    EXPECT_EQ(static_cast<int>(ILiveContent::all.size()), before) << "one bullet out, one hit in";
}

}  // namespace game::testing
