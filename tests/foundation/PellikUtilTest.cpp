/*
 * Checks where a pointer marker goes for a target on screen, off screen or behind the camera. Most
 * tests pass screen points straight to Place, with z as the depth in front of the camera. The last
 * one goes through SetCanvasPos with a real camera, canvas and marker, using the same screen and
 * marker sizes so that one border helper serves both.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/foundation/PellikUtil.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

const Vec2 kScreen(540, 960);
const Vec2 kReference(1080, 1920);
const Vec2 kMarker(100, 40);
// The screen is half the reference size on both axes: 540 / 1080 = 960 / 1920 = 0.5.
constexpr float kScale = 0.5f;

// The inset border rectangle a pointer marker runs along.
struct Border {
    // Half extents measured from the screen centre (270, 480), reduced by the marker's share of
    // the reference size. They come to about 244.7 and 469.5, so the border spans x from 25.3 to
    // 514.7 and y from 10.5 to 949.5.
    float bx = 270.0f * (0.999f - 100.0f / 1080.0f);
    float by = 480.0f * (0.999f - 40.0f / 1920.0f);
    bool On(const Vec3& p) const {
        const float qx = std::abs(p.x - 270.0f), qy = std::abs(p.y - 480.0f);
        // Both axes must be within the rectangle and at least one on its edge. Without the first
        // condition, a point on the extension of an edge past a corner would pass.
        const bool inside = qx <= bx + 0.01f && qy <= by + 0.01f;
        return inside && (std::abs(qx - bx) < 0.01f || std::abs(qy - by) < 0.01f);
    }
};

TEST(PellikUtilTest, AnObjectOnScreenPutsTheMarkerOverIt) {
    auto placed = PellikUtil::Place(Vec3(270, 480, 5), kMarker, kScale, kScreen, kReference);
    EXPECT_TRUE(placed.onScreen);
    EXPECT_EQ(placed.position, Vec3(270, 480, 1));  // depth clamped to 1
}

TEST(PellikUtilTest, OffScreenObjectsPutTheMarkerOnTheBorderTowardsThem) {
    const struct {
        Vec3 p;
        // 1 means right of or above the centre, -1 left or below. The target (280, 5000) is only
        // 10 right of the centre, so its marker must keep that small offset while sitting on the
        // border. The last case, exactly the screen's far corner, already counts as off screen.
        int sx, sy;  // expected side of the centre
    } cases[] = {
        {Vec3(2000, 500, 5), 1, 1},   {Vec3(-300, 400, 5), -1, -1}, {Vec3(280, 5000, 5), 1, 1},
        {Vec3(260, -900, 5), -1, -1}, {Vec3(540, 960, 5), 1, 1},
    };
    for (const auto& c : cases) {
        auto placed = PellikUtil::Place(c.p, kMarker, kScale, kScreen, kReference);
        EXPECT_FALSE(placed.onScreen);
        EXPECT_TRUE(Border{}.On(placed.position)) << placed.position.x << "," << placed.position.y;
        EXPECT_EQ(placed.position.z, 0.0f);
        EXPECT_EQ(placed.position.x > 270 ? 1 : -1, c.sx) << c.p.x;
        EXPECT_EQ(placed.position.y > 480 ? 1 : -1, c.sy) << c.p.y;
    }
}

TEST(PellikUtilTest, AnObjectBehindTheCameraIsMirroredAndStaysOnTheBorder) {
    // In front of the camera this point would be well inside the screen.
    auto placed = PellikUtil::Place(Vec3(400, 700, -3), kMarker, kScale, kScreen, kReference);
    EXPECT_FALSE(placed.onScreen);
    EXPECT_TRUE(Border{}.On(placed.position));
    // The point lies 130 right of and 220 above the centre, so mirroring it through the centre
    // puts the marker on the left and below.
    EXPECT_LT(placed.position.x, 270);
    EXPECT_LT(placed.position.y, 480);
}

TEST(PellikUtilTest, SetCanvasPosMovesTheMarkerAndKeepsItsSize) {
    engine::Engine::Reset();
    // Must equal kScreen, because Border is computed for a 540 by 960 screen.
    engine::Screen::SetSize(540, 960);
    auto* camera = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
    auto* canvasObject = engine::GameObject::Create("Canvas");
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    auto* markerObject = engine::GameObject::CreateChild("Marker", canvasObject->transform());
    auto* marker = markerObject->AddComponent<engine::RectTransform>();
    marker->sizeDelta = kMarker;
    // Starts at a scale other than 1, so that the check below proves the call sets it.
    markerObject->transform().setLocalScale(Vec3(2.0f));
    auto* target = engine::GameObject::Create("Frog");

    bool onScreen = false;
    // Straight ahead of a camera left in its default pose, hence the screen centre (270, 480).
    target->transform().setPosition(Vec3(0, 0, 10));
    PellikUtil::SetCanvasPos(target->transform(), Vec3(0), *camera, *canvas, *marker, onScreen);
    EXPECT_TRUE(onScreen);
    EXPECT_EQ(markerObject->transform().localScale(), Vec3(1.0f));
    EXPECT_EQ(marker->sizeDelta, kMarker);
    const Vec2 centre = marker->ScreenRect().center();
    EXPECT_NEAR(centre.x, 270, 0.5);
    EXPECT_NEAR(centre.y, 480, 0.5);

    target->transform().setPosition(Vec3(1, 1, -10));
    // onScreen is still true from the first call, so the false below must have been written by
    // this one.
    PellikUtil::SetCanvasPos(target->transform(), Vec3(0), *camera, *canvas, *marker, onScreen);
    EXPECT_FALSE(onScreen);
    const Vec2 border = marker->ScreenRect().center();
    EXPECT_TRUE(Border{}.On(Vec3(border, 0))) << border.x << "," << border.y;
    engine::Engine::Reset();
}

}  // namespace
}  // namespace game
