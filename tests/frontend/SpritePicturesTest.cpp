// The painted sprite pictures: each one the screens may name, drawn inside its square
// with clear corners and no dark fringe, and shown by the binding as its picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "frontend/binding/UiBinding.h"
#include "frontend/icons/SpritePictures.h"

namespace frontend {
namespace {

TEST(SpritePicturesTest, EachPictureIsASpriteTheScreensNameAndIsPaintedCleanly) {
    std::set<std::string> named;
    const auto assets = engine::Resources::LoadJson("Managers/UiAssets");
    ASSERT_TRUE(assets && assets->contains("sprites"));
    for (const auto& s : (*assets)["sprites"]) named.insert(s.get<std::string>());

    for (const std::string& sprite : SpritePictures::Names()) {
        SCOPED_TRACE(sprite);
        EXPECT_TRUE(named.count(sprite)) << "no screen may name it";
        const int n = SpritePictures::SizeOf(sprite);
        std::vector<uint8_t> rgba;
        ASSERT_TRUE(SpritePictures::Paint(sprite, n, rgba));
        ASSERT_EQ(rgba.size(), static_cast<size_t>(n * n * 4));
        auto at = [&](int x, int y) { return &rgba[(static_cast<size_t>(y) * n + x) * 4]; };
        // Something solid in the middle, nothing in the corners: a picture, not a square.
        int ink = 0, solid = 0;
        for (int i = 0; i < n * n; ++i) {
            ink += rgba[i * 4 + 3] > 0;
            solid += rgba[i * 4 + 3] == 255;
        }
        EXPECT_GT(ink, n * n / 10);
        EXPECT_GT(solid, 0);
        for (auto [x, y] : {std::pair{0, 0}, {n - 1, 0}, {0, n - 1}, {n - 1, n - 1}})
            EXPECT_EQ(at(x, y)[3], 0);
        // A clear texel beside ink carries a colour, so smooth sampling draws no dark rim.
        int fringe = 0;
        for (int y = 1; y + 1 < n; ++y)
            for (int x = 1; x + 1 < n; ++x) {
                const uint8_t* t = at(x, y);
                if (t[3] != 0 || at(x + 1, y)[3] < 128) continue;
                if (std::max({t[0], t[1], t[2]}) < 40 &&
                    std::max({at(x + 1, y)[0], at(x + 1, y)[1], at(x + 1, y)[2]}) >= 40)
                    ++fringe;
            }
        EXPECT_EQ(fringe, 0);
    }
    std::vector<uint8_t> rgba;
    EXPECT_FALSE(SpritePictures::Paint("Panel/Button", 64, rgba));
    EXPECT_FALSE(SpritePictures::Paint("Icons/FrogMedal", 4, rgba));
}

TEST(SpritePicturesTest, AnImageOfAPaintedSpriteShowsItSquareInItsColourAndTurn) {
    engine::Engine::Reset();
    engine::Screen::SetSize(1080, 1920);
    engine::GameObject* canvas = engine::GameObject::Create("Canvas");
    canvas->AddComponent<engine::Canvas>();
    canvas->AddComponent<engine::RectTransform>();
    engine::GameObject* o = engine::GameObject::CreateChild("Padlock", canvas->transform());
    auto* rt = o->AddComponent<engine::RectTransform>();
    rt->sizeDelta = {34, 40};
    rt->anchorMin = rt->anchorMax = engine::Vec2(0.5f);
    auto* image = o->AddComponent<engine::Image>();
    image->sprite = "Cell/Lock";
    image->color = engine::Color(0.8f, 0.82f, 0.87f, 1.0f);
    // Turned a quarter counter-clockwise in the canvas (z towards the viewer), as a tween
    // turns a glow.
    o->transform().setLocalRotation(glm::angleAxis(1.5707963f, engine::Vec3(0, 0, 1)));

    UiBinding binding;
    FrameDescription frame;
    binding.Describe(frame, 1080, 1920);
    ASSERT_EQ(frame.canvases.size(), 1u);
    ASSERT_EQ(frame.canvases[0].items.size(), 1u);
    const UiItem& u = frame.canvases[0].items[0];
    EXPECT_EQ(u.kind, UiKind::Image);
    EXPECT_EQ(u.image, "Cell/Lock");
    EXPECT_FLOAT_EQ(u.size.x, u.size.y);
    EXPECT_FLOAT_EQ(u.position.y + u.size.y * 0.5f, 960.0f);  // centred where the rect was
    EXPECT_FLOAT_EQ(u.color.g, 0.82f);                        // no shape look mixed in
    engine::Engine::Reset();
    engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
}

}  // namespace
}  // namespace frontend
