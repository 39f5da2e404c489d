#pragma once
// The rectangle of a UI element, laid out inside its parent's rectangle by anchors
// (fractions of the parent), a pivot (fraction of itself), an anchored position and a
// size delta, in canvas units (screen pixels divided by the canvas's scale factor). The
// element's rotation and scale are its object's local rotation and scale.
// With fitSafeArea the element is laid out inside the screen's safe area (SafeArea)
// where it overlaps the parent, rather than inside the parent's whole rectangle.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

struct Rect {
    float x = 0, y = 0, width = 0, height = 0;  // x, y: bottom-left corner
    Vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Contains(const Vec2& p) const {
        return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height;
    }
};

class Canvas;

class RectTransform : public Component {
  public:
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    bool fitSafeArea = false;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("anchorMin", &RectTransform::anchorMin);
        f.Field("anchorMax", &RectTransform::anchorMax);
        f.Field("pivot", &RectTransform::pivot);
        f.Field("anchoredPosition", &RectTransform::anchoredPosition, {-100000, 100000});
        f.Field("sizeDelta", &RectTransform::sizeDelta, {-100000, 100000});
        f.Field("fitSafeArea", &RectTransform::fitSafeArea);
    }

    // Own rectangle relative to the parent rectangle's bottom-left corner, unscaled.
    Rect LocalRect() const;
    // Rectangle in canvas units from the root canvas's bottom-left corner, with the
    // scales of this element and its parents applied around their pivots.
    Rect CanvasRect() const;
    // The same in screen pixels.
    Rect ScreenRect() const;
    Vec2 size() const;

    // The rectangle of the parent element (the canvas area for a canvas's child), in the
    // parent's own units from its bottom-left corner; with fitSafeArea, the part of it
    // inside the safe area.
    Rect ParentRect() const;
    Canvas* RootCanvas() const;
    RectTransform* ParentRectTransform() const;

    // Places the element so that its pivot is at a screen point.
    void SetScreenPosition(const Vec2& screen);
};

}  // namespace engine
