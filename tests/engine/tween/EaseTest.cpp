/*
 * Evaluates the easing curves at their ends, at known points between and over a fine sweep, and
 * converts their names both ways. Tests that must hold for each curve walk the EnumNames table, so
 * a curve added there is covered without a change here. Shapes are checked against values worked
 * out by hand.
 */
#include "engine/tween/Ease.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

TEST(Ease, EveryCurveStartsAtZeroAndEndsExactlyAtOne) {
    for (const auto& [ease, name] : EnumNames<Ease>::Get()) {
        SCOPED_TRACE(name);
        // Compared exactly and not within a tolerance, since a finished tween must land on its end
        // value.
        EXPECT_EQ(EvaluateEase(ease, 0.0f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.0f), 1.0f);
        // Progress outside 0..1 is clamped, so a late frame never overshoots the target.
        EXPECT_EQ(EvaluateEase(ease, -0.5f), 0.0f);
        EXPECT_EQ(EvaluateEase(ease, 1.5f), 1.0f);
    }
}

TEST(Ease, MidValues) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // Worked by hand: InOutQuad at 0.75 is 1 - 2 * 0.25^2 = 0.875, and InExpo at 0.5 is 2^-5 =
    // 0.03125. OutBounce first touches the target at t = 1 / 2.75, where 7.5625 * t^2 is 1.
    const Case cases[] = {
        {Ease::Linear, 0.3f, 0.3f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InQuart, 0.5f, 0.0625f},
        {Ease::OutQuart, 0.5f, 0.9375f},
        {Ease::InQuint, 0.5f, 0.03125f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutSine, 0.5f, std::sin(0.25f * 3.14159265f)},
        {Ease::InExpo, 0.5f, 0.03125f},
        {Ease::OutCirc, 0.5f, std::sqrt(0.75f)},
        {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
        {Ease::InOutBack, 0.5f, 0.5f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(EaseName(c.ease));
        EXPECT_NEAR(EvaluateEase(c.ease, c.t), c.expected, 1e-4f);
    }
}

TEST(Ease, BackAndElasticOvershoot) {
    float maxOutBack = 0.0f, minInBack = 0.0f, maxOutElastic = 0.0f;
    // Samples 0.01 to 0.99, leaving out the ends, where no curve overshoots.
    for (int i = 1; i < 100; ++i) {
        const float t = static_cast<float>(i) / 100.0f;
        maxOutBack = std::max(maxOutBack, EvaluateEase(Ease::OutBack, t));
        minInBack = std::min(minInBack, EvaluateEase(Ease::InBack, t));
        maxOutElastic = std::max(maxOutElastic, EvaluateEase(Ease::OutElastic, t));
    }
    EXPECT_NEAR(maxOutBack, 1.1f, 0.01f);  // the usual 10 % overshoot
    EXPECT_NEAR(minInBack, -0.1f, 0.01f);
    EXPECT_GT(maxOutElastic, 1.2f);
}

TEST(Ease, NamesRoundTrip) {
    for (const auto& [ease, name] : EnumNames<Ease>::Get()) {
        Ease parsed = Ease::Linear;
        ASSERT_TRUE(EaseFromName(name, parsed)) << name;
        EXPECT_EQ(parsed, ease);
        EXPECT_STREQ(EaseName(ease), name);
    }
    // The name begins with a valid one, so matching by prefix would accept it. A failed lookup
    // must leave the output as it was.
    Ease untouched = Ease::OutQuad;
    EXPECT_FALSE(EaseFromName("OutBackwards", untouched));
    EXPECT_EQ(untouched, Ease::OutQuad);
    // Catches a curve missing from the table. It takes InOutBounce as the last value and the
    // values as running from 0 without gaps, so a curve added after it needs this line changed.
    EXPECT_EQ(EnumNames<Ease>::Get().size(), static_cast<std::size_t>(Ease::InOutBounce) + 1);
}

}  // namespace
}  // namespace engine
