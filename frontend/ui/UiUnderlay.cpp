/*
 * Keeps the areas drawn in a pass and answers which single opaque colour, if any, lies under a
 * rectangle. Reset empties the list, AddCovered and AddFlat append to it, and FlatUnder searches
 * it from the newest back, so items must be added in the order they are drawn.
 */
#include "frontend/ui/UiUnderlay.h"

#include <algorithm>

namespace frontend {

using engine::Color;
using engine::Vec2;

namespace {

bool Overlaps(const Vec2& aMin, const Vec2& aMax, const Vec2& bMin, const Vec2& bMax) {
    return aMin.x < bMax.x && bMin.x < aMax.x && aMin.y < bMax.y && bMin.y < aMax.y;
}

bool Inside(const Vec2& min, const Vec2& max, const Vec2& outerMin, const Vec2& outerMax) {
    return min.x >= outerMin.x && min.y >= outerMin.y && max.x <= outerMax.x && max.y <= outerMax.y;
}

}  // namespace

void UiUnderlay::Reset(std::optional<Color> backdrop) {
    backdrop_ = backdrop;
    areas_.clear();
}

void UiUnderlay::AddCovered(Vec2 min, Vec2 max, const engine::Vec4& clip) {
    // The clip holds x, y, width and height; a width of zero or less leaves the rectangle
    // unclipped.
    if (clip.z > 0.0f) {
        min = glm::max(min, Vec2(clip.x, clip.y));
        max = glm::min(max, Vec2(clip.x + clip.z, clip.y + clip.w));
    }
    if (max.x <= min.x || max.y <= min.y) return;
    areas_.push_back({min, max});
}

void UiUnderlay::AddFlat(Vec2 min, Vec2 max, float radius, const Color& colour) {
    Area a;
    a.min = min - 2.0f;
    a.max = max + 2.0f;
    a.flat = true;
    a.colour = Color(colour.r, colour.g, colour.b, 1.0f);
    // A pixel further than one from the outline is wholly inside it.
    const float r = std::max(radius, 0.0f) + 1.0f;
    // For a 100 by 40 rectangle at the origin with radius 8, r is 9: the wide bar spans x 1 to 99
    // and y 9 to 31, the tall one x 9 to 91 and y 1 to 39.
    a.wideMin = Vec2(min.x + 1.0f, min.y + r);
    a.wideMax = Vec2(max.x - 1.0f, max.y - r);
    a.tallMin = Vec2(min.x + r, min.y + 1.0f);
    a.tallMax = Vec2(max.x - r, max.y - 1.0f);
    areas_.push_back(a);
}

std::optional<Color> UiUnderlay::FlatUnder(Vec2 min, Vec2 max) const {
    // The latest area that reaches the rectangle is what shows under it.
    for (auto it = areas_.rbegin(); it != areas_.rend(); ++it) {
        if (!Overlaps(min, max, it->min, it->max)) continue;
        if (it->flat && (Inside(min, max, it->wideMin, it->wideMax) ||
                         Inside(min, max, it->tallMin, it->tallMax)))
            return it->colour;
        // This area may have changed some of the pixels, so an older one can't settle the colour.
        return std::nullopt;
    }
    return backdrop_;
}

}  // namespace frontend
