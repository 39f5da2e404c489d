/*
 * Turns anchors, pivot, offset and scale into rectangles, and a screen point back into an offset.
 * LocalRect needs ParentRect, which asks the parent for its size, so a query climbs until it meets
 * a canvas or runs out of parent rectangles. CanvasRect climbs the same way to add positions and
 * scales, and ScreenRect multiplies by the canvas's scale factor. Nothing is cached, so changes
 * show in the next query and deep trees cost more.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/SafeArea.h"

namespace engine {

PB_COMPONENT(RectTransform);

RectTransform* RectTransform::ParentRectTransform() const {
    if (GetComponent<Canvas>() != nullptr) return nullptr;  // a canvas is a root
    Transform* p = transform().parent();
    // Looks at the immediate parent only; if that has no RectTransform, ParentRect falls back to
    // the canvas size.
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    // The loop does not stop at the first match, so the outermost canvas wins.
    for (Transform* t = &transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

Rect RectTransform::ParentRect() const {
    if (GetComponent<Canvas>() != nullptr) return {0, 0, 0, 0};
    RectTransform* p = ParentRectTransform();
    Canvas* c = RootCanvas();
    const Vec2 s = p ? p->size() : (c ? c->size() : Vec2(0));
    const Rect whole{0, 0, s.x, s.y};
    if (!fitSafeArea) return whole;
    // The safe area in canvas units, then in the parent's units.
    const float k = c ? c->scaleFactor() : 1.0f;
    const Rect safe = SafeArea::ScreenRect();
    Rect area{safe.x / k, safe.y / k, safe.width / k, safe.height / k};
    if (p != nullptr) {
        const Rect pr = p->CanvasRect();
        const float sx = pr.width != 0 ? s.x / pr.width : 1.0f;
        const float sy = pr.height != 0 ? s.y / pr.height : 1.0f;
        // Undoes the parent's position and scale. For a parent at x = 100, 400 units wide but 200
        // on the canvas, a safe edge at 150 becomes (150 - 100) * 2 = 100.
        area = {(area.x - pr.x) * sx, (area.y - pr.y) * sy, area.width * sx, area.height * sy};
    }
    const float x0 = std::max(area.x, 0.0f), y0 = std::max(area.y, 0.0f);
    const float x1 = std::min(area.x + area.width, s.x), y1 = std::min(area.y + area.height, s.y);
    // If the safe area misses the parent, the whole parent is used instead of an empty rectangle.
    if (x1 <= x0 || y1 <= y0) return whole;
    return {x0, y0, x1 - x0, y1 - y0};
}

Rect RectTransform::LocalRect() const {
    if (auto* canvas = GetComponent<Canvas>()) {
        const Vec2 s = canvas->size();
        return {0, 0, s.x, s.y};
    }
    const Rect p = ParentRect();
    const float ax0 = p.x + p.width * anchorMin.x, ax1 = p.x + p.width * anchorMax.x;
    const float ay0 = p.y + p.height * anchorMin.y, ay1 = p.y + p.height * anchorMax.y;
    // sizeDelta adds to the anchor span: anchors 0 and 1 in a parent 800 wide with sizeDelta -40
    // give 760.
    const float w = (ax1 - ax0) + sizeDelta.x;
    const float h = (ay1 - ay0) + sizeDelta.y;
    // The pivot is set at its own fraction of the anchor span, then moved by anchoredPosition. In
    // that 760 example a centred pivot lies at 400, so the left edge is at 20.
    const float px = ax0 + (ax1 - ax0) * pivot.x + anchoredPosition.x;
    const float py = ay0 + (ay1 - ay0) * pivot.y + anchoredPosition.y;
    return {px - w * pivot.x, py - h * pivot.y, w, h};
}

Vec2 RectTransform::size() const {
    const Rect r = LocalRect();
    return {r.width, r.height};
}

Rect RectTransform::CanvasRect() const {
    const Rect local = LocalRect();
    if (GetComponent<Canvas>() != nullptr) return local;
    Rect parentAbs{0, 0, 0, 0};
    float parentScaleX = 1.0f, parentScaleY = 1.0f;
    if (RectTransform* p = ParentRectTransform()) {
        parentAbs = p->CanvasRect();
        const Vec2 ps = p->size();
        // Canvas width over unscaled width gives the combined scale of the parent and its
        // ancestors; a zero size counts as unscaled.
        parentScaleX = ps.x != 0 ? parentAbs.width / ps.x : 1.0f;
        parentScaleY = ps.y != 0 ? parentAbs.height / ps.y : 1.0f;
    }
    const Vec3 s = transform().localScale();
    // The element's own scale is left out here, since the pivot must stay put while the element
    // grows around it. A width of 100 at x = 50 with scale 2 and a centred pivot keeps the pivot
    // at 100 and spans 0 to 200.
    const float pivotX = parentAbs.x + (local.x + local.width * pivot.x) * parentScaleX;
    const float pivotY = parentAbs.y + (local.y + local.height * pivot.y) * parentScaleY;
    const float w = local.width * parentScaleX * s.x;
    const float h = local.height * parentScaleY * s.y;
    return {pivotX - w * pivot.x, pivotY - h * pivot.y, w, h};
}

Rect RectTransform::ScreenRect() const {
    const Rect r = CanvasRect();
    Canvas* c = RootCanvas();
    const float k = c ? c->scaleFactor() : 1.0f;
    return {r.x * k, r.y * k, r.width * k, r.height * k};
}

void RectTransform::SetScreenPosition(const Vec2& screen) {
    const Rect r = ScreenRect();
    const Vec2 current(r.x + r.width * pivot.x, r.y + r.height * pivot.y);
    Canvas* c = RootCanvas();
    float k = c ? c->scaleFactor() : 1.0f;
    if (RectTransform* p = ParentRectTransform()) {
        const Vec2 ps = p->size();
        const Rect pr = p->CanvasRect();
        if (ps.x != 0) k *= pr.width / ps.x;
    }
    // An element scaled to nothing has no offset that would reach the point, so it stays where it
    // is.
    if (k == 0) return;
    // Moving by the remaining distance avoids solving for the anchors: 30 pixels to the right at k
    // = 2 adds 15 units.
    anchoredPosition += (screen - current) / k;
}

}  // namespace engine
