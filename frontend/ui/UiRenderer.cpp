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
    if (!program_.Build("ui", shaders::kUiVertex, shaders::kUiFragment)) return false;
    font_.Load(fontPath);
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const auto position = static_cast<GLuint>(program_.AttribLocation("aPosition"));
    const auto uv = static_cast<GLuint>(program_.AttribLocation("aUv"));
    glEnableVertexAttribArray(position);
    glVertexAttribPointer(position, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(0));
    glEnableVertexAttribArray(uv);
    glVertexAttribPointer(uv, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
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

void UiRenderer::Submit(const std::vector<Vertex>& vertices) {
    if (vertices.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)),
                 vertices.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
    ++drawCalls_;
}

void UiRenderer::Render(const std::vector<UiCanvas>& canvases, int width, int height) {
    drawCalls_ = 0;
    if (width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    program_.Use();
    program_.Set("uScreen", Vec2(static_cast<float>(width), static_cast<float>(height)));
    program_.Set("uTexture", 0);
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
    program_.Set("uColor", color);
    program_.Set("uRect", engine::Vec4((min + max) * 0.5f, size * 0.5f));
    program_.Set("uRadius", std::min(item.cornerRadius * scale, std::min(size.x, size.y) * 0.5f));
    program_.Set("uFill",
                 Vec2(static_cast<float>(item.fill), std::clamp(item.fillAmount, 0.0f, 1.0f)));
    auto texture = item.kind == UiKind::Image ? textures_.find(item.image) : textures_.end();
    if (texture != textures_.end() && texture->second.Valid()) {
        texture->second.Bind(0);
        program_.Set("uMode", 1);
    } else {
        program_.Set("uMode", 0);
    }
    scratch_ = {{min.x, min.y, 0, 0}, {max.x, min.y, 1, 0}, {max.x, max.y, 1, 1},
                {min.x, min.y, 0, 0}, {max.x, max.y, 1, 1}, {min.x, max.y, 0, 1}};
    Submit(scratch_);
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
    scratch_.clear();
    for (const GlyphQuad& g : glyphs_) {
        scratch_.push_back({g.min.x, g.min.y, g.uvMin.x, g.uvMin.y});
        scratch_.push_back({g.max.x, g.min.y, g.uvMax.x, g.uvMin.y});
        scratch_.push_back({g.max.x, g.max.y, g.uvMax.x, g.uvMax.y});
        scratch_.push_back({g.min.x, g.min.y, g.uvMin.x, g.uvMin.y});
        scratch_.push_back({g.max.x, g.max.y, g.uvMax.x, g.uvMax.y});
        scratch_.push_back({g.min.x, g.max.y, g.uvMin.x, g.uvMax.y});
    }
    Color outline = item.outlineColor;
    outline.a *= color.a;
    program_.Set("uMode", 2);
    program_.Set("uColor", color);
    program_.Set("uOutline", outline);
    program_.Set("uOutlineWidth", std::clamp(item.outlineWidth, 0.0f, 0.95f));
    program_.Set("uFill", Vec2(0.0f));
    program_.Set("uRect", engine::Vec4(min + size * 0.5f, size * 0.5f));
    font_.Atlas().Bind(0);
    Submit(scratch_);
}

}  // namespace frontend
