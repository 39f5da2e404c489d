// A live preview's camera fitted to its frog and weapon: every point of them, through
// the clip, lands inside the picture, and they fill most of it rather than float small.
#include <gtest/gtest.h>

#include <algorithm>

#include "frontend/binding/PreviewFraming.h"
#include "frontend/models/ArtCatalog.h"

namespace frontend {
namespace {

using engine::Vec3;

TEST(PreviewFramingTest, TheFrogAndItsWeaponFillThePictureAndStayInsideIt) {
    const ArtCatalog art;
    PreviewFraming framing(art);
    const struct {
        PoseName pose;
        const char* weapon;  // a long staff, a short knife, none
        int width, height;
    } cases[] = {
        {PoseName::Happy, "GayTonNgoKhong", 420, 420},
        {PoseName::Sad, "DinhBaPoseidon", 420, 420},
        {PoseName::Idle, "Assassin_Knife", 440, 440},
        {PoseName::Idle, "GayTonNgoKhong", 300, 200},
        {PoseName::Happy, "", 200, 320},
    };
    for (const auto& c : cases) {
        // Names the case in any failure message, since all the cases share the same checks below.
        SCOPED_TRACE(std::string(c.weapon) + " pose " + std::to_string(static_cast<int>(c.pose)) +
                     " " + std::to_string(c.width) + "x" + std::to_string(c.height));
        // A fresh scene for each case, so no camera, size or item carries over from the case
        // before.
        PreviewScene scene;
        scene.width = c.width;
        scene.height = c.height;
        scene.camera.fovYDegrees = 30.0f;
        scene.camera.position = Vec3(0.5f, 1.4f, 3.0f);
        scene.camera.LookAt(Vec3(0.0f, 0.6f, 0.0f));
        DrawItem frog;
        frog.kind = ModelKind::Frog;
        frog.look = "Frog_Blue";
        frog.pose = c.pose;
        frog.transform.rotation = glm::angleAxis(glm::radians(-20.0f), Vec3(0, 1, 0));
        scene.items.push_back(frog);
        if (*c.weapon) {
            DrawItem weapon;
            weapon.kind = ModelKind::Weapon;
            weapon.look = c.weapon;
            // Index 0 is the frog, which holds only because the frog is pushed first.
            weapon.parent = 0;
            weapon.attach = AttachPoint::Hand;
            scene.items.push_back(weapon);
        }
        framing.Fit(scene);
        // The box starts inside out, so the first point sets all four edges. With no points at all
        // the four edge checks would still pass, but the fill check at the end would fail on a
        // hugely negative span.
        float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
        for (const Vec3& p : framing.PointsOf(scene)) {
            const Vec3 s = scene.camera.WorldToScreen(p, static_cast<float>(c.width),
                                                      static_cast<float>(c.height));
            // Checked before x and y are used, because a point behind the camera can still project
            // to a spot inside the picture. A failure here ends the whole test, not just this
            // case.
            ASSERT_GT(s.z, 0.0f);
            x0 = std::min(x0, s.x), y0 = std::min(y0, s.y);
            x1 = std::max(x1, s.x), y1 = std::max(y1, s.y);
        }
        EXPECT_GE(x0, 0.0f);
        EXPECT_GE(y0, 0.0f);
        EXPECT_LE(x1, static_cast<float>(c.width));
        EXPECT_LE(y1, static_cast<float>(c.height));
        // Only the larger of the two fractions counts, as a tall narrow pose cannot fill a wide
        // picture both ways. At 300x200, a span of more than 130 pixels in height is enough,
        // however narrow it is.
        EXPECT_GT(std::max((x1 - x0) / static_cast<float>(c.width),
                           (y1 - y0) / static_cast<float>(c.height)),
                  0.65f);
    }
}

}  // namespace
}  // namespace frontend
