#pragma once
// Lines of text kept as pictures in one texture. A line shown on two frames in a row at
// the same size and colours is drawn once into a free place of the sheet, and from then
// on the UI pass copies its pixels from there: a copy of an RGBA picture at one texel a
// pixel costs a software renderer a fraction of running the distance-field shader over
// every glyph, whose padded quads also overlap. Text that changes every frame (a size or
// colour tweened) is never kept. When the sheet is full it is emptied, and the lines
// still shown are drawn in again.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "frontend/ui/Font.h"
#include "frontend/ui/Texture.h"

namespace frontend {

class TextSheet {
  public:
    static constexpr int kWidth = 2048, kHeight = 1024;  // texels

    // What a line looks like; the fill's alpha is 1 and the outline's its own (the
    // item's alpha is applied when the line is copied).
    struct Look {
        std::string text;
        float px = 0.0f;
        engine::Color color{1.0f};
        engine::Color outline{0.0f};
        float outlineWidth = 0.0f;
        // The glyphs' extent around the pen (x at the line's start, y on the baseline).
        engine::Vec2 lo{0.0f}, hi{0.0f};
        // Where the pen fell inside its pixel when the line was first shown: the picture
        // is drawn at that phase, so a line that stays put looks as its glyphs would.
        engine::Vec2 phase{0.0f};
    };
    // A place in the sheet: x, y from its top-left corner, in texels; `pen` is where the
    // line's pen sits there (whole texels).
    struct Slot {
        int x = 0, y = 0, w = 0, h = 0;
        engine::Vec2 pen{0.0f};
    };
    struct Entry {
        Look look;
        Slot slot;
        std::uint64_t streakStart = 0;  // first frame of the run of frames it was shown in
        std::uint64_t lastSeen = 0;
        bool drawn = false;    // its pixels are in the picture at `slot`
        bool queued = false;   // waiting to be drawn in
        bool copying = false;  // drawn in, copied into the picture on the next frame
    };

    TextSheet() = default;
    ~TextSheet();
    TextSheet(const TextSheet&) = delete;
    TextSheet& operator=(const TextSheet&) = delete;

    // The line of that key, counted as shown on `frame`; `isNew` says its look is still
    // to be filled in. A line shown on the frame before too is queued to be drawn in.
    Entry& Show(const std::string& key, std::uint64_t frame, bool& isNew);
    // The queued lines still shown, each given a place (the sheet is emptied first when
    // they do not fit); the caller draws them in, then they count as drawn.
    std::vector<Entry*> TakeDue(std::uint64_t frame);
    // Binds the framebuffer the lines are drawn in, over the whole sheet (creating it on
    // first use), and clears the places of `due`; false when the driver refuses it, and
    // then nothing is ever kept.
    bool BeginDrawing(const std::vector<Entry*>& due);
    // The lines of `due` are drawn in: the next frame copies them into the picture the
    // UI samples. On llvmpipe a texture the GPU drew into makes every pass that samples
    // it wait for the frame's pixels before it goes on (the scene's among them); an
    // uploaded one does not. By the next frame the swap has waited for the lines, so
    // reading them back waits for nothing.
    void EndDrawing(const std::vector<Entry*>& due);
    // Copies the lines drawn in on the last frame into the picture (needs the context).
    void Publish();
    bool Copying() const { return !copies_.empty(); }
    // The look of a line laid out as `quads` (drawn `inset` pixels inside each) with its
    // pen at `pen` on the screen.
    static Look LookOf(std::string_view text, float px, const engine::Color& color,
                       const engine::Color& outline, float outlineWidth, engine::Vec2 pen,
                       const std::vector<GlyphQuad>& quads, float inset);
    // The key of a line: its text, its size to a quarter pixel, its colours to a level.
    static void KeyOf(std::string_view text, float px, const engine::Color& color,
                      const engine::Color& outline, float outlineWidth, std::string& key);
    const Texture& Picture() const { return picture_; }
    // A slot's corners as texture coordinates (top-left, bottom-right; rows bottom first).
    engine::Vec4 UvOf(const Slot& slot) const;
    size_t Kept() const { return entries_.size(); }
    // Lines drawn into the sheet, copied into its picture or about to be (for tests).
    size_t Drawn() const;
    // The largest line kept; longer or taller ones are always drawn glyph by glyph.
    static bool Fits(const Look& look);

  private:
    struct Shelf {
        int y = 0, h = 0, used = 0;
    };
    bool Place(Entry& entry);
    void Empty();
    bool Bind();
    bool Refuse();

    std::unordered_map<std::string, Entry> entries_;
    std::vector<std::string> due_;
    std::vector<Shelf> shelves_;
    int nextShelf_ = 0;
    Texture drawn_;    // what the lines are drawn into
    Texture picture_;  // what the UI samples: the drawn places, uploaded
    unsigned fbo_ = 0;
    std::vector<uint8_t> copy_;
    std::vector<Entry*> copies_;  // drawn in on the last frame
    bool refused_ = false;
};

}  // namespace frontend
