#include "frontend/ui/UiRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>

#include "engine/core/Log.h"
#include "frontend/render/Gl.h"
#include "frontend/ui/UiShaders.h"

namespace frontend {

using engine::Color;
using engine::Vec2;

UiRenderer::~UiRenderer() {
    if (vbo_ != 0) glDeleteBuffers(1, &vbo_);
    if (vao_ != 0) glDeleteVertexArrays(1, &vao_);
}

bool UiRenderer::Init(const std::string& fontPath) {
    const std::vector<std::string> attributes = {"aPosition", "aUv",      "aColor",       "aRect",
                                                 "aStyle",    "aOutline", "aOutlineWidth"};
    const char* kinds[] = {"PLAIN", "ROUNDED", "IMAGE", "TEXT"};
    for (int v = 0; v < 8; ++v) {
        const std::string fragment = std::string("#version 300 es\n#define ") + kinds[v % 4] +
                                     ((v & kRadial) ? "\n#define RADIAL\n" : "\n") +
                                     shaders::kUiFragmentBody;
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

float UiRenderer::ScaleFactor(const UiCanvas& canvas, int width, int height) {
    const float w = std::log2(static_cast<float>(width) / std::max(canvas.referenceSize.x, 1.0f));
    const float h = std::log2(static_cast<float>(height) / std::max(canvas.referenceSize.y, 1.0f));
    return std::exp2(w + (h - w) * std::clamp(canvas.matchWidthOrHeight, 0.0f, 1.0f));
}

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

void UiRenderer::Begin(int variant, const Texture* texture) {
    if (variant == batchVariant_ && texture == batchTexture_) return;
    Flush();
    batchVariant_ = variant;
    batchTexture_ = texture;
}

void UiRenderer::Flush() {
    const size_t end = batch_.size();
    if (end == batchStart_) return;
    runs_.push_back({batchVariant_, batchTexture_, batchStart_, end - batchStart_});
    batchStart_ = end;
}

void UiRenderer::Submit() {
    // One upload for the whole pass; a buffer replaced for every run would make a
    // software driver wait for the run before it.
    if (runs_.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch_.size() * sizeof(Vertex)),
                 batch_.data(), GL_STREAM_DRAW);
    int current = -1;
    for (const Run& run : runs_) {
        if (run.variant != current) {
            current = run.variant;
            ShaderProgram& program = programs_[static_cast<size_t>(current)];
            program.Use();
            program.Set("uScreen", screen_);
            program.Set("uTexture", 0);
        }
        if (run.texture != nullptr) run.texture->Bind(0);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(run.first), static_cast<GLsizei>(run.count));
        ++drawCalls_;
    }
}

void UiRenderer::Render(const std::vector<UiCanvas>& canvases, int width, int height) {
    drawCalls_ = 0;
    if (width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    screen_ = Vec2(static_cast<float>(width), static_cast<float>(height));
    glBindVertexArray(vao_);

    std::vector<const UiCanvas*> order;
    for (const UiCanvas& c : canvases) order.push_back(&c);
    std::stable_sort(order.begin(), order.end(), [](const UiCanvas* a, const UiCanvas* b) {
        return a->sortOrder < b->sortOrder;
    });
    for (const UiCanvas* canvas : order) {
        if (canvas->groupAlpha <= 0.0f) continue;
        const float scale = ScaleFactor(*canvas, width, height);
        for (const UiItem& item : canvas->items) DrawItem(item, scale, canvas->groupAlpha);
    }
    Flush();
    Submit();
    batch_.clear();
    runs_.clear();
    batchStart_ = 0;
    batchVariant_ = -1;
    batchTexture_ = nullptr;
    glBindVertexArray(0);
    glEnable(GL_DEPTH_TEST);
}

void UiRenderer::DrawItem(const UiItem& item, float scale, float groupAlpha) {
    const float alpha = groupAlpha * item.alpha;
    if (alpha <= 0.0f) return;
    const Vec2 size = item.size * scale;
    const Vec2 min = item.position * scale - size * item.pivot;
    Color color = item.color;
    color.a *= alpha;
    if (item.kind == UiKind::Text) {
        DrawText(item, min, size, scale, color);
        return;
    }
    const Vec2 max = min + size;
    Vertex style{};
    style.color = color;
    style.rect = engine::Vec4((min + max) * 0.5f, size * 0.5f);
    const float radius = std::min(item.cornerRadius * scale, std::min(size.x, size.y) * 0.5f);
    const bool cut = item.fill != FillMethod::None;
    style.style = engine::Vec4(0.0f, radius, static_cast<float>(item.fill),
                               cut ? std::clamp(item.fillAmount, 0.0f, 1.0f) : 1.0f);
    const int radial = item.fill == FillMethod::Radial ? kRadial : 0;
    auto texture = item.kind == UiKind::Image ? textures_.find(item.image) : textures_.end();
    if (texture != textures_.end() && texture->second.Valid()) {
        Begin(kImage | radial, &texture->second);
    } else {
        // Plain and rounded quads read no texture, so they join whatever batch is open
        // when it is theirs.
        Begin((radius > 0.0f ? kRounded : kPlain) | radial, nullptr);
    }
    Push({min, max, Vec2(0.0f), Vec2(1.0f)}, style);
}

void UiRenderer::DrawText(const UiItem& item, const Vec2& min, const Vec2& size, float scale,
                          const Color& color) {
    if (!font_.Valid() || item.text.empty()) return;
    const float px = item.fontSize * scale;
    std::vector<std::string_view> lines;
    std::string_view rest = item.text;
    while (true) {
        const size_t nl = rest.find('\n');
        lines.push_back(rest.substr(0, nl));
        if (nl == std::string_view::npos) break;
        rest = rest.substr(nl + 1);
    }
    const float lineHeight = px;
    const float blockHeight = lineHeight * static_cast<float>(lines.size());
    float top = min.y + (size.y - blockHeight) * 0.5f;
    glyphs_.clear();
    for (std::string_view line : lines) {
        const float width = font_.Measure(line, px);
        float x = min.x;
        if (item.align == TextAlign::Center) x = min.x + (size.x - width) * 0.5f;
        if (item.align == TextAlign::Right) x = min.x + size.x - width;
        font_.Layout(line, px, Vec2(x, top + font_.Ascent(px)), glyphs_);
        top += lineHeight;
    }
    Vertex style{};
    style.color = color;
    style.outline = item.outlineColor;
    style.outline.a *= color.a;
    style.outlineWidth = std::clamp(item.outlineWidth, 0.0f, 0.95f);
    style.rect = engine::Vec4(min + size * 0.5f, size * 0.5f);
    style.style = engine::Vec4(2.0f, font_.EdgeSoftness(px), 0.0f, 1.0f);
    Begin(kText, &font_.Atlas());
    for (const GlyphQuad& g : glyphs_) Push({g.min, g.max, g.uvMin, g.uvMax}, style);
}

}  // namespace frontend
