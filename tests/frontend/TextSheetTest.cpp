// Lines of text kept as pictures: which lines are kept and when, the sheet emptied when
// full, and (with a GL context) a kept line drawing the pixels its glyphs would.
#include "frontend/ui/TextSheet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "RendererGpuTest.h"
#include "frontend/models/ArtCatalog.h"
#include "frontend/render/FrameRenderer.h"

namespace frontend {
namespace {

using engine::Color;
using engine::Vec2;

// Shows `key` on `frame`, a line of w x h pixels.
TextSheet::Entry& Show(TextSheet& sheet, const std::string& key, std::uint64_t frame, float w = 200,
                       float h = 40) {
    bool isNew = false;
    TextSheet::Entry& e = sheet.Show(key, frame, isNew);
    if (isNew) {
        e.look.text = key;
        e.look.lo = Vec2(0.0f, -h * 0.8f);
        e.look.hi = Vec2(w, h * 0.2f);
    }
    return e;
}

std::vector<std::string> Keys(const std::vector<TextSheet::Entry*>& due) {
    std::vector<std::string> keys;
    for (const TextSheet::Entry* e : due) keys.push_back(e->look.text);
    std::sort(keys.begin(), keys.end());
    return keys;
}

TEST(TextSheet, OnlyALineShownOnTwoFramesInARowIsDrawnIn) {
    TextSheet sheet;
    Show(sheet, "steady", 1);
    Show(sheet, "gap", 1);
    EXPECT_TRUE(sheet.TakeDue(2).empty()) << "one frame is not enough";
    Show(sheet, "steady", 2);
    EXPECT_EQ(Keys(sheet.TakeDue(3)), std::vector<std::string>{"steady"});
    EXPECT_TRUE(Show(sheet, "steady", 3).copying) << "into the picture on the next frame";
    Show(sheet, "gap", 3);
    EXPECT_TRUE(sheet.TakeDue(4).empty()) << "the gap started its run again";
    Show(sheet, "gap", 4);
    // Queued on frame 4, but not shown on frame 5: nothing to draw on frame 6.
    EXPECT_TRUE(sheet.TakeDue(6).empty());
    Show(sheet, "gap", 6);
    Show(sheet, "gap", 7);
    EXPECT_EQ(Keys(sheet.TakeDue(8)), std::vector<std::string>{"gap"});
    EXPECT_EQ(sheet.Drawn(), 2u);
}

TEST(TextSheet, AFullSheetIsEmptiedForTheLinesShownNow) {
    TextSheet sheet;
    // Five lines fill the sheet's height.
    const float tall = static_cast<float>(TextSheet::kHeight / 5 - 4);
    const float wide = static_cast<float>(TextSheet::kWidth - 10);
    for (std::uint64_t f = 1; f <= 2; ++f)
        for (int i = 0; i < 5; ++i) Show(sheet, "old" + std::to_string(i), f, wide, tall);
    EXPECT_EQ(sheet.TakeDue(3).size(), 5u);
    for (std::uint64_t f = 3; f <= 4; ++f) {
        Show(sheet, "old0", f, wide, tall);
        for (int i = 0; i < 2; ++i) Show(sheet, "new" + std::to_string(i), f, wide, tall);
    }
    const std::vector<TextSheet::Entry*> due = sheet.TakeDue(5);
    EXPECT_EQ(Keys(due), (std::vector<std::string>{"new0", "new1", "old0"}))
        << "the line still shown is drawn in again with the new ones";
    EXPECT_EQ(sheet.Drawn(), 3u);
    for (size_t i = 0; i < due.size(); ++i)
        for (size_t j = i + 1; j < due.size(); ++j) {
            const TextSheet::Slot& a = due[i]->slot;
            const TextSheet::Slot& b = due[j]->slot;
            EXPECT_TRUE(a.x + a.w <= b.x || b.x + b.w <= a.x || a.y + a.h <= b.y ||
                        b.y + b.h <= a.y)
                << "slots overlap";
        }
    for (const TextSheet::Entry* e : due) {
        EXPECT_LE(e->slot.x + e->slot.w, TextSheet::kWidth);
        EXPECT_LE(e->slot.y + e->slot.h, TextSheet::kHeight);
    }
}

TEST(TextSheet, ALineTooBigOrEmptyIsNeverKept) {
    TextSheet sheet;
    for (std::uint64_t f = 1; f <= 3; ++f) {
        Show(sheet, "huge", f, 100, static_cast<float>(TextSheet::kHeight));
        Show(sheet, "blank", f, 0, 0);
    }
    EXPECT_TRUE(sheet.TakeDue(4).empty());
}

// Renders one text item on a grey backdrop a few frames running.
class TextSheetGpuTest : public RendererGpuTest {
  protected:
    std::vector<uint8_t> Draw(const UiItem& text) {
        FrameDescription frame;
        frame.clearColor = Color(0.3f, 0.5f, 0.7f, 1.0f);
        UiCanvas canvas;
        canvas.referenceSize = Vec2(kW, kH);
        canvas.items.push_back(text);
        frame.canvases.push_back(canvas);
        return renderer->Capture(frame, kW, kH);
    }
    static constexpr int kW = 320, kH = 120;
};

TEST_F(TextSheetGpuTest, AKeptLineDrawsThePixelsOfItsGlyphs) {
    UiItem text;
    text.kind = UiKind::Text;
    text.text = "Frog_Lena 42";
    text.position = Vec2(160.3f, 60.6f);  // the pen between pixels
    text.size = Vec2(300, 80);
    text.fontSize = 37.0f;
    text.color = Color(1.0f, 0.85f, 0.2f, 1.0f);
    text.outlineColor = Color(0.1f, 0.1f, 0.1f, 0.9f);
    std::vector<uint8_t> outlined;
    size_t kept = 0;
    for (const float outlineWidth : {0.0f, 0.5f}) {
        text.outlineWidth = outlineWidth;
        // Two frames by glyph, a third draws it into the sheet, a fourth copies it.
        const std::vector<uint8_t> glyphs = Draw(text);
        Draw(text);
        EXPECT_EQ(renderer->Ui().KeptLines(), kept) << outlineWidth << ": drawn by glyph";
        Draw(text);
        const std::vector<uint8_t> copied = Draw(text);
        EXPECT_EQ(renderer->Ui().KeptLines(), ++kept) << outlineWidth << ": then copied";
        ASSERT_EQ(glyphs.size(), copied.size());
        // The same pixels but for rounding (a stray pixel of a few levels where the glyph
        // quads' own triangles meet); a shift, a flip or a wrong blend moves hundreds.
        int worst = 0, inked = 0, off = 0;
        for (size_t i = 0; i < glyphs.size(); i += 4) {
            int d = 0;
            for (size_t k = 0; k < 3; ++k) d = std::max(d, std::abs(glyphs[i + k] - copied[i + k]));
            worst = std::max(worst, d);
            off += d > 3;
            inked += glyphs[i] > 200;  // the yellow fill
        }
        EXPECT_GT(inked, 300) << outlineWidth << ": the text is there";
        EXPECT_LE(off, inked / 100) << outlineWidth;
        EXPECT_LE(worst, 16) << outlineWidth;
        outlined = copied;
    }

    // Faded, the same line is copied at once and fades as a whole: the picture at 60% over
    // the backdrop (glyph by glyph, the outlines where glyphs meet would darken twice).
    text.alpha = 0.6f;
    const std::vector<uint8_t> faded = Draw(text);
    EXPECT_EQ(renderer->Ui().KeptLines(), kept);
    const int backdrop[3] = {76, 128, 178};
    int worst = 0;
    for (size_t i = 0; i < faded.size(); ++i) {
        if (i % 4 == 3) continue;
        const float expected = 0.6f * outlined[i] + 0.4f * static_cast<float>(backdrop[i % 4]);
        worst = std::max(worst, static_cast<int>(std::abs(faded[i] - expected) + 0.5f));
    }
    EXPECT_LE(worst, 3);

    // A line that changes size every frame (a tween) is never kept.
    UiItem growing;
    growing.kind = UiKind::Text;
    growing.text = "GO";
    growing.position = Vec2(160, 60);
    growing.size = Vec2(300, 100);
    for (int i = 0; i < 5; ++i) {
        growing.fontSize = 40.0f + 3.0f * static_cast<float>(i);
        Draw(growing);
    }
    EXPECT_EQ(renderer->Ui().KeptLines(), kept);
}

}  // namespace
}  // namespace frontend
