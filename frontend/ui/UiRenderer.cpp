/*
 * Draws canvases of rectangles, pictures and text with as few GL calls as their order allows.
 * Drawing an item only appends vertices to one batch: Begin closes the current run when the shader
 * variant, texture or clip changes, Flush records its range, and Submit uploads the batch once and
 * draws the runs in order. Text is taken from the TextSheet when a line is kept there and from the
 * font's atlas otherwise. Render first publishes and fills the sheet, which borrows the same batch
 * and screen_, then draws the screen. underlay_ follows what lies beneath, so a see-through panel
 * over a flat colour can be drawn opaque.
 */
#include "frontend/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/core/Log.h"
#include "frontend/render/FramebufferKeeper.h"
#include "frontend/render/Gl.h"
#include "frontend/ui/UiShaders.h"

namespace frontend {

using engine::Color;
using engine::Vec2;
using engine::Vec3;

UiRenderer::~UiRenderer() {
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

// Builds the shader variants and the vertex layout. The result of loading the font is not passed
// on: without one, Init still succeeds and DrawText draws nothing.
bool UiRenderer::Init(const std::string& fontPath) {
    const std::vector<std::string> attributes = {"aPosition", "aUv",      "aColor",       "aRect",
                                                 "aStyle",    "aOutline", "aOutlineWidth"};
    const char* kinds[] = {"PLAIN", "ROUNDED", "IMAGE", "TEXT"};
    for (int v = 0; v < static_cast<int>(programs_.size()); ++v) {
        // A variant number is the kind in its low two bits plus a fill bit. No item is cut both
        // ways, so that combination is left unbuilt. For text the horizontal bit is free and
        // selects the outlined shader instead.
        if ((v & kHorizontal) && (v & kRadial)) continue;
        const char* fill = (v & kRadial) ? "#define RADIAL\n"
                           : (v & kHorizontal)
                               ? ((v & 3) == kText ? "#define OUTLINED\n" : "#define HORIZONTAL\n")
                               : "";
        // The version has to be the very first line of a GLSL ES shader, so the defines go in
        // after it.
        const std::string fragment = std::string("#version 300 es\n#define ") + kinds[v & 3] +
                                     "\n" + fill + shaders::kUiFragmentBody;
        if (!programs_[static_cast<size_t>(v)].Build("ui", shaders::kUiVertex, fragment.c_str(),
                                                     attributes)) {
            return false;
        }
    }
    font_.Load(fontPath);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    struct Attribute {
        const char* name;
        int size;
        size_t offset;
    };
    const Attribute layout[] = {{"aPosition", 2, offsetof(Vertex, x)},
                                {"aUv", 2, offsetof(Vertex, u)},
                                {"aColor", 4, offsetof(Vertex, color)},
                                {"aRect", 4, offsetof(Vertex, rect)},
                                {"aStyle", 4, offsetof(Vertex, style)},
                                {"aOutline", 4, offsetof(Vertex, outline)},
                                {"aOutlineWidth", 1, offsetof(Vertex, outlineWidth)}};
    // The row's position is the attribute location and the name is not read, so the rows have to
    // stay in the order of `attributes`.
    for (size_t i = 0; i < std::size(layout); ++i) {
        glEnableVertexAttribArray(static_cast<GLuint>(i));
        glVertexAttribPointer(static_cast<GLuint>(i), layout[i].size, GL_FLOAT, GL_FALSE,
                              sizeof(Vertex), reinterpret_cast<const void*>(layout[i].offset));
    }
    glBindVertexArray(0);
    return true;
}

void UiRenderer::RegisterTexture(const std::string& name, Texture texture) {
    textures_[name] = std::move(texture);
}

const Texture* UiRenderer::DrawnTexture(const std::string& name, int width, int height) {
    Texture& texture = textures_[name];
    if (texture.AllocateDrawn(width, height)) return &texture;
    // An empty entry left behind would make FindTexture answer null for this name without asking
    // textureSource_.
    textures_.erase(name);
    return nullptr;
}

// Blends the two ratios as logarithms, so doubling one side and halving the other cancel out: 2
// and 0.5 at a match of 0.5 give exp2(0) = 1, where a plain mean would give 1.25. Width and height
// must be above zero, which Render checks.
float UiRenderer::ScaleFactor(const UiCanvas& canvas, int width, int height) {
    const float w = std::log2(static_cast<float>(width) / std::max(canvas.referenceSize.x, 1.0f));
    const float h = std::log2(static_cast<float>(height) / std::max(canvas.referenceSize.y, 1.0f));
    return std::exp2(w + (h - w) * std::clamp(canvas.matchWidthOrHeight, 0.0f, 1.0f));
}

// Two triangles that share the diagonal from min to max. The coordinates simply follow the
// corners, so passing uvMin.y above uvMax.y turns the picture over. Begin must have been called
// for the right state.
void UiRenderer::Push(const Quad& q, const Vertex& style) {
    Vertex v = style;
    auto corner = [&](float x, float y, float u, float w) {
        v.x = x;
        v.y = y;
        v.u = u;
        v.v = w;
        batch_.push_back(v);
    };
    corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
    corner(q.max.x, q.min.y, q.uvMax.x, q.uvMin.y);
    corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
    corner(q.min.x, q.min.y, q.uvMin.x, q.uvMin.y);
    corner(q.max.x, q.max.y, q.uvMax.x, q.uvMax.y);
    corner(q.min.x, q.max.y, q.uvMin.x, q.uvMax.y);
}

// The point given as `centre` must see the whole outline, or the fan's triangles would overlap or
// spill outside it. Each edge adds nine vertices to the run the caller opened.
void UiRenderer::PushShape(const std::vector<Vec2>& outline, const Vec2& centre,
                           const Color& color) {
    // A fan over the outline in the solid colour, then a one-pixel band outside it that
    // fades to clear: antialiased edges from vertex colours alone, so the pixels run
    // the plainest shader.
    Vertex v{};
    v.style = engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    auto put = [&](const Vec2& p, float alpha) {
        v.x = p.x;
        v.y = p.y;
        v.color = Color(color.r, color.g, color.b, color.a * alpha);
        batch_.push_back(v);
    };
    const size_t n = outline.size();
    for (size_t i = 0; i < n; ++i) {
        const Vec2& a = outline[i];
        const Vec2& b = outline[(i + 1) % n];
        put(centre, 1.0f);
        put(a, 1.0f);
        put(b, 1.0f);
        const Vec2 da = a - centre;
        const Vec2 db = b - centre;
        // A point that coincides with the centre has no outward direction; normalising it would
        // give NaN, so it stays where it is.
        const Vec2 fa = a + (glm::length(da) > 1e-4f ? glm::normalize(da) : Vec2(0.0f));
        const Vec2 fb = b + (glm::length(db) > 1e-4f ? glm::normalize(db) : Vec2(0.0f));
        put(a, 1.0f);
        put(fa, 0.0f);
        put(fb, 0.0f);
        put(a, 1.0f);
        put(fb, 0.0f);
        put(b, 1.0f);
    }
}

// Builds a rounded rectangle, or a pie of a circle when radialFill is below 1, from plain coloured
// triangles. It calls Begin itself, twice for a rectangle, because the inside may go unblended
// while the fading rim may not.
void UiRenderer::PushRoundedRect(const Vec2& min, const Vec2& max, float radius, const Color& color,
                                 float radialFill, const engine::Vec4& clip) {
    const Vec2 centre = (min + max) * 0.5f;
    // Half a pixel in, so the fading band straddles the true edge.
    const Vec2 lo = min + 0.5f;
    const Vec2 hi = max - 0.5f;
    // For a box from 10 to 50 the solid part spans 10.5 to 49.5 and the band fades out to 9.5, so
    // half coverage falls on 10. The radius shrinks by the same half pixel, and the limits keep it
    // from going negative or past half the box.
    radius = std::max(0.0f, std::min(radius - 0.5f, std::min(hi.x - lo.x, hi.y - lo.y) * 0.5f));
    outline_.clear();
    if (radialFill < 1.0f) {
        // A pie of the circle the item is, clockwise from the top.
        const float r = std::min(hi.x - lo.x, hi.y - lo.y) * 0.5f;
        const int steps = std::max(3, static_cast<int>(48.0f * radialFill));
        outline_.push_back(centre);
        for (int i = 0; i <= steps; ++i) {
            const float a =
                6.2831853f * radialFill * static_cast<float>(i) / static_cast<float>(steps);
            outline_.push_back(centre + Vec2(std::sin(a), -std::cos(a)) * r);
        }
        // The pie's centre is a corner of the shape: fan from a point inside instead.
        Vec2 inside(0.0f);
        for (const Vec2& p : outline_) inside += p;
        inside /= static_cast<float>(outline_.size());
        Begin(kPlain, nullptr, clip);
        // Up to half a circle the pie is convex, so the mean of its points sees them all. Past
        // half it is notched at the centre, and only the centre itself is sure to.
        PushShape(outline_, radialFill > 0.5f ? centre : inside, color);
        return;
    }
    if (radius <= 0.5f) radius = 0.0f;  // square corners: no fans
    // One segment per three pixels of radius, from 1 to 10: a radius of 12 gets 4 and one of 40
    // gets 10.
    const int segments = radius > 0.0f ? std::clamp(static_cast<int>(radius / 3.0f), 1, 10) : 0;
    // Clockwise on screen from the top right, matching the angles below, which start at straight
    // up for corner 0 and advance a quarter turn per corner.
    const Vec2 corners[4] = {{hi.x - radius, lo.y + radius},
                             {hi.x - radius, hi.y - radius},
                             {lo.x + radius, hi.y - radius},
                             {lo.x + radius, lo.y + radius}};
    // Each outline point with its outward direction (from its corner's centre).
    normals_.clear();
    for (int c = 0; c < 4; ++c) {
        for (int i = 0; i <= segments; ++i) {
            // A square corner has one point, and 0.5 gives it the diagonal. Scaled by the root of
            // two, its normal becomes one pixel along both axes, so the band is a full pixel wide
            // on both sides.
            const float a =
                1.5707963f *
                (static_cast<float>(c) - 1.0f +
                 (segments > 0 ? static_cast<float>(i) / static_cast<float>(segments) : 0.5f));
            const Vec2 out(std::cos(a), std::sin(a));
            outline_.push_back(corners[c] + out * radius);
            normals_.push_back(segments > 0 ? out : out * 1.4142135f);
        }
    }
    Vertex v{};
    v.style = engine::Vec4(0.0f, 0.0f, 0.0f, 1.0f);
    auto put = [&](const Vec2& p, float alpha) {
        v.x = p.x;
        v.y = p.y;
        v.color = Color(color.r, color.g, color.b, color.a * alpha);
        batch_.push_back(v);
    };
    auto rect = [&](const Vec2& a, const Vec2& b) {
        if (b.x - a.x <= 0.0f || b.y - a.y <= 0.0f) return;
        put(a, 1.0f);
        put(Vec2(b.x, a.y), 1.0f);
        put(b, 1.0f);
        put(a, 1.0f);
        put(b, 1.0f);
        put(Vec2(a.x, b.y), 1.0f);
    };
    // The inside as big rectangles (the middle, and the sides between the corners) and
    // a small fan in each corner: rectangles cover whole tiles, which a software
    // rasteriser fills fastest, where a fan from the centre spreads long thin
    // triangles over every tile of the panel.
    Begin(color.a >= 0.999f ? kPlain | kOpaque : kPlain, nullptr, clip);
    // The middle takes the full height and the two strips only the part between the corners. With
    // square corners the strips have no width and `rect` drops them.
    rect(Vec2(lo.x + radius, lo.y), Vec2(hi.x - radius, hi.y));
    rect(Vec2(lo.x, lo.y + radius), Vec2(lo.x + radius, hi.y - radius));
    rect(Vec2(hi.x - radius, lo.y + radius), Vec2(hi.x, hi.y - radius));
    // Each corner as one triangle from its centre to the ends of its arc, then the part
    // between that chord and the arc cut in halves again and again: big triangles over
    // the middle and small ones along the rim. A fan from the centre would pile every
    // triangle onto the tiles around it (a circle's four fans meet at its centre), and a
    // software rasteriser walks each triangle's edges through every tile it touches.
    const size_t perCorner = static_cast<size_t>(segments) + 1;
    for (size_t c = 0; c < 4 && segments > 0; ++c) {
        // The corner's own stretch of the outline, perCorner points long.
        const Vec2* arc = &outline_[c * perCorner];
        put(corners[c], 1.0f);
        put(arc[0], 1.0f);
        put(arc[perCorner - 1], 1.0f);
        size_t spans[2 * 16];  // pairs of arc indices still to halve; at most log2 deep
        size_t open = 0;
        spans[open++] = 0;
        spans[open++] = perCorner - 1;
        while (open > 0) {
            // Popped in the reverse of the order pushed, so b comes first. Four segments give the
            // arc triangles (0, 2, 4), then (2, 3, 4), then (0, 1, 2); spans of one step have
            // nothing left between chord and arc.
            const size_t b = spans[--open], a = spans[--open];
            if (b - a < 2) continue;
            const size_t m = (a + b) / 2;
            put(arc[a], 1.0f);
            put(arc[m], 1.0f);
            put(arc[b], 1.0f);
            spans[open++] = a;
            spans[open++] = m;
            spans[open++] = m;
            spans[open++] = b;
        }
    }
    // A one-pixel band outside the outline fading to clear: antialiased edges from
    // vertex colours alone.
    Begin(kPlain, nullptr, clip);
    const size_t n = outline_.size();
    for (size_t i = 0; i < n; ++i) {
        const size_t j = (i + 1) % n;
        const Vec2& a = outline_[i];
        const Vec2& b = outline_[j];
        // On a circle one arc can end where the next begins, and that edge has no length.
        if (a == b) continue;
        put(a, 1.0f);
        put(a + normals_[i], 0.0f);
        put(b + normals_[j], 0.0f);
        put(a, 1.0f);
        put(b + normals_[j], 0.0f);
        put(b, 1.0f);
    }
}

// Must come before the vertices it describes. Neighbouring items with the same state share a run,
// and a change with nothing pushed in between leaves no empty run, as Flush skips it.
void UiRenderer::Begin(int variant, const Texture* texture, const engine::Vec4& clip) {
    if (variant == batchVariant_ && texture == batchTexture_ && clip == batchClip_) return;
    Flush();
    batchVariant_ = variant;
    batchTexture_ = texture;
    batchClip_ = clip;
}

// A name is looked up first and then asked of textureSource_ once. It is marked before the call,
// so one that fails is not tried again on each frame.
const Texture* UiRenderer::FindTexture(const std::string& name) {
    auto it = textures_.find(name);
    if (it != textures_.end()) return it->second.Valid() ? &it->second : nullptr;
    if (!textureSource_ || name.empty() || asked_.count(name) != 0) return nullptr;
    asked_[name] = true;
    Texture made;
    if (!textureSource_(name, made) || !made.Valid()) return nullptr;
    return &(textures_[name] = std::move(made));
}

// The quads are laid out around a pen at zero, so one run serves the text wherever it stands.
// Sizes 20.0 and 20.1 share the key 80 and use the layout of whichever came first.
const UiRenderer::GlyphRun& UiRenderer::RunOf(std::string_view line, float px) {
    // Keyed by the text and the size to a quarter pixel.
    runKey_.assign(line);
    runKey_ += '\x1f';
    runKey_ += std::to_string(static_cast<int>(std::lround(px * 4.0f)));
    auto it = glyphRuns_.find(runKey_);
    if (it == glyphRuns_.end()) {
        GlyphRun run;
        run.width = font_.Layout(line, px, Vec2(0.0f), run.quads);
        run.px = px;
        it = glyphRuns_.emplace(runKey_, std::move(run)).first;
    }
    it->second.lastUsed = frame_;
    return it->second;
}

// Makes no GL call: it only notes the range of vertices since the last run.
void UiRenderer::Flush() {
    const size_t end = batch_.size();
    if (end == batchStart_) return;
    runs_.push_back({batchVariant_, batchTexture_, batchClip_, batchStart_, end - batchStart_});
    batchStart_ = end;
}

// Expects the vertex array bound, screen_ set to the target's size, ordinary alpha blending on and
// scissoring off, since the trackers below start from that state and only issue changes.
void UiRenderer::Submit() {
    // One upload for the whole pass; a buffer replaced for every run would make a
    // software driver wait for the run before it.
    if (runs_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)),
                 batch_.data(), GL_STREAM_DRAW);
    int current = -1;
    int blending = 0;  // the blend bits, as Render set it up
    const Texture* bound = nullptr;
    engine::Vec4 clip(0.0f);
    for (const Run& run : runs_) {
        const int blend = run.variant & kBlendBits;
        if (blend != blending) {
            if (blend == kOpaque) {
                glDisable(GL_BLEND);
            } else {
                if (blending == kOpaque) glEnable(GL_BLEND);
                // Premultiplied colours already carry their alpha, so their source factor is one;
                // multiplying again would darken soft edges.
                glBlendFuncSeparate(blend == kPremultiplied ? GL_ONE : GL_SRC_ALPHA,
                                    GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            }
            blending = blend;
        }
        if (run.clip != clip) {
            clip = run.clip;
            // A clip is x, y, width, height from the top-left, and a width of zero means none. The
            // box is rounded outwards: on a screen 960 high, (10.5, 100, 50, 20.25) becomes x 10,
            // y 839, 51 wide and 21 high.
            if (clip.z > 0.0f) {
                glEnable(GL_SCISSOR_TEST);
                // Scissor boxes count from the bottom-left corner.
                const int x0 = static_cast<int>(std::floor(clip.x));
                const int y1 = static_cast<int>(std::ceil(screen_.y - clip.y));
                const int x1 = static_cast<int>(std::ceil(clip.x + clip.z));
                const int y0 = static_cast<int>(std::floor(screen_.y - clip.y - clip.w));
                glScissor(x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0));
            } else {
                glDisable(GL_SCISSOR_TEST);
            }
        }
        // The blend bits choose GL state and not a shader, so they are masked off before indexing.
        // uScreen is set anew in each Submit because the sheet and the screen differ in size.
        if ((run.variant & ~kBlendBits) != current) {
            current = run.variant & ~kBlendBits;
            ShaderProgram& program = programs_[static_cast<size_t>(current)];
            program.Use();
            program.Set("uScreen", screen_);
            program.Set("uTexture", 0);
        }
        // Runs without a texture leave the bound one in place, so a picture, a plain panel and the
        // same picture again bind once.
        if (run.texture != nullptr && run.texture != bound) {
            run.texture->Bind(0);
            bound = run.texture;
        }
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++drawCalls_;
    }
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_BLEND);
}

// Draws one frame over whatever the target holds. frame_ is the clock for the sheet and the glyph
// runs, so this is meant to be called once per frame.
void UiRenderer::Render(const std::vector<UiCanvas>& canvases, int width, int height) {
    drawCalls_ = 0;
    ++frame_;
    if (width <= 0 || height <= 0) return;
    // Textures made on first use (icons) render offscreen: make them before this pass
    // sets its state up.
    if (textureSource_)
        for (const UiCanvas& c : canvases)
            for (const UiItem& item : c.items)
                if (item.kind == UiKind::Image && textures_.count(item.image) == 0)
                    FindTexture(item.image);
    // Has to come before the state below, because it changes the viewport, the blending, the
    // vertex array and screen_.
    DrawDueLines();
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    screen_ = Vec2(static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(vao_);

    std::vector<const UiCanvas*> order;
    for (const UiCanvas& c : canvases) order.push_back(&c);
    // Stable, so canvases with equal sortOrder keep the order they were given in.
    std::stable_sort(order.begin(), order.end(), [](const UiCanvas* a, const UiCanvas* b) {
        return a->sortOrder < b->sortOrder;
    });
    // An opaque plain rectangle over the whole screen hides everything drawn before it:
    // that is skipped, and the rectangle becomes a clear, which costs a software renderer
    // far less than shading every pixel of the screen.
    size_t startCanvas = 0, startItem = 0;
    // What the target held before is unknown, so no panel may be blended by hand until a flat
    // colour has been laid down.
    underlay_.Reset(std::nullopt);
    for (size_t c = 0; c < order.size(); ++c) {
        const UiCanvas& canvas = *order[c];
        // A canvas that is fading lets what lies under it show through, so it hides nothing.
        if (canvas.groupAlpha < 1.0f) continue;
        const float scale = ScaleFactor(canvas, width, height);
        for (size_t i = 0; i < canvas.items.size(); ++i)
            if (CoversScreen(canvas.items[i], scale)) {
                // The search runs to the end, so the last covering rectangle wins and drawing
                // resumes just after it.
                startCanvas = c;
                startItem = i + 1;
                const Color& k = canvas.items[i].color;
                // A clear obeys the scissor box and would otherwise fill only part of the screen.
                glDisable(GL_SCISSOR_TEST);
                glClearColor(k.r, k.g, k.b, 1.0f);
                glClear(GL_COLOR_BUFFER_BIT);
                underlay_.Reset(k);
            }
    }
    for (size_t c = startCanvas; c < order.size(); ++c) {
        const UiCanvas* canvas = order[c];
        if (canvas->groupAlpha <= 0.0f) continue;
        const float scale = ScaleFactor(*canvas, width, height);
        // Only the first canvas drawn is entered part of the way through; the later ones start at
        // their first item.
        for (size_t i = c == startCanvas ? startItem : 0; i < canvas->items.size(); ++i)
            DrawItem(canvas->items[i], scale, canvas->groupAlpha);
    }
    Flush();
    Submit();
    ResetBatch();
    // Runs not drawn for a while (texts that changed) are dropped once there are many.
    if (glyphRuns_.size() > 2048)
        std::erase_if(glyphRuns_, [&](const auto& r) { return r.second.lastUsed + 120 < frame_; });
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

void UiRenderer::ResetBatch() {
    batch_.clear();
    runs_.clear();
    batchStart_ = 0;
    // No variant is -1, so the first Begin afterwards always takes its state over. Call this only
    // after Submit, as it drops the vertices the runs refer to.
    batchVariant_ = -1;
    batchTexture_ = nullptr;
    batchClip_ = engine::Vec4(0.0f);
}

// Answers only for a plain, uncut, unclipped and practically opaque rectangle whose corners round
// off less than half a pixel. The canvas's own alpha is checked by Render, which must also have
// set screen_.
bool UiRenderer::CoversScreen(const UiItem& item, float scale) const {
    if (item.kind != UiKind::Rect || item.fill != FillMethod::None || item.clip.z > 0.0f)
        return false;
    if (item.color.a * item.alpha < 0.999f || item.cornerRadius * scale >= 0.5f) return false;
    const Vec2 size = item.size * scale;
    const Vec2 min = item.position * scale - size * item.pivot;
    return min.x <= 0.0f && min.y <= 0.0f && min.x + size.x >= screen_.x &&
           min.y + size.y >= screen_.y;
}

// Works out the item's box in pixels, draws it and tells underlay_ what became of that area. A
// panel of 0.8 at alpha 0.5 over a flat 0.2 is drawn as an opaque 0.5, which spares the blending
// and leaves a flat colour for the next panel.
void UiRenderer::DrawItem(const UiItem& item, float scale, float groupAlpha) {
    const float alpha = groupAlpha * item.alpha;
    if (alpha <= 0.0f) return;
    const Vec2 size = item.size * scale;
    // The pivot is a fraction of the size: a box 100 wide at x 270 with pivot 0.5 starts at 220.
    const Vec2 min = item.position * scale - size * item.pivot;
    Color color = item.color;
    color.a *= alpha;
    const size_t first = batch_.size();
    if (item.kind == UiKind::Text) {
        DrawText(item, min, size, scale, color);
    } else {
        const Texture* texture = item.kind == UiKind::Image ? FindTexture(item.image) : nullptr;
        const bool plain = texture == nullptr && item.fill == FillMethod::None;
        // A see-through panel over one flat colour is drawn opaque in the blended colour.
        if (plain && color.a < 0.999f)
            if (const std::optional<Color> under =
                    underlay_.FlatUnder(min - 2.0f, min + size + 2.0f))
                color = Color(glm::mix(Vec3(*under), Vec3(color), color.a), 1.0f);
        DrawShape(item, min, size, scale, color, texture);
        // A clipped panel fills only part of its box, so it may not be recorded as flat.
        if (plain && color.a >= 0.999f && item.clip.z <= 0.0f) {
            const float radius =
                std::min(item.cornerRadius * scale, std::min(size.x, size.y) * 0.5f);
            underlay_.AddFlat(min, min + size, radius, color);
            return;
        }
    }
    // An item that pushed nothing, such as a picture without ink, leaves the colour beneath as it
    // was.
    if (batch_.size() == first) return;
    Vec2 lo(batch_[first].x, batch_[first].y), hi = lo;
    for (size_t i = first + 1; i < batch_.size(); ++i) {
        lo = glm::min(lo, Vec2(batch_[i].x, batch_[i].y));
        hi = glm::max(hi, Vec2(batch_[i].x, batch_[i].y));
    }
    underlay_.AddCovered(lo - 1.0f, hi + 1.0f, item.clip);
}

// Picks the cheapest way to draw the shape: a picture as one quad, an uncut panel or a round pie
// as triangles, and the other cut shapes as one quad whose shader does the cutting.
void UiRenderer::DrawShape(const UiItem& item, const Vec2& min, const Vec2& size, float scale,
                           const Color& color, const Texture* texture) {
    const Vec2 max = min + size;
    Vertex style{};
    style.color = color;
    style.rect = engine::Vec4((min + max) * 0.5f, size * 0.5f);
    const float radius = std::min(item.cornerRadius * scale, std::min(size.x, size.y) * 0.5f);
    const bool cut = item.fill != FillMethod::None;
    style.style = engine::Vec4(0.0f, radius, static_cast<float>(item.fill),
                               cut ? std::clamp(item.fillAmount, 0.0f, 1.0f) : 1.0f);
    const int fillVariant = item.fill == FillMethod::Radial       ? kRadial
                            : item.fill == FillMethod::Horizontal ? kHorizontal
                                                                  : 0;
    // Square to within half a pixel and rounded all the way, thus a circle. Only then does the pie
    // that PushRoundedRect builds match the item's outline.
    const bool round = std::abs(size.x - size.y) < 0.5f && radius >= size.x * 0.5f - 0.5f;
    if (texture != nullptr && texture->Drawn()) {
        // A picture the GPU drew: rows bottom first, colours premultiplied.
        style.color = Color(Vec3(color) * color.a, color.a);
        Begin(kImage | fillVariant | kPremultiplied, texture, item.clip);
        Push({min, max, Vec2(0.0f, 1.0f), Vec2(1.0f, 0.0f)}, style);
        return;
    }
    if (texture != nullptr) {
        // Only the picture's ink: its clear texels would cost a blended pixel each.
        const engine::Vec4& ink = texture->InkUv();
        if (ink.z <= ink.x || ink.w <= ink.y) return;
        Begin(kImage | fillVariant, texture, item.clip);
        const size_t first = batch_.size();
        // The same fractions cut both the box and the picture, so the ink keeps its place and
        // scale: ink from 0.125 to 0.5 of a box 100 wide covers pixels 12.5 to 50.
        Push({min + Vec2(ink.x, ink.y) * size, min + Vec2(ink.z, ink.w) * size, Vec2(ink.x, ink.y),
              Vec2(ink.z, ink.w)},
             style);
        if (item.rotation != 0.0f) {
            // The turn is about the middle of the item and not of its ink, so trimming does not
            // shift it. With y pointing down, a positive angle turns clockwise.
            const Vec2 centre = (min + max) * 0.5f;
            const float c = std::cos(item.rotation), s = std::sin(item.rotation);
            for (size_t i = first; i < batch_.size(); ++i) {
                const Vec2 d = Vec2(batch_[i].x, batch_[i].y) - centre;
                batch_[i].x = centre.x + c * d.x - s * d.y;
                batch_[i].y = centre.y + s * d.x + c * d.y;
            }
        }
        return;
    } else if (item.fill == FillMethod::None || (item.fill == FillMethod::Radial && round)) {
        // Built from triangles: the pixels then only copy a colour.
        PushRoundedRect(
            min, max, radius, color,
            item.fill == FillMethod::Radial ? std::clamp(item.fillAmount, 0.0f, 1.0f) : 1.0f,
            item.clip);
        return;
    } else {
        // Plain and rounded quads read no texture, so they join whatever batch is open
        // when it is theirs.
        Begin((radius > 0.0f ? kRounded : kPlain) | fillVariant, nullptr, item.clip);
    }
    Push({min, max, Vec2(0.0f), Vec2(1.0f)}, style);
}

// Splits the text at line breaks, centres the block vertically in the box and draws line by line,
// from the sheet where it can. A block taller than its box sticks out equally above and below.
void UiRenderer::DrawText(const UiItem& item, const Vec2& min, const Vec2& size, float scale,
                          const Color& color) {
    if (!font_.Valid() || item.text.empty()) return;
    const float px = item.fontSize * scale;
    std::vector<std::string_view>& lines = lines_;
    lines.clear();
    std::string_view rest = item.text;
    while (true) {
        const size_t nl = rest.find('\n');
        // The views point into item.text and are good for this call only. An empty line, also one
        // after a final break, draws nothing but still takes up its height.
        lines.push_back(rest.substr(0, nl));
        if (nl == std::string_view::npos) break;
        rest = rest.substr(nl + 1);
    }
    const float lineHeight = px;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    const float top = min.y + (size.y - blockHeight) * 0.5f;
    Vertex style{};
    style.color = color;
    style.outline = item.outlineColor;
    style.outline.a *= color.a;
    style.outlineWidth = std::clamp(item.outlineWidth, 0.0f, 0.95f);
    style.rect = engine::Vec4(min + size * 0.5f, size * 0.5f);
    style.style = engine::Vec4(2.0f, font_.EdgeSoftness(px), 0.0f, 1.0f);
    const bool outlined = style.outlineWidth > 0.001f && style.outline.a > 0.0f;
    float screenInset = 0.0f;
    Vec2 uvInset(0.0f);
    TextInsets(style.outlineWidth, px, screenInset, uvInset);
    for (size_t l = 0; l < lines.size(); ++l) {
        const GlyphRun& run = RunOf(lines[l], px);
        float x = min.x;
        if (item.align == TextAlign::Center) x = min.x + (size.x - run.width) * 0.5f;
        if (item.align == TextAlign::Right) x = min.x + size.x - run.width;
        // The pen sits on the baseline. In a box 100 high, two lines of 20 start at 30, and with
        // an ascent of 0.8 the second baseline is at 30 + 20 + 16 = 66.
        const Vec2 pen(x, top + lineHeight * static_cast<float>(l) + font_.Ascent(px));
        // DrawKept also counts the line as shown, so it must be asked on each frame, even while
        // its answer is no.
        if (run.quads.empty() || DrawKept(lines[l], run, pen, screenInset, item, style)) continue;
        Begin(outlined ? kOutlinedText : kText, &font_.Atlas(), item.clip);
        PushGlyphs(run, pen, style, screenInset, uvInset);
    }
}

void UiRenderer::TextInsets(float outlineWidth, float px, float& screen, Vec2& uv) const {
    // Glyph cells carry the whole distance band; every pixel of a glyph quad runs the
    // distance-field shader.
    const float atlasInset = std::max(0.0f, Font::kPadding * (1.0f - outlineWidth) - 1.5f);
    uv = atlasInset / Vec2(static_cast<float>(font_.Atlas().Width()),
                           static_cast<float>(font_.Atlas().Height()));
    screen = atlasInset * px / font_.AtlasLine();
}

void UiRenderer::PushGlyphs(const GlyphRun& run, const Vec2& pen, const Vertex& style,
                            float screenInset, const Vec2& uvInset) {
    // A cell has 8 atlas pixels of padding on each side and the inset is at most 6.5, so a quad
    // cannot turn inside out.
    for (const GlyphQuad& g : run.quads)
        Push({pen + g.min + screenInset, pen + g.max - screenInset, g.uvMin + uvInset,
              g.uvMax - uvInset},
             style);
}

// Returns false while the line is not yet in the picture, and the caller then draws its glyphs.
// Either way the line is counted as shown, which is what gets it queued.
bool UiRenderer::DrawKept(std::string_view line, const GlyphRun& run, const Vec2& pen,
                          float screenInset, const UiItem& item, const Vertex& style) {
    const Color& c = style.color;
    const bool outlined = style.outlineWidth > 0.001f && style.outline.a > 0.0f;
    // The item's own outline colour, before fading: with the faded one, each step of a fade would
    // make a new key.
    const Color outline = outlined ? item.outlineColor : Color(0.0f);
    TextSheet::KeyOf(line, run.px, c, outline, outlined ? style.outlineWidth : 0.0f, sheetKey_);
    bool isNew = false;
    TextSheet::Entry& e = sheet_.Show(sheetKey_, frame_, isNew);
    if (isNew)
        e.look =
            TextSheet::LookOf(line, run.px, Color(c.r, c.g, c.b, 1.0f), outline,
                              outlined ? style.outlineWidth : 0.0f, pen, run.quads, screenInset);
    if (!e.drawn) return false;
    // Moved by whole pixels from where the picture has it: the copy takes each texel as
    // it is, and a line that moves steps by whole pixels.
    const TextSheet::Slot& slot = e.slot;
    // With the slot at 100, its pen at 103, a phase of 0.3 and the line's pen at 50.3, the quad
    // starts at 100 + round(-53) = 47, which puts the pen back on 47 + 3.3 = 50.3.
    const Vec2 at = Vec2(static_cast<float>(slot.x), static_cast<float>(slot.y)) +
                    glm::round(pen - slot.pen - e.look.phase);
    const engine::Vec4 uv = sheet_.UvOf(slot);
    Vertex copy{};
    // The picture already holds the line's colours multiplied by their alpha, so fading scales all
    // four channels alike.
    copy.color = Color(c.a, c.a, c.a, c.a);
    Begin(kImage | kPremultiplied, &sheet_.Picture(), item.clip);
    Push({at, at + Vec2(static_cast<float>(slot.w), static_cast<float>(slot.h)), Vec2(uv.x, uv.y),
          Vec2(uv.z, uv.w)},
         copy);
    return true;
}

// Publishes the lines drawn in on the last frame, then draws the ones now due into the sheet
// through the same batch as the screen. It leaves the batch empty and screen_ at the sheet's size,
// which Render sets again.
void UiRenderer::DrawDueLines() {
    if (sheet_.Copying()) {
        FramebufferKeeper keep;
        sheet_.Publish();
    }
    const std::vector<TextSheet::Entry*> due = sheet_.TakeDue(frame_);
    if (due.empty() || !font_.Valid()) return;
    FramebufferKeeper keep;
    if (!sheet_.BeginDrawing(due)) return;
    screen_ = Vec2(static_cast<float>(TextSheet::kWidth), static_cast<float>(TextSheet::kHeight));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // Blended over clear texels this leaves colours multiplied by their alpha.
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glBindVertexArray(vao_);
    for (const TextSheet::Entry* e : due) {
        const TextSheet::Look& look = e->look;
        Vertex style{};
        style.color = look.color;
        style.outline = look.outline;
        style.outlineWidth = look.outlineWidth;
        style.style = engine::Vec4(2.0f, font_.EdgeSoftness(look.px), 0.0f, 1.0f);
        float screenInset = 0.0f;
        Vec2 uvInset(0.0f);
        TextInsets(look.outlineWidth, look.px, screenInset, uvInset);
        Begin(look.outlineWidth > 0.0f ? kOutlinedText : kText, &font_.Atlas(), engine::Vec4(0.0f));
        // Whole texels plus the phase the line had on screen, so the copy has the same soft edges
        // as the glyphs it replaces. No clip is used, as the slot was sized to hold the line.
        PushGlyphs(RunOf(look.text, look.px), e->slot.pen + look.phase, style, screenInset,
                   uvInset);
    }
    Flush();
    Submit();
    // The draw calls have been issued by now, and the entries wait in the sheet for the next
    // frame's Publish.
    sheet_.EndDrawing(due);
    ResetBatch();
    glBindVertexArray(0);
}

}  // namespace frontend
