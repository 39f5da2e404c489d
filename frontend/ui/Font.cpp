/*
 * Turns a TrueType file into a single-channel distance atlas with a table of glyph metrics, and
 * lays out lines of text from that table. Load does all the baking; Layout afterwards only reads
 * stored numbers and makes no GL calls. Metrics are kept as fractions of the line height, so the
 * size in pixels is the one factor Layout applies. Measure runs Layout itself and keeps only the
 * width, so the two cannot disagree.
 */
#include "frontend/ui/Font.h"

#include <stb_truetype.h>

#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace frontend {

bool Font::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::Log::Warning("Font: cannot read " + path + "; text is not drawn");
        return false;
    }
    file_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    stbtt_fontinfo info;
    if (file_.empty() ||
        stbtt_InitFont(&info, file_.data(), stbtt_GetFontOffsetForIndex(file_.data(), 0)) == 0) {
        engine::Log::Warning("Font: " + path + " is not a TrueType font; text is not drawn");
        return false;
    }
    const float scale = stbtt_ScaleForPixelHeight(&info, kBasePixels);
    int asc = 0, desc = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &asc, &desc, &gap);
    // The font's descent is negative, so asc - desc is the full line. With asc 1600 and desc -400
    // the scale is 48 / 2000 = 0.024, the line is 48 pixels, ascent_ 0.8 and descent_ -0.2.
    const float lineHeight = static_cast<float>(asc - desc) * scale;
    ascent_ = static_cast<float>(asc) * scale / lineHeight;
    descent_ = static_cast<float>(desc) * scale / lineHeight;

    // Shelf packing into one atlas, glyphs in code order.
    const int atlasW = 1024;
    const int atlasH = 512;
    std::vector<uint8_t> pixels(static_cast<size_t>(atlasW * atlasH), 0);
    int x = 1, y = 1, rowH = 0;
    for (int i = 0; i < 96; ++i) {
        const int cp = 32 + i;
        Glyph& g = glyphs_[static_cast<size_t>(i)];
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, cp, &advance, &lsb);
        g.advance = static_cast<float>(advance) * scale;
        int w = 0, h = 0, xo = 0, yo = 0;
        // The glyph's edge is stored as 128 and the value falls by 128 / 8 = 16 per atlas pixel,
        // reaching 0 at the rim of the padding; EdgeSoftness relies on the same slope.
        unsigned char* sdf = stbtt_GetCodepointSDF(&info, scale, cp, kPadding, 128,
                                                   128.0f / kPadding, &w, &h, &xo, &yo);
        // A character without an outline, such as the space, has no bitmap. Its advance is already
        // set and its width stays 0, which tells Layout to emit no quad.
        if (sdf == nullptr) continue;
        if (x + w + 1 > atlasW) {
            x = 1;
            y += rowH + 1;
            rowH = 0;
        }
        if (y + h + 1 > atlasH) {
            stbtt_FreeSDF(sdf, nullptr);
            engine::Log::Warning("Font: atlas full; some glyphs are missing");
            break;
        }
        for (int r = 0; r < h; ++r) {
            std::copy(sdf + r * w, sdf + (r + 1) * w, pixels.begin() + (y + r) * atlasW + x);
        }
        stbtt_FreeSDF(sdf, nullptr);
        g.xOff = static_cast<float>(xo);
        g.yOff = static_cast<float>(yo);
        g.w = static_cast<float>(w);
        g.h = static_cast<float>(h);
        g.uvMin = engine::Vec2(static_cast<float>(x) / atlasW, static_cast<float>(y) / atlasH);
        g.uvMax =
            engine::Vec2(static_cast<float>(x + w) / atlasW, static_cast<float>(y + h) / atlasH);
        x += w + 1;
        rowH = std::max(rowH, h);
    }
    kerning_.assign(96 * 96, 0.0f);
    for (int a = 0; a < 96; ++a) {
        for (int b = 0; b < 96; ++b) {
            // The row is the left character and the column the right one: 'A' then 'V' is 33 * 96
            // + 54 = 3222.
            kerning_[static_cast<size_t>(a * 96 + b)] =
                static_cast<float>(stbtt_GetCodepointKernAdvance(&info, 32 + a, 32 + b)) * scale;
        }
    }
    // Sizes are given as line heights; glyph metrics are stored per base pixel of that.
    const float toLine = 1.0f / lineHeight;
    atlasLine_ = lineHeight;
    for (Glyph& g : glyphs_) {
        g.advance *= toLine;
        g.xOff *= toLine;
        g.yOff *= toLine;
        g.w *= toLine;
        g.h *= toLine;
    }
    for (float& k : kerning_) k *= toLine;
    return atlas_.Upload(atlasW, atlasH, 1, pixels);
}

const Font::Glyph& Font::Find(char c) const {
    // Bytes above 127 land past the table and become '?', one for each byte, so a two-byte UTF-8
    // character draws two.
    const int i = static_cast<unsigned char>(c) - 32;
    if (i < 0 || i >= 96) return glyphs_['?' - 32];
    return glyphs_[static_cast<size_t>(i)];
}

float Font::Layout(std::string_view line, float size, engine::Vec2 pen,
                   std::vector<GlyphQuad>& out) const {
    const float start = pen.x;
    for (size_t i = 0; i < line.size(); ++i) {
        const Glyph& g = Find(line[i]);
        if (g.w > 0.0f) {
            const engine::Vec2 min(pen.x + g.xOff * size, pen.y + g.yOff * size);
            out.push_back({min, min + engine::Vec2(g.w, g.h) * size, g.uvMin, g.uvMax});
        }
        pen.x += g.advance * size;
        // Kerning goes by the real characters: a pair with one outside the table gets none,
        // although '?' is drawn for it.
        if (i + 1 < line.size()) {
            const int a = static_cast<unsigned char>(line[i]) - 32;
            const int b = static_cast<unsigned char>(line[i + 1]) - 32;
            if (a >= 0 && a < 96 && b >= 0 && b < 96)
                pen.x += kerning_[static_cast<size_t>(a * 96 + b)] * size;
        }
    }
    return pen.x - start;
}

float Font::Measure(std::string_view line, float size) const {
    std::vector<GlyphQuad> scratch;
    return Layout(line, size, engine::Vec2(0.0f), scratch);
}

}  // namespace frontend
