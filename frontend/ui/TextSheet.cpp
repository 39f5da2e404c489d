/*
 * Keeps a table of text lines by key and moves each steady one through three states: queued, drawn
 * into a GPU texture, then copied into the texture the UI samples. A line first shown on frame 10
 * is queued on 11, drawn in on 12 and published at the start of 13; until then the caller draws
 * its glyphs. On each frame Publish has to run before TakeDue, because copies_ points at entries
 * that TakeDue may erase or give new places. Both textures share one layout, so a slot means the
 * same texels in each.
 */
#include "frontend/ui/TextSheet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"
#include "frontend/render/Gl.h"

namespace frontend {
namespace {

// Lines not shown for this many frames are forgotten once there are many.
constexpr std::uint64_t kForgetAfter = 300;
constexpr size_t kManyLines = 1024;

// One texel of margin before the extent, one after it and one for the pen's phase, which shifts
// the line by less than a pixel. An extent from -1.3 to 40.2 gives 41 + 2 + 3 = 46.
int SlotWidth(const TextSheet::Look& look) {
    return static_cast<int>(std::ceil(look.hi.x) - std::floor(look.lo.x)) + 3;
}
int SlotHeight(const TextSheet::Look& look) {
    return static_cast<int>(std::ceil(look.hi.y) - std::floor(look.lo.y)) + 3;
}

}  // namespace

TextSheet::~TextSheet() {
    if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
}

bool TextSheet::Fits(const Look& look) {
    // A line without quads has lo past hi and fails here. The height limit is a quarter of the
    // sheet, 256 texels.
    return look.hi.x > look.lo.x && look.hi.y > look.lo.y && SlotWidth(look) <= kWidth &&
           SlotHeight(look) <= kHeight / 4;
}

TextSheet::Entry& TextSheet::Show(const std::string& key, std::uint64_t frame, bool& isNew) {
    auto [it, inserted] = entries_.try_emplace(key);
    Entry& e = it->second;
    isNew = inserted;
    // A gap of even one frame restarts the run. A new entry starts its run on this very frame, so
    // it cannot be queued below before its look has been filled in.
    if (inserted || e.lastSeen + 1 < frame) e.streakStart = frame;
    e.lastSeen = frame;
    if (!e.drawn && !e.copying && !e.queued && e.streakStart < frame && !refused_ && Fits(e.look)) {
        e.queued = true;
        due_.push_back(key);
    }
    return e;
}

// Runs before the frame's lines are shown, so a line still on screen was last seen on frame - 1.
std::vector<TextSheet::Entry*> TextSheet::TakeDue(std::uint64_t frame) {
    std::vector<Entry*> due;
    for (const std::string& key : due_) {
        auto it = entries_.find(key);
        if (it == entries_.end()) continue;
        it->second.queued = false;
        if (it->second.lastSeen + 1 >= frame && !it->second.drawn && !it->second.copying)
            due.push_back(&it->second);
    }
    due_.clear();
    if (entries_.size() > kManyLines)
        std::erase_if(entries_, [&](const auto& e) {
            return e.second.lastSeen + kForgetAfter < frame && !e.second.queued;
        });
    // Entries erased above were not shown lately, so none of `due` is among them.
    bool placedAll = true;
    // Place comes first in the condition so that it runs for each line, even after one has failed.
    for (Entry* e : due) placedAll = Place(*e) && placedAll;
    if (!placedAll) {
        // Full: start again with only the lines shown now.
        Empty();
        // The places are about to be handed out again, so no old slot may be sampled any more;
        // these lines go back to glyphs until they are published anew.
        for (auto& [key, e] : entries_) e.drawn = e.copying = false;
        copies_.clear();
        due.clear();
        // A line that finds no place even now is left out and stays drawn by glyph.
        for (auto& [key, e] : entries_)
            if (e.lastSeen + 1 >= frame && Place(e)) due.push_back(&e);
    }
    for (Entry* e : due) e->copying = true;
    return due;
}

bool TextSheet::Place(Entry& entry) {
    if (!Fits(entry.look)) return false;
    const int w = SlotWidth(entry.look), h = SlotHeight(entry.look);
    // Rows of lines of about one height, each filled from the left.
    Shelf* shelf = nullptr;
    // A line of height 20 accepts shelves from 20 to 27 texels high, so little height is wasted. A
    // shelf keeps the height of the line that opened it.
    for (Shelf& s : shelves_)
        if (s.h >= h && s.h <= h + h / 4 + 2 && s.used + w <= kWidth) {
            shelf = &s;
            break;
        }
    if (shelf == nullptr) {
        if (nextShelf_ + h > kHeight) return false;
        shelves_.push_back({nextShelf_, h, 0});
        nextShelf_ += h;
        shelf = &shelves_.back();
    }
    Slot& slot = entry.slot;
    slot.x = shelf->used;
    slot.y = shelf->y;
    slot.w = w;
    slot.h = h;
    // The floor makes the pen's place a whole texel; the phase is added only when drawing.
    slot.pen = engine::Vec2(static_cast<float>(slot.x + 1) - std::floor(entry.look.lo.x),
                            static_cast<float>(slot.y + 1) - std::floor(entry.look.lo.y));
    shelf->used += w;
    return true;
}

void TextSheet::Empty() {
    shelves_.clear();
    nextShelf_ = 0;
}

size_t TextSheet::Drawn() const {
    return static_cast<size_t>(std::count_if(entries_.begin(), entries_.end(), [](const auto& e) {
        return e.second.drawn || e.second.copying;
    }));
}

bool TextSheet::Bind() {
    if (refused_) return false;
    if (fbo_ == 0) {
        if (!drawn_.AllocateDrawn(kWidth, kHeight) || !picture_.AllocateBlank(kWidth, kHeight))
            return Refuse();
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, drawn_.Id(), 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            engine::Log::Warning("TextSheet: the driver refuses the sheet; text is drawn by glyph");
            return Refuse();
        }
    }
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    return true;
}

bool TextSheet::Refuse() {
    // Nothing sets this back: Show stops queueing, Bind keeps failing, and clearing the flags
    // sends the lines back to glyphs.
    refused_ = true;
    for (auto& [key, e] : entries_) e.drawn = e.copying = false;
    copies_.clear();
    return false;
}

bool TextSheet::BeginDrawing(const std::vector<Entry*>& due) {
    if (!Bind()) return false;
    glViewport(0, 0, kWidth, kHeight);
    glEnable(GL_SCISSOR_TEST);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    // Only the new places are wiped, as their neighbours hold lines that are still in use. A slot
    // at y 100 and 20 high starts at 1024 - 100 - 20 = 904 from the bottom.
    for (const Entry* e : due) {
        // Scissor boxes count from the bottom-left corner.
        glScissor(e->slot.x, kHeight - e->slot.y - e->slot.h, e->slot.w, e->slot.h);
        glClear(GL_COLOR_BUFFER_BIT);
    }
    glDisable(GL_SCISSOR_TEST);
    return true;
}

TextSheet::Look TextSheet::LookOf(std::string_view text, float px, const engine::Color& color,
                                  const engine::Color& outline, float outlineWidth,
                                  engine::Vec2 pen, const std::vector<GlyphQuad>& quads,
                                  float inset) {
    Look look;
    look.text.assign(text);
    look.px = px;
    look.color = color;
    look.outline = outline;
    look.outlineWidth = outlineWidth;
    // The fraction of a pixel: a pen at (10.3, 50.75) has phase (0.3, 0.75).
    look.phase = pen - glm::floor(pen);
    look.lo = engine::Vec2(1e9f);
    look.hi = engine::Vec2(-1e9f);
    for (const GlyphQuad& g : quads) {
        look.lo = glm::min(look.lo, g.min + inset);
        look.hi = glm::max(look.hi, g.max - inset);
    }
    return look;
}

void TextSheet::EndDrawing(const std::vector<Entry*>& due) {
    copies_.insert(copies_.end(), due.begin(), due.end());
}

void TextSheet::Publish() {
    if (copies_.empty() || fbo_ == 0 || refused_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, fbo_);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    for (Entry* e : copies_) {
        const Slot& s = e->slot;
        copy_.resize(static_cast<size_t>(s.w) * static_cast<size_t>(s.h) * 4);
        const int bottom = kHeight - s.y - s.h;
        glReadPixels(s.x, bottom, s.w, s.h, GL_RGBA, GL_UNSIGNED_BYTE, copy_.data());
        picture_.Replace(s.x, bottom, s.w, s.h, copy_);
        // From here on the line may be sampled; its pixels are in the picture.
        e->copying = false;
        e->drawn = true;
    }
    copies_.clear();
}

void TextSheet::KeyOf(std::string_view text, float px, const engine::Color& color,
                      const engine::Color& outline, float outlineWidth, std::string& key) {
    auto level = [](float v) {
        return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
    };
    char tail[96];
    std::snprintf(tail, sizeof tail, "\x1f%ld %d %d %d %d %d %d %d %ld", std::lround(px * 4.0f),
                  level(color.r), level(color.g), level(color.b), level(outline.r),
                  level(outline.g), level(outline.b), level(outline.a),
                  std::lround(outlineWidth * 1000.0f));
    key.assign(text);
    key += tail;
}

engine::Vec4 TextSheet::UvOf(const Slot& slot) const {
    const float w = static_cast<float>(kWidth), h = static_cast<float>(kHeight);
    // Slots count rows from the top and texture coordinates from the bottom: y 256 of 1024 becomes
    // 0.75.
    return {static_cast<float>(slot.x) / w, 1.0f - static_cast<float>(slot.y) / h,
            static_cast<float>(slot.x + slot.w) / w,
            1.0f - static_cast<float>(slot.y + slot.h) / h};
}

}  // namespace frontend
