// What a see-through panel finds under it in the UI pass.
#include <gtest/gtest.h>

#include "frontend/ui/UiUnderlay.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Vec2;

TEST(UiUnderlayTest, AFlatColourIsFoundOnlyWhereNothingElseReaches) {
    const Color backdrop(0.2f, 0.4f, 0.6f, 1.0f);
    const Color red(1.0f, 0.0f, 0.0f, 1.0f);
    UiUnderlay u;
    u.Reset(backdrop);
    // A red panel with rounded corners at (100..300, 100..200), an icon over its right end.
    u.AddFlat(Vec2(100.0f), Vec2(300.0f, 200.0f), 20.0f, red);
    u.AddCovered(Vec2(260.0f, 120.0f), Vec2(290.0f, 180.0f), engine::Vec4(0.0f));
    struct Case {
        const char* what;
        Vec2 min, max;
        std::optional<Color> expected;
    };
    const Case cases[] = {
        {"on the backdrop, nothing drawn there", Vec2(10.0f), Vec2(90.0f), backdrop},
        {"inside the panel, clear of its corners", Vec2(110.0f, 130.0f), Vec2(250.0f, 170.0f), red},
        {"in the panel's top corner band", Vec2(104.0f), Vec2(150.0f, 130.0f), std::nullopt},
        {"over the panel's edge", Vec2(90.0f, 130.0f), Vec2(150.0f, 170.0f), std::nullopt},
        {"over the icon on the panel", Vec2(250.0f, 130.0f), Vec2(270.0f, 170.0f), std::nullopt},
    };
    for (const Case& c : cases) {
        const std::optional<Color> got = u.FlatUnder(c.min, c.max);
        ASSERT_EQ(got.has_value(), c.expected.has_value()) << c.what;
        if (got) {
            EXPECT_EQ(*got, *c.expected) << c.what;
        }
    }
    // Over the scene (no backdrop) nothing is known; a clipped item covers only its window.
    u.Reset(std::nullopt);
    EXPECT_FALSE(u.FlatUnder(Vec2(10.0f), Vec2(90.0f)));
    u.Reset(backdrop);
    u.AddCovered(Vec2(0.0f), Vec2(500.0f), engine::Vec4(0.0f, 0.0f, 50.0f, 50.0f));
    EXPECT_FALSE(u.FlatUnder(Vec2(10.0f), Vec2(40.0f)));
    EXPECT_EQ(u.FlatUnder(Vec2(60.0f), Vec2(90.0f)), backdrop);
}

}  // namespace
}  // namespace frontend
