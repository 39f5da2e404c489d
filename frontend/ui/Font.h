#pragma once
// A TrueType font baked once into a signed-distance atlas, so one atlas draws crisp
// text at any size and with outlines. Covers printable ASCII; other characters draw
// as '?'.
#include <algorithm>
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "frontend/ui/Texture.h"

namespace frontend {

struct GlyphQuad {
    engine::Vec2 min;  // top-left, in the text's pixels
    engine::Vec2 max;  // bottom-right
    engine::Vec2 uvMin;
    engine::Vec2 uvMax;
};

class Font {
  public:
    // Reads and bakes the file; false with a log line when it is missing or not a font.
    bool Load(const std::string& path);
    bool Valid() const { return atlas_.Valid(); }

    // Lays out one line from the pen position (x, baseline y) at `size` pixels per em
    // line height; returns the advance.
    float Layout(std::string_view line, float size, engine::Vec2 pen,
                 std::vector<GlyphQuad>& out) const;
    float Measure(std::string_view line, float size) const;
    // Distances from the baseline for a line of `size` pixels.
    float Ascent(float size) const { return ascent_ * size; }
    float Descent(float size) const { return descent_ * size; }
    const Texture& Atlas() const { return atlas_; }
    float AtlasLine() const { return atlasLine_; }
    // How much the atlas's distance value changes per screen pixel for text of `size`
    // pixels: the width of the antialiased edge.
    float EdgeSoftness(float size) const {
        return (128.0f / kPadding / 255.0f) * atlasLine_ / std::max(size, 1.0f);
    }
    // How many atlas pixels the distance field spans outside a glyph's edge.
    static constexpr int kPadding = 8;

  private:
    struct Glyph {
        float advance = 0;  // in base pixels
        float xOff = 0, yOff = 0, w = 0, h = 0;
        engine::Vec2 uvMin{0.0f}, uvMax{0.0f};
    };
    const Glyph& Find(char c) const;

    static constexpr float kBasePixels = 48.0f;
    std::vector<unsigned char> file_;
    std::array<Glyph, 96> glyphs_{};
    std::vector<float> kerning_;  // 96 x 96, base pixels
    float ascent_ = 0.8f;         // per pixel of size
    float descent_ = -0.2f;
    float atlasLine_ = kBasePixels;  // atlas pixels per line height
    Texture atlas_;
};

}  // namespace frontend
