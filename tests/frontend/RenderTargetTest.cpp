// Offscreen colour targets: whatever format they hold (the window's where the driver has
// it, RGBA otherwise), read-backs give RGBA rows top row first, and the scene's texture
// keeps its colours when stretched over a target.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "SharedGlContext.h"
#include "frontend/render/Gl.h"
#include "frontend/render/RenderTarget.h"
#include "frontend/render/SceneTexture.h"
#include "frontend/render/WindowFormat.h"

namespace frontend {
namespace {

using Rgba = std::array<int, 4>;

class RenderTargetTest : public ::testing::Test {
  protected:
    // A skip or a failed assertion here keeps the test body from running, so the tests can call GL
    // without checking for a context themselves.
    void SetUp() override {
        if (SharedGlContext() == nullptr) GTEST_SKIP() << "no EGL context for OpenGL ES 3.0";
        ASSERT_TRUE(SharedGlContext()->MakeCurrent());
    }
    static Rgba Pixel(const std::vector<uint8_t>& rgba, int width, int x, int y) {
        // Rows are packed with no padding, four bytes to a pixel: at width 5, pixel (4, 0) starts
        // at byte 16 and pixel (0, 2) at byte 40.
        const size_t i =
            (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 4;
        return {rgba[i], rgba[i + 1], rgba[i + 2], rgba[i + 3]};
    }
    // Fills the bound framebuffer with `all`, then its top row (GL's last) with `top`.
    static void Paint(int width, int height, const std::array<float, 4>& all,
                      const std::array<float, 4>& top) {
        // glClear obeys the scissor box, so a scissor left on would keep the body colour from
        // reaching the whole target.
        glDisable(GL_SCISSOR_TEST);
        glClearColor(all[0], all[1], all[2], all[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        glEnable(GL_SCISSOR_TEST);
        // GL counts rows from the bottom, so height - 1 is the row that must come first in the
        // read-back. At height 1 this stripe covers everything and no body colour is left.
        glScissor(0, height - 1, width, 1);
        glClearColor(top[0], top[1], top[2], top[3]);
        glClear(GL_COLOR_BUFFER_BIT);
        glDisable(GL_SCISSOR_TEST);
    }
};

// Channels that differ from each other, so a swapped red and blue shows.
constexpr std::array<float, 4> kBody = {0.2f, 0.4f, 0.6f, 0.8f};
constexpr std::array<float, 4> kTop = {1.0f, 0.0f, 0.0f, 1.0f};
// The float colours times 255: 0.2 gives 51, 0.4 gives 102, 0.6 gives 153 and 0.8 gives 204.
constexpr Rgba kBodyBytes = {51, 102, 153, 204};
constexpr Rgba kTopBytes = {255, 0, 0, 255};

TEST_F(RenderTargetTest, ReadBackIsRgbaTopRowFirstWithAndWithoutSamples) {
    struct Case {
        int samples;
        int width;
        int height;
    };
    // Width and height differ in the 5x3 cases, so mixing them up would show; 1x1 is the smallest
    // target.
    for (const Case c : {Case{0, 5, 3}, Case{4, 5, 3}, Case{0, 1, 1}}) {
        SCOPED_TRACE(testing::Message() << c.samples << " samples, " << c.width << "x" << c.height);
        RenderTarget target;
        ASSERT_TRUE(target.Create(c.width, c.height, c.samples));
        if (c.samples == 0) {
            EXPECT_EQ(target.WindowFormat(), WindowFormatOffered());
        }
        target.Bind();
        Paint(c.width, c.height, kBody, kTop);
        const std::vector<uint8_t> rgba = target.ReadPixels();
        ASSERT_EQ(rgba.size(), static_cast<size_t>(c.width * c.height * 4));
        EXPECT_EQ(Pixel(rgba, c.width, c.width - 1, 0), kTopBytes);
        if (c.height > 1) {
            EXPECT_EQ(Pixel(rgba, c.width, 0, c.height - 1), kBodyBytes);
        }
    }
}

TEST_F(RenderTargetTest, SceneTextureStretchedOverATargetKeepsItsColoursAndRows) {
    for (const int samples : {0, 4}) {
        SCOPED_TRACE(testing::Message() << samples << " samples");
        SceneTexture scene;
        ASSERT_TRUE(scene.Create(4, 4, samples));
        // The window's format is expected only without samples; with 4 samples the answer must be
        // false even where the driver offers it.
        EXPECT_EQ(scene.WindowFormat(), samples == 0 && WindowFormatOffered());
        scene.Bind();
        Paint(4, 4, kBody, kTop);

        RenderTarget target;
        ASSERT_TRUE(target.Create(8, 8, 0));
        target.Bind();
        // DrawTo takes a framebuffer name, so the target's is read from the binding. This has to
        // follow target.Bind(), as the scene's own framebuffer was bound before it.
        GLint fbo = 0;
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &fbo);
        scene.DrawTo(static_cast<unsigned>(fbo), 8, 8);
        const std::vector<uint8_t> rgba = target.ReadPixels();
        // Going from 4 rows to 8 gives each source row two target rows. Rows 0 and 7 lie at the
        // outer edges, away from rows 1 and 2, where smooth sampling could blend the stripe with
        // the body.
        EXPECT_EQ(Pixel(rgba, 8, 3, 0), kTopBytes);
        EXPECT_EQ(Pixel(rgba, 8, 3, 7), kBodyBytes);
    }
}

}  // namespace
}  // namespace frontend
