// Renders real frames offscreen (Mesa's software renderer is enough) and checks what
// lands in the image. Skipped where no EGL context can be made.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "RendererGpuTest.h"
#include "engine/core/Log.h"
#include "frontend/demo/DemoScene.h"
#include "frontend/models/ArtCatalog.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/PngWriter.h"

namespace frontend {
namespace {

// Draws small frames through the renderer inherited from the base fixture and checks the bytes
// that come back. Each test fills a frame description, with scene items, canvases of UI items or
// preview scenes, and Capture turns it into an RGBA image with its top row first. Many UI tests
// make the canvas's reference size equal to the image size, so that item coordinates can be read
// as pixels. Scene scale and registered textures belong to the renderer and not to the frame, so
// they are set before the capture that needs them.
class OffscreenRenderTest : public RendererGpuTest {
  protected:
    static uint32_t Pixel(const std::vector<uint8_t>& rgba, int width, int x, int y) {
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        // Packs the pixel as 0xRRGGBB, so pure red is 0xff0000, and drops alpha. Coordinates are
        // not checked, which is why tests assert that the image has data before they probe it.
        return (uint32_t{rgba[i]} << 16) | (uint32_t{rgba[i + 1]} << 8) | rgba[i + 2];
    }

    // Colours after dropping the low bits, so antialiasing does not inflate the count.
    static size_t DistinctColours(const std::vector<uint8_t>& rgba) {
        std::set<uint32_t> colours;
        for (size_t i = 0; i + 3 < rgba.size(); i += 4) {
            // Keeps the top four bits of each channel as one 12-bit key: (0x12, 0x34, 0x56)
            // becomes 0x135. Shades that differ only in their low bits fall together.
            colours.insert((uint32_t{rgba[i]} >> 4) << 8 | (uint32_t{rgba[i + 1]} >> 4) << 4 |
                           (rgba[i + 2] >> 4));
        }
        return colours.size();
    }
};

TEST_F(OffscreenRenderTest, DemoFrameShowsSceneAndHud) {
    const int w = 270;
    const int h = 480;
    FrameDescription frame = BuildDemoFrame(1.3f, w, h);
    const std::vector<uint8_t> full = renderer->Capture(frame, w, h);
    ASSERT_EQ(full.size(), static_cast<size_t>(w * h * 4));
    EXPECT_GT(DistinctColours(full), 60u);
    // Read before the captures below, so that the count belongs to the full frame.
    EXPECT_GT(renderer->Scene().Stats().drawCalls, 50);

    // The HUD must change a good part of the picture, and the scene must too.
    auto changed = [&](const std::vector<uint8_t>& other) {
        // Counts pixels that differ at all from the full frame; both images must have the same
        // width and height.
        int count = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) count += Pixel(full, w, x, y) != Pixel(other, w, x, y);
        }
        return count;
    };
    // Changes a copy, so the scene-less frame below still starts from the complete one.
    FrameDescription noHud = frame;
    noHud.canvases.clear();
    // Of 129600 pixels, more than 2592 must change without the HUD and, below, more than 64800
    // without the scene.
    EXPECT_GT(changed(renderer->Capture(noHud, w, h)), w * h / 50);
    FrameDescription noScene = frame;
    noScene.items.clear();
    EXPECT_GT(changed(renderer->Capture(noScene, w, h)), w * h / 2);
}

TEST_F(OffscreenRenderTest, ReducedSceneScaleStillFillsTheFrame) {
    // The scene drawn smaller and stretched must cover the whole frame, under a HUD
    // drawn at full size.
    const int w = 200;
    const int h = 360;
    const FrameDescription frame = BuildDemoFrame(1.3f, w, h);
    renderer->SetSceneScale(0.5f, 0);
    const std::vector<uint8_t> half = renderer->Capture(frame, w, h);
    // The scale stays in force on the renderer until it is set again, so full size has to be asked
    // for explicitly before the second capture.
    renderer->SetSceneScale(1.0f, 4);
    const std::vector<uint8_t> full = renderer->Capture(frame, w, h);
    ASSERT_EQ(half.size(), full.size());
    EXPECT_GT(DistinctColours(half), 40u);
    int close = 0;
    for (size_t i = 0; i < half.size(); i += 4) {
        // The bytes are promoted to int before the subtraction, so a negative difference does not
        // wrap around.
        const int d = std::abs(half[i] - full[i]) + std::abs(half[i + 1] - full[i + 1]) +
                      std::abs(half[i + 2] - full[i + 2]);
        // The limit is on the sum over three channels, about 20 each. That lets through the blur
        // of stretching but not a scene that is shifted or the wrong colour.
        close += d < 60 ? 1 : 0;
    }
    // At least three quarters must agree, 54000 of 72000 pixels; edges are allowed to differ.
    EXPECT_GT(close, w * h * 3 / 4) << "the stretched scene lines up with the full-size one";
}

TEST_F(OffscreenRenderTest, EmptyFrameIsTheClearColour) {
    FrameDescription frame;
    frame.clearColor = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    const std::vector<uint8_t> image = renderer->Capture(frame, 64, 64);
    ASSERT_FALSE(image.empty());
    // One colour alone could be any colour, so the probe below also pins down which, at a point
    // off the centre.
    EXPECT_EQ(DistinctColours(image), 1u);
    EXPECT_EQ(Pixel(image, 64, 10, 50), 0xff0000u);
}

TEST_F(OffscreenRenderTest, ItemsLandWhereTheCameraSeesThem) {
    // A frog to the right of the camera's view must colour the right half only: this
    // catches a mirrored view (the world's +X must stay on the screen's right).
    FrameDescription frame;
    frame.clearColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    // The camera looks along +z. A right-handed view would then put +x on the left of the screen,
    // so this placement tells the two conventions apart.
    frame.camera.position = engine::Vec3(0.0f, 2.0f, -8.0f);
    frame.camera.LookAt(engine::Vec3(0.0f, 0.5f, 0.0f));
    DrawItem frog;
    frog.kind = ModelKind::Frog;
    frog.look = "Frog_Blue";
    frog.transform.position = engine::Vec3(2.5f, 0.0f, 0.0f);
    // Without a shadow, every pixel that is not black belongs to the frog itself.
    frog.castShadow = false;
    frame.items.push_back(frog);
    const int size = 128;
    const std::vector<uint8_t> image = renderer->Capture(frame, size, size);
    ASSERT_FALSE(image.empty());
    int left = 0;
    int right = 0;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            if (Pixel(image, size, x, y) == 0u) continue;
            (x < size / 2 ? left : right)++;
        }
    }
    // The lower bound matters as much as the empty left half: a frame in which nothing was drawn
    // would pass the second check alone.
    EXPECT_GT(right, 200);
    EXPECT_EQ(left, 0);
}

TEST_F(OffscreenRenderTest, APreviewDrawsItsFrogInsideItsRectangleOverThePanel) {
    // A red panel, a preview in its right half and a green rectangle over the preview's
    // lower part: the frog shows only where the preview is, the panel stays visible
    // around it (the preview's background is clear), and what is drawn later covers it.
    const int size = 128;
    FrameDescription frame;
    frame.clearColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    UiCanvas canvas;
    canvas.referenceSize = engine::Vec2(static_cast<float>(size));
    UiItem panel;
    // With a zero pivot the position names the top-left corner instead of the centre. The two
    // items copied from this one below keep that.
    panel.pivot = engine::Vec2(0.0f);
    panel.size = engine::Vec2(static_cast<float>(size));
    panel.color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    canvas.items.push_back(panel);
    UiItem shown = panel;
    shown.kind = UiKind::Image;
    // The name is the link between the two parts of the frame: the image shows the preview scene
    // whose texture has the same name.
    shown.image = "Preview/1";
    // White replaces the red copied from the panel, which would otherwise tint the picture.
    shown.color = engine::Color(1.0f);
    shown.position = engine::Vec2(64.0f, 0.0f);
    shown.size = engine::Vec2(64.0f, 128.0f);
    canvas.items.push_back(shown);
    UiItem cover = panel;
    cover.color = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    cover.position = engine::Vec2(64.0f, 112.0f);
    cover.size = engine::Vec2(64.0f, 16.0f);
    // Items are drawn in list order, so the cover has to come after the preview to lie on top of
    // it.
    canvas.items.push_back(cover);
    frame.canvases.push_back(canvas);
    PreviewScene preview;
    preview.texture = "Preview/1";
    // The same size as the rectangle on the canvas, 64 by 128, so the picture is shown without
    // stretching.
    preview.width = 64;
    preview.height = 128;
    preview.camera.position = engine::Vec3(0.0f, 1.0f, 4.0f);
    preview.camera.LookAt(engine::Vec3(0.0f, 0.5f, 0.0f));
    DrawItem frog;
    frog.kind = ModelKind::Frog;
    frog.look = "Frog_Blue";
    frog.castShadow = false;
    preview.items.push_back(frog);
    frame.previews.push_back(preview);

    const std::vector<uint8_t> image = renderer->Capture(frame, size, size);
    ASSERT_FALSE(image.empty());
    int frogLeft = 0, frogRight = 0;
    // Stops at row 112, where the green cover begins, so that whatever is not red above it can
    // only come from the preview.
    for (int y = 0; y < 112; ++y)
        for (int x = 0; x < size; ++x)
            if (Pixel(image, size, x, y) != 0xff0000u) (x < 64 ? frogLeft : frogRight)++;
    EXPECT_EQ(frogLeft, 0) << "drawn outside its rectangle";
    EXPECT_GT(frogRight, 200) << "no frog in the preview";
    // A point near the preview's top-left corner, away from the frog: red here means that the
    // picture's background let the panel through.
    EXPECT_EQ(Pixel(image, size, 66, 2), 0xff0000u) << "the preview's background hides the panel";
    EXPECT_EQ(Pixel(image, size, 96, 120), 0x00ff00u)
        << "the preview is drawn over what follows it";
}

TEST_F(OffscreenRenderTest, APreviewIsDrawnUpright) {
    // The camera looks above the frog, so an upright frog fills the picture's lower half.
    const int size = 96;
    FrameDescription frame;
    UiCanvas canvas;
    canvas.referenceSize = engine::Vec2(static_cast<float>(size));
    UiItem panel;
    panel.pivot = engine::Vec2(0.0f);
    panel.size = engine::Vec2(static_cast<float>(size));
    panel.color = engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    canvas.items.push_back(panel);
    UiItem shown = panel;
    shown.kind = UiKind::Image;
    shown.image = "Preview/1";
    shown.color = engine::Color(1.0f);
    canvas.items.push_back(shown);
    frame.canvases.push_back(canvas);
    PreviewScene preview;
    preview.texture = "Preview/1";
    preview.width = preview.height = size;
    preview.camera.position = engine::Vec3(0.0f, 1.6f, 4.0f);
    // The view is centred on a height of 1.2 and the frog stands at the origin, so most of it lies
    // below the middle. A picture upside down would put it in the upper half.
    preview.camera.LookAt(engine::Vec3(0.0f, 1.2f, 0.0f));
    DrawItem frog;
    frog.kind = ModelKind::Frog;
    frog.look = "Frog_Blue";
    frog.castShadow = false;
    preview.items.push_back(frog);
    frame.previews.push_back(preview);

    const std::vector<uint8_t> image = renderer->Capture(frame, size, size);
    ASSERT_FALSE(image.empty());
    int upper = 0, lower = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
            if (Pixel(image, size, x, y) != 0xff0000u) (y < size / 2 ? upper : lower)++;
    // Taking at least 1 for the upper count keeps the limit at 4 or more, so a picture without any
    // frog fails instead of passing as 0 against 0.
    EXPECT_GT(lower, 4 * std::max(upper, 1)) << "upper " << upper << ", lower " << lower;
}

TEST_F(OffscreenRenderTest, APreviewIsDrawnAgainOnlyWhenItsSceneChanges) {
    // A kept picture must still show after frames that skip drawing it, and a pose that
    // moved on must be drawn (a stale preview would freeze the frog).
    const int size = 96;
    FrameDescription frame;
    UiCanvas canvas;
    canvas.referenceSize = engine::Vec2(static_cast<float>(size));
    UiItem shown;
    shown.kind = UiKind::Image;
    shown.image = "Preview/1";
    shown.pivot = engine::Vec2(0.0f);
    shown.size = engine::Vec2(static_cast<float>(size));
    canvas.items.push_back(shown);
    frame.canvases.push_back(canvas);
    PreviewScene preview;
    preview.texture = "Preview/1";
    preview.width = preview.height = size;
    preview.camera.position = engine::Vec3(0.0f, 1.0f, 3.0f);
    preview.camera.LookAt(engine::Vec3(0.0f, 0.5f, 0.0f));
    DrawItem frog;
    frog.kind = ModelKind::Frog;
    frog.look = "Frog_Blue";
    // A pose that looked alike at both times would make the comparison of the moved picture with
    // the first one meaningless.
    frog.pose = PoseName::Happy;  // jumps: its picture moves with the pose's time
    frog.castShadow = false;
    preview.items.push_back(frog);
    frame.previews.push_back(preview);

    const std::vector<uint8_t> first = renderer->Capture(frame, size, size);
    // Counts the previews drawn during the latest capture, not a running total: 1 for the new
    // scene, then 0 for the unchanged one, then 1 again after each change.
    EXPECT_EQ(renderer->Previews().Drawn(), 1);
    const std::vector<uint8_t> kept = renderer->Capture(frame, size, size);
    EXPECT_EQ(renderer->Previews().Drawn(), 0);
    // The count alone would not show that a skipped preview still appears, so the whole images are
    // compared.
    EXPECT_EQ(kept, first) << "the kept picture is not the one drawn";
    // Only the time within the pose changes; texture name, size and camera stay the same, so the
    // pose time by itself must cause a new drawing.
    frame.previews[0].items[0].poseTime = 0.15f;
    const std::vector<uint8_t> moved = renderer->Capture(frame, size, size);
    EXPECT_EQ(renderer->Previews().Drawn(), 1);
    EXPECT_NE(moved, first) << "the new pose is not shown";
    // The pose time is left at 0.15, so the look is the only difference from the previous capture.
    frame.previews[0].items[0].look = "Frog_Candy";
    renderer->Capture(frame, size, size);
    EXPECT_EQ(renderer->Previews().Drawn(), 1) << "another frog keeps the old picture";
}

TEST_F(OffscreenRenderTest, SeeThroughPanelsShowWhatIsUnderThem) {
    // A backdrop, a green panel and, over each of them and across both, half see-through
    // blue panels: every pixel is the blend of the panel with what lies under it there.
    const int size = 128;
    FrameDescription frame;
    UiCanvas canvas;
    canvas.referenceSize = engine::Vec2(static_cast<float>(size));
    // Builds a rectangle from its top-left corner and size, with slightly rounded corners; the
    // probes below stay clear of those corners.
    auto rect = [](float x, float y, float w, float h, engine::Color c) {
        UiItem u;
        u.pivot = engine::Vec2(0.0f);
        u.position = engine::Vec2(x, y);
        u.size = engine::Vec2(w, h);
        u.color = c;
        u.cornerRadius = 4.0f;
        return u;
    };
    const engine::Color backdrop(1.0f, 0.0f, 0.0f, 1.0f), green(0.0f, 1.0f, 0.0f, 1.0f);
    const engine::Color blue(0.0f, 0.0f, 1.0f, 0.5f);
    // Reaches one unit past the image on every side, from -1 to 129, so that no soft edge falls on
    // a visible pixel.
    canvas.items.push_back(rect(-1.0f, -1.0f, size + 2.0f, size + 2.0f, backdrop));
    canvas.items.back().cornerRadius = 0.0f;  // drawn as a clear
    canvas.items.push_back(rect(64.0f, 0.0f, 64.0f, 128.0f, green));
    canvas.items.push_back(rect(8.0f, 8.0f, 40.0f, 30.0f, blue));    // on the backdrop
    canvas.items.push_back(rect(72.0f, 8.0f, 40.0f, 30.0f, blue));   // on the green panel
    // A single panel with two different colours beneath it: the left part, up to x = 64, must mix
    // with red and the rest with green.
    canvas.items.push_back(rect(32.0f, 64.0f, 64.0f, 30.0f, blue));  // across both
    frame.canvases.push_back(canvas);
    const std::vector<uint8_t> image = renderer->Capture(frame, size, size);
    ASSERT_FALSE(image.empty());
    struct Probe {
        int x, y;
        uint32_t expected;
    };
    // Half blue over red is (127.5, 0, 127.5), close to 0x800080, and over green it is close to
    // 0x008080. The last two probes lie outside the blue panels and must show the plain colours
    // underneath.
    const Probe probes[] = {{28, 22, 0x800080u}, {92, 22, 0x008080u}, {40, 80, 0x800080u},
                            {88, 80, 0x008080u}, {28, 50, 0xff0000u}, {92, 50, 0x00ff00u}};
    for (const Probe& p : probes) {
        const uint32_t got = Pixel(image, size, p.x, p.y);
        // Channels are compared one by one, since a difference between packed values would weigh
        // red far above blue. The tolerance of 2 allows for rounding of the half blend.
        for (int shift : {16, 8, 0})
            EXPECT_NEAR(static_cast<int>((got >> shift) & 0xff),
                        static_cast<int>((p.expected >> shift) & 0xff), 2)
                << "at " << p.x << "," << p.y << ": " << std::hex << got;
    }
}

TEST_F(OffscreenRenderTest, GroupAlphaZeroHidesACanvas) {
    FrameDescription frame;
    frame.clearColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    UiCanvas canvas;
    canvas.referenceSize = engine::Vec2(100.0f, 100.0f);
    UiItem rect;
    // The default pivot is the centre, so a 100 by 100 item at (50, 50) fills the canvas exactly.
    rect.position = engine::Vec2(50.0f);
    rect.size = engine::Vec2(100.0f);
    rect.color = engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    canvas.items.push_back(rect);
    frame.canvases.push_back(canvas);
    // This capture proves that the rectangle shows at full group alpha; without it the black pixel
    // below could have another cause.
    EXPECT_EQ(Pixel(renderer->Capture(frame, 32, 32), 32, 16, 16), 0x00ff00u);
    frame.canvases[0].groupAlpha = 0.0f;
    EXPECT_EQ(Pixel(renderer->Capture(frame, 32, 32), 32, 16, 16), 0u);
}

TEST_F(OffscreenRenderTest, FillsCutTheImage) {
    // One probe of a fill. Half of 64 ends at x = 32, so x = 8 is drawn and x = 56 is not. A
    // radial 0.3 covers 108 degrees from the top: (48, 16) lies at 45 and is drawn, while (16, 48)
    // at 225 and (16, 16) at 315 are not. Without a fill method an amount of 0 cuts nothing.
    struct Case {
        FillMethod fill;
        float amount;
        int x, y;
        bool drawn;
    };
    // Horizontal fills grow from the left; radial fills turn clockwise from the top.
    const Case cases[] = {
        {FillMethod::Horizontal, 0.5f, 8, 32, true}, {FillMethod::Horizontal, 0.5f, 56, 32, false},
        {FillMethod::Radial, 0.3f, 48, 16, true},    {FillMethod::Radial, 0.3f, 16, 48, false},
        {FillMethod::Radial, 0.3f, 16, 16, false},   {FillMethod::None, 0.0f, 16, 48, true}};
    for (const Case& c : cases) {
        FrameDescription frame;
        frame.clearColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
        UiCanvas canvas;
        canvas.referenceSize = engine::Vec2(64.0f, 64.0f);
        UiItem rect;
        rect.position = engine::Vec2(32.0f);
        rect.size = engine::Vec2(64.0f);
        rect.fill = c.fill;
        rect.fillAmount = c.amount;
        canvas.items.push_back(rect);
        frame.canvases.push_back(canvas);
        // The clear colour is black, so any other value means that the fill covered the probe.
        const bool drawn = Pixel(renderer->Capture(frame, 64, 64), 64, c.x, c.y) != 0u;
        EXPECT_EQ(drawn, c.drawn) << "fill " << static_cast<int>(c.fill) << " at " << c.x << ","
                                  << c.y;
    }
}

TEST_F(OffscreenRenderTest, TextIsDrawn) {
    // Checked first, so that a font that failed to load is reported as such and not as too few lit
    // pixels.
    ASSERT_TRUE(renderer->Ui().TextFont().Valid());
    FrameDescription frame;
    frame.clearColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    UiCanvas canvas;
    canvas.referenceSize = engine::Vec2(200.0f, 100.0f);
    UiItem text;
    text.kind = UiKind::Text;
    text.text = "FIGHT";
    text.fontSize = 60.0f;
    text.position = engine::Vec2(100.0f, 50.0f);
    text.size = engine::Vec2(200.0f, 100.0f);
    canvas.items.push_back(text);
    frame.canvases.push_back(canvas);
    const std::vector<uint8_t> image = renderer->Capture(frame, 200, 100);
    int lit = 0;
    for (size_t i = 0; i < image.size(); i += 4) lit += image[i] > 128 ? 1 : 0;
    EXPECT_GT(lit, 500);
    // The upper bound, 10000 of 20000 pixels, rules out solid boxes where the letters should be;
    // the lower bound rules out missing text.
    EXPECT_LT(lit, 200 * 100 / 2);
}

TEST_F(OffscreenRenderTest, AnImageDrawsOnlyItsInkAndLooksTheSame) {
    // A 16x16 picture, clear but for a white 4x4 block at columns 6-9, rows 2-5, drawn
    // four times its size: the ink lands where it was, and a wholly clear picture draws
    // nothing.
    std::vector<uint8_t> rgba(16 * 16 * 4, 0);
    for (int y = 2; y < 6; ++y)
        for (int x = 6; x < 10; ++x) std::fill_n(rgba.begin() + (y * 16 + x) * 4, 4, uint8_t{255});
    Texture inked;
    ASSERT_TRUE(inked.Upload(16, 16, 4, rgba));
    // The ink spans columns 6 to 10 and rows 2 to 6, ends excluded. The expected rectangle is two
    // texels wider on each side: 4 to 12 across and 0 to 8 down, as shares of 16.
    EXPECT_EQ(inked.InkUv(), engine::Vec4(4.0f / 16.0f, 0.0f, 12.0f / 16.0f, 8.0f / 16.0f));
    Texture clear;
    ASSERT_TRUE(clear.Upload(16, 16, 4, std::vector<uint8_t>(16 * 16 * 4, 0)));
    // A picture without ink reports a left edge beyond its right edge, an empty rectangle that
    // nothing can be drawn from.
    EXPECT_GT(clear.InkUv().x, clear.InkUv().z);
    // The textures are moved into the UI renderer, so their ink has to be checked before this.
    renderer->Ui().RegisterTexture("Inked", std::move(inked));
    renderer->Ui().RegisterTexture("Clear", std::move(clear));

    FrameDescription frame;
    frame.clearColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    UiCanvas canvas;
    canvas.referenceSize = engine::Vec2(64.0f);
    UiItem image;
    image.kind = UiKind::Image;
    image.image = "Inked";
    image.pivot = engine::Vec2(0.0f);
    image.size = engine::Vec2(64.0f);
    canvas.items.push_back(image);
    image.image = "Clear";
    // The list holds copies, so renaming the item after the first push leaves the first entry
    // showing the inked picture.
    canvas.items.push_back(image);
    frame.canvases.push_back(canvas);
    const std::vector<uint8_t> shot = renderer->Capture(frame, 64, 64);
    EXPECT_EQ(Pixel(shot, 64, 32, 14), 0xffffffu);  // inside the block (24..40, 8..24)
    EXPECT_EQ(Pixel(shot, 64, 32, 40), 0x000000u);
    // Left of the block, and the probe before it is below: the ink must be neither shifted nor
    // stretched over the whole item.
    EXPECT_EQ(Pixel(shot, 64, 8, 8), 0x000000u);
    // Two images are listed but one draw call is expected, so the clear one must be dropped before
    // it reaches the GPU.
    EXPECT_EQ(renderer->Ui().DrawCalls(), 1) << "the clear picture drew something";
}

TEST_F(OffscreenRenderTest, ImagesDrawTheirTextureAndDamagedFilesAreRefused) {
    const auto dir = std::filesystem::temp_directory_path();
    const std::string good = (dir / "pb_texture_good.png").string();
    const std::string bad = (dir / "pb_texture_bad.png").string();
    std::vector<uint8_t> blue(4 * 4 * 4, 0);
    // Starts at the third byte and steps by whole pixels: blue and the alpha after it become 255,
    // red and green stay 0.
    for (size_t i = 2; i < blue.size(); i += 4) blue[i] = blue[i + 1] = 255;
    ASSERT_TRUE(WritePng(good, 4, 4, blue));
    std::ofstream(bad) << "not an image";

    Texture texture;
    {
        // The capture lasts for this block only, around the load that is meant to fail. The log
        // must name the file, so that a damaged one can be found.
        engine::LogCapture log;
        EXPECT_FALSE(texture.LoadFile(bad));
        EXPECT_TRUE(log.Contains("pb_texture_bad.png"));
    }
    // The same object is used again on purpose: a refused file must leave the texture able to load
    // a good one.
    ASSERT_TRUE(texture.LoadFile(good));
    renderer->Ui().RegisterTexture("Blue", std::move(texture));

    FrameDescription frame;
    frame.clearColor = engine::Color(0.0f, 0.0f, 0.0f, 1.0f);
    UiCanvas canvas;
    canvas.referenceSize = engine::Vec2(32.0f, 32.0f);
    UiItem image;
    image.kind = UiKind::Image;
    image.image = "Blue";
    image.position = engine::Vec2(16.0f);
    image.size = engine::Vec2(32.0f);
    canvas.items.push_back(image);
    frame.canvases.push_back(canvas);
    // Pure blue also shows the channel order: with red and blue swapped on the way through the
    // file and the texture, this would be 0xff0000.
    EXPECT_EQ(Pixel(renderer->Capture(frame, 32, 32), 32, 16, 16), 0x0000ffu);
    std::filesystem::remove(good);
    std::filesystem::remove(bad);
}

}  // namespace
}  // namespace frontend
