#pragma once
// The 2D canvas pass over the 3D scene: canvases in sort order, each scaled from its
// reference resolution to the screen, items in list order with group alpha, each
// clipped to its window when it has one. Lines of text are laid out once into glyph
// runs and kept while they are drawn, so a steady screen lays out no text; a line that
// stays as it is is drawn once into a sheet of pictures and copied from there.
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "frontend/render/ShaderProgram.h"
#include "frontend/scene/FrameDescription.h"
#include "frontend/ui/Font.h"
#include "frontend/ui/TextSheet.h"
#include "frontend/ui/Texture.h"
#include "frontend/ui/UiUnderlay.h"

namespace frontend {

class UiRenderer {
  public:
    UiRenderer() = default;
    ~UiRenderer();
    UiRenderer(const UiRenderer&) = delete;
    UiRenderer& operator=(const UiRenderer&) = delete;

    // Needs a current GL context. Without the font, text items are skipped.
    bool Init(const std::string& fontPath = PB_FONT_FILE);
    // Images refer to textures by name; a missing name draws the item's plain colour.
    void RegisterTexture(const std::string& name, Texture texture);
    bool HasTexture(const std::string& name) const { return textures_.count(name) != 0; }
    // The texture of that name as storage of that size for the GPU to draw into (a live
    // preview), kept from frame to frame while its size holds; null when refused.
    const Texture* DrawnTexture(const std::string& name, int width, int height);
    // Asked once for a texture name no one registered (icons made on first use); it
    // fills the texture and returns true, or returns false and the name draws plain.
    using TextureSource = std::function<bool(const std::string& name, Texture& out)>;
    void SetTextureSource(TextureSource source) { textureSource_ = std::move(source); }
    // Glyph runs kept now (for tests and the benchmark).
    size_t CachedRuns() const { return glyphRuns_.size(); }
    // Lines of text whose pictures are in the sheet now (for tests and the benchmark).
    size_t KeptLines() const { return sheet_.Drawn(); }
    void Render(const std::vector<UiCanvas>& canvases, int width, int height);
    int DrawCalls() const { return drawCalls_; }
    const Font& TextFont() const { return font_; }

    // Canvas units to pixels, as a canvas scaler matching width or height does.
    static float ScaleFactor(const UiCanvas& canvas, int width, int height);

  private:
    struct Vertex {
        float x, y, u, v;
        engine::Color color;
        engine::Vec4 rect;   // centre, half size
        engine::Vec4 style;  // mode, radius, fill method, fill amount
        engine::Color outline;
        float outlineWidth;
    };
    struct Quad {
        engine::Vec2 min, max, uvMin, uvMax;
    };
    void DrawItem(const UiItem& item, float scale, float alpha);
    void DrawShape(const UiItem& item, const engine::Vec2& min, const engine::Vec2& size,
                   float scale, const engine::Color& color, const Texture* texture);
    // An opaque plain rectangle over the whole screen (drawn as a clear).
    bool CoversScreen(const UiItem& item, float scale) const;
    void DrawText(const UiItem& item, const engine::Vec2& min, const engine::Vec2& size,
                  float scale, const engine::Color& color);
    void Push(const Quad& q, const Vertex& style);
    void PushShape(const std::vector<engine::Vec2>& outline, const engine::Vec2& centre,
                   const engine::Color& color);
    // radialFill < 1 draws that part of the circle inscribed in the rectangle.
    // An opaque colour draws its inside without blending, its soft edge blended.
    void PushRoundedRect(const engine::Vec2& min, const engine::Vec2& max, float radius,
                         const engine::Color& color, float radialFill, const engine::Vec4& clip);
    // Draws what is batched when the next quad needs another texture, and at the end.
    // Quads of one kind and texture draw together; another kind or texture first draws
    // what is batched.
    void Begin(int variant, const Texture* texture, const engine::Vec4& clip);
    const Texture* FindTexture(const std::string& name);
    // The laid-out glyphs of one line at one size, from the cache.
    struct GlyphRun {
        std::vector<GlyphQuad> quads;  // pen at (0, baseline 0)
        float width = 0.0f;
        float px = 0.0f;  // the size it was laid out at
        std::uint64_t lastUsed = 0;
    };
    const GlyphRun& RunOf(std::string_view line, float px);
    // How far a glyph's quad is drawn inside its cell: only as much of the distance band
    // as the outline needs, plus a pixel for the soft edge (screen pixels, atlas uv).
    void TextInsets(float outlineWidth, float px, float& screen, engine::Vec2& uv) const;
    void PushGlyphs(const GlyphRun& run, const engine::Vec2& pen, const Vertex& style,
                    float screenInset, const engine::Vec2& uvInset);
    // Copies the line from the sheet when its picture is there (true), and counts it as
    // shown either way.
    bool DrawKept(std::string_view line, const GlyphRun& run, const engine::Vec2& pen,
                  float screenInset, const UiItem& item, const Vertex& style);
    // Draws the lines due into the sheet, before the pass.
    void DrawDueLines();
    void ResetBatch();
    void Flush();
    void Submit();

    // Fragment variants: the kind plus at most one of the fills. kOpaque on a batch
    // draws it without blending (not a shader of its own): a software renderer fills
    // opaque pixels in about half the time of blended ones. kPremultiplied blends a
    // batch whose colours are already multiplied by their alpha (drawn textures).
    static constexpr int kPlain = 0, kRounded = 1, kImage = 2, kText = 3, kHorizontal = 4,
                         kRadial = 8, kOpaque = 16, kPremultiplied = 32;
    static constexpr int kBlendBits = kOpaque | kPremultiplied;
    // Text is never cut, so its fill bit picks the shader that also draws an outline.
    static constexpr int kOutlinedText = kText | kHorizontal;

    std::array<ShaderProgram, 12> programs_;
    int batchVariant_ = -1;
    engine::Vec2 screen_{0.0f};
    Font font_;
    std::map<std::string, Texture> textures_;
    unsigned vao_ = 0;
    unsigned vbo_ = 0;
    struct Run {
        int variant;
        const Texture* texture;
        engine::Vec4 clip;
        size_t first;
        size_t count;
    };
    std::vector<Vertex> batch_;  // the whole pass's vertices
    std::vector<Run> runs_;
    size_t batchStart_ = 0;
    const Texture* batchTexture_ = nullptr;  // none: the variant reads no texture
    engine::Vec4 batchClip_{0.0f};
    TextureSource textureSource_;
    std::map<std::string, bool> asked_;  // names the source was asked for
    std::unordered_map<std::string, GlyphRun> glyphRuns_;
    std::string runKey_;
    TextSheet sheet_;
    std::string sheetKey_;
    std::vector<std::string_view> lines_;
    std::uint64_t frame_ = 0;
    std::vector<engine::Vec2> outline_;
    std::vector<engine::Vec2> normals_;
    UiUnderlay underlay_;
    int drawCalls_ = 0;
};

}  // namespace frontend
