#include "game/characters/WeaponSwingPath.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace game {
namespace {

using Reached = WeaponSwingPath::Reached;

engine::Quat AboutX(float degrees) {
    return glm::angleAxis(glm::radians(degrees), engine::Vec3(1, 0, 0));
}

bool SameBits(const engine::Quat& a, const engine::Quat& b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

// The swing as the weapon worked it out before legs were kept: a slerp every step.
struct PlainSwing {
    engine::Transform* t;
    engine::Quat target;
    Reached Step(const WeaponSwingPath::Swing& s) {
        t->setLocalRotation(glm::slerp(t->localRotation(), target, s.share));
        const Reached r = WeaponSwingPath::At(t->localRotation(), s);
        if (r == Reached::Raised) target = s.lowered;
        if (r == Reached::Lowered) target = s.raised;
        return r;
    }
};

struct KeptSwing {
    engine::Transform* t;
    engine::Quat target;
    WeaponSwingPath path;
    Reached Step(const WeaponSwingPath::Swing& s) {
        const Reached r = path.Advance(*t, target, s);
        if (r == Reached::Raised) target = s.lowered;
        if (r == Reached::Lowered) target = s.raised;
        return r;
    }
};

class WeaponSwingPathTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        WeaponSwingPath::ForgetLegs();
    }
    void TearDown() override {
        WeaponSwingPath::ForgetLegs();
        engine::Engine::Reset();
    }
    engine::Transform& Weapon(const std::string& name, const engine::Quat& pose) {
        engine::Transform& t = engine::GameObject::Create(name)->transform();
        t.setLocalRotation(pose);
        return t;
    }
};

// Weapons swinging beside a plain slerp swing hold the same pose, to the bit, and reach
// the same turning points on the same steps: while legs are first worked out, when they
// are played back by a second weapon, after a turn from outside and after a new rate.
TEST_F(WeaponSwingPathTest, PlaybackHoldsWhatTheSlerpsGive) {
    struct Case {
        const char* name;
        float raised, lowered, share;
    } const cases[] = {
        {"sword", -60.0f, 30.0f, 0.2f},
        {"hammer", 80.0f, -10.0f, 0.35f},
        {"slow", -45.0f, 45.0f, 0.05f},
        {"whole way each step", -30.0f, 30.0f, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WeaponSwingPath::Swing swing{AboutX(c.raised), AboutX(c.lowered), c.share};
        const engine::Quat start = AboutX(5.0f);
        PlainSwing plain{&Weapon("plain", start), swing.raised};
        KeptSwing first{&Weapon("first", start), swing.raised, {}};
        KeptSwing second{&Weapon("second", start), swing.raised, {}};
        int turns = 0;
        for (int step = 0; step < 600; ++step) {
            if (step == 250) {  // something else turns all three weapons
                for (engine::Transform* t : {plain.t, first.t, second.t})
                    t->setLocalRotation(AboutX(c.lowered + 7.0f));
            }
            if (step == 400) swing.share *= 0.75f;  // a new rate
            const Reached want = plain.Step(swing);
            if (want != Reached::None) ++turns;
            ASSERT_EQ(first.Step(swing), want) << "step " << step;
            ASSERT_TRUE(SameBits(first.t->localRotation(), plain.t->localRotation()))
                << "step " << step;
            // The second weapon starts late, on legs the first one has left behind.
            if (step < 100) continue;
            if (step == 100) {
                second.t->setLocalRotation(start);
                second.target = swing.raised;
                PlainSwing late{&Weapon("late", start), swing.raised};
                for (int s = 0; s < 100; ++s) {
                    ASSERT_EQ(second.Step(swing), late.Step(swing));
                    ASSERT_TRUE(SameBits(second.t->localRotation(), late.t->localRotation()));
                }
                second.t->setLocalRotation(plain.t->localRotation());
                second.target = plain.target;
                second.path = WeaponSwingPath{};
                continue;
            }
            ASSERT_EQ(second.Step(swing), want) << "step " << step;
            ASSERT_TRUE(SameBits(second.t->localRotation(), plain.t->localRotation()))
                << "step " << step;
        }
        EXPECT_GT(turns, 4);
        EXPECT_GT(WeaponSwingPath::KeptLegs(), 0u);
    }
}

}  // namespace
}  // namespace game
