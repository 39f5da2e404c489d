/*
 * Turns a world position into a marker position in screen pixels. SetCanvasPos projects the object
 * and gathers the sizes, Place decides by arithmetic alone between the object's own point and the
 * border, and PointTip reads the placed marker's rectangle, so it belongs after SetCanvasPos.
 */
#include "game/foundation/PellikUtil.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace game {

PellikUtil::Placement PellikUtil::Place(engine::Vec3 p, engine::Vec2 markerSize, float s,
                                        engine::Vec2 screenSize, engine::Vec2 reference) {
    const float w = markerSize.x;
    const float h = markerSize.y;
    const float W = screenSize.x;
    const float H = screenSize.y;
    if (p.z > 1.0f) p.z = 1.0f;

    // The right limit is 0.976 W + 22 less half the marker: W = 1000 and w = 100 give 948.
    const bool onScreen = p.z > 0.0f && p.x / s > w * 0.5f &&
                          p.x < 22.0f - 0.024f * W + W - w * 0.5f && p.y / s > h * 0.5f &&
                          p.y < H - h * 0.5f;
    if (onScreen) return {engine::Vec3(p.x, p.y, p.z), true};

    // Behind the camera the projection is mirrored through the screen's centre.
    if (p.z < 0.0f) {
        p.x = -p.x;
        p.y = -p.y;
    }
    const engine::Vec2 c(W * 0.5f, H * 0.5f);
    // With the quarter turn taken off, cosT is the sine and sinT the cosine of the
    // centre-to-object angle, so m is that line's slope and cosT > 0 means above the centre.
    const float theta = std::atan2(p.y - c.y, p.x - c.x) - 1.5707964f;
    const float cosT = std::cos(theta);
    const float sinT = -std::sin(theta);
    const float m = cosT / sinT;
    const float bx = c.x * (0.999f - (reference.x > 0 ? w / reference.x : 0.0f));
    const float by = c.y * (0.999f - (reference.y > 0 ? h / reference.y : 0.0f));

    // Follows the line to the top or bottom border, then back to a side border if that lands too
    // wide. With bx 474.5, by 224.75 and m 0.25, x = 899 exceeds bx, so q becomes (474.5, 118.6).
    engine::Vec2 q = cosT > 0.0f ? engine::Vec2(by / m, by) : engine::Vec2(-by / m, -by);
    if (q.x > bx)
        q = engine::Vec2(bx, bx * m);
    else if (q.x < -bx)
        q = engine::Vec2(-bx, -bx * m);
    return {engine::Vec3(c.x + q.x, c.y + q.y, 0.0f), false};
}

void PellikUtil::SetCanvasPos(const engine::Transform& transform, const engine::Vec3& offset,
                              const engine::Camera& gameCamera, const engine::Canvas& parentCanvas,
                              engine::RectTransform& targetRect, bool& parentOnScreen) {
    parentOnScreen = false;
    targetRect.transform().setLocalScale(engine::Vec3(1.0f));
    const engine::Vec2 size = targetRect.sizeDelta;

    const engine::Vec3 p = gameCamera.WorldToScreenPoint(transform.position() + offset);
    const engine::Vec2 screen(static_cast<float>(engine::Screen::width()),
                              static_cast<float>(engine::Screen::height()));
    const Placement placed =
        Place(p, size, parentCanvas.scaleFactor(), screen, parentCanvas.referenceResolution);
    parentOnScreen = placed.onScreen;
    targetRect.SetScreenPosition(engine::Vec2(placed.position.x, placed.position.y));

    targetRect.sizeDelta = size;
}

void PellikUtil::PointTip(const engine::RectTransform& marker, engine::RectTransform& tip) {
    const engine::Vec2 centre(static_cast<float>(engine::Screen::width()) * 0.5f,
                              static_cast<float>(engine::Screen::height()) * 0.5f);
    const engine::Vec2 d = marker.ScreenRect().center() - centre;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // A marker at the centre has no direction to normalise, so the tip points up.
    const engine::Vec2 dir = length > 1e-3f ? d / length : engine::Vec2(0.0f, 1.0f);
    tip.anchorMin = tip.anchorMax = engine::Vec2(0.5f);
    const engine::RectTransform* rim = tip.ParentRectTransform();
    const engine::Vec2 size = rim ? rim->sizeDelta : marker.sizeDelta;
    // Half the shorter side: an 80 by 60 rim puts the tip 30 units out.
    tip.anchoredPosition = dir * (0.5f * std::min(size.x, size.y));
}

}  // namespace game
