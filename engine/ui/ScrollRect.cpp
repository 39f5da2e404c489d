/*
 * Moves the content rectangle inside the viewport by drag, glide, spring-back or a normalized
 * position. BeginDrag records where the drag started, Drag rebuilds the position from that start,
 * and Update measures the speed while dragging and spends it as a glide after EndDrag. Overshoot
 * tells Drag, Update and ClampToBounds how far an end has been passed, and subtracting it from the
 * position puts the content back. Moves raise onValueChanged only when the position differs.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>
#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PB_COMPONENT(ScrollRect);

namespace {

// How far a drag past an end really moves: less and less the further it goes.
float RubberBand(float over, float viewSize) {
    if (viewSize <= 0.0f) return 0.0f;
    // The result grows towards viewSize: in a view of 1000 units a pull of 100 shows as about 52
    // and one of 1000 as about 355.
    return (1.0f - 1.0f / (std::abs(over) * 0.55f / viewSize + 1.0f)) * viewSize *
           (over < 0.0f ? -1.0f : 1.0f);
}

}  // namespace

RectTransform* ScrollRect::viewport() const {
    return GetComponent<RectTransform>();
}

// Searched on each call among direct children only. The first child with the name decides, even if
// it has no RectTransform.
RectTransform* ScrollRect::content() const {
    if (gameObject() == nullptr) return nullptr;
    for (Transform* child : transform().children())
        if (child->gameObject()->name() == contentName)
            return child->gameObject()->GetComponent<RectTransform>();
    return nullptr;
}

Vec2 ScrollRect::Overshoot() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (c == nullptr || v == nullptr) return Vec2(0.0f);
    const Rect cr = c->LocalRect();
    const Vec2 vs = v->size();
    Vec2 out(0.0f);
    // Short content rests at the start (left, top).
    if (cr.width <= vs.x || cr.x > 0.0f)
        out.x = cr.x;
    else if (cr.x + cr.width < vs.x)
        out.x = cr.x + cr.width - vs.x;
    const float top = cr.y + cr.height;
    // In a view 800 tall, content 2000 tall with its bottom at -1250 has its top at 750, so out.y
    // is -50 and subtracting it lifts the content by 50.
    if (cr.height <= vs.y || top < vs.y)
        out.y = top - vs.y;
    else if (cr.y > 0.0f)
        out.y = cr.y;
    // A locked axis reports no overshoot, so neither the spring nor the clamp moves it.
    if (!horizontal) out.x = 0.0f;
    if (!vertical) out.y = 0.0f;
    return out;
}

Vec2 ScrollRect::ScreenToLocal(const Vec2& screenDelta) const {
    RectTransform* v = viewport();
    if (v == nullptr) return Vec2(0.0f);
    const Rect sr = v->ScreenRect();
    const Vec2 size = v->size();
    // A view 800 units wide that covers 400 pixels turns a move of 10 pixels into 20 units.
    return Vec2(sr.width > 0 ? screenDelta.x * size.x / sr.width : 0.0f,
                sr.height > 0 ? screenDelta.y * size.y / sr.height : 0.0f);
}

void ScrollRect::MoveTo(const Vec2& anchored) {
    RectTransform* c = content();
    if (c == nullptr || c->anchoredPosition == anchored) return;
    c->anchoredPosition = anchored;
    onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::BeginDrag(const Vec2& screen) {
    RectTransform* c = content();
    if (c == nullptr) return;
    dragging_ = true;
    dragStartScreen_ = screen;
    dragStartContent_ = c->anchoredPosition;
    lastPosition_ = c->anchoredPosition;
    velocity_ = Vec2(0.0f);
}

void ScrollRect::Drag(const Vec2& screen) {
    RectTransform* c = content();
    if (!dragging_ || c == nullptr) return;
    // Measured from the start of the drag and not from the last call, so the rubber band's damping
    // does not add up over many moves.
    Vec2 delta = ScreenToLocal(screen - dragStartScreen_);
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    const Vec2 before = c->anchoredPosition;
    // The undamped position has to be written first, because Overshoot reads the content's own
    // rectangle.
    c->anchoredPosition = dragStartContent_ + delta;
    // Past an end the content follows the finger less and less.
    const Vec2 over = Overshoot();
    if (over != Vec2(0.0f)) {
        const Vec2 vs = viewport()->size();
        c->anchoredPosition -= over;
        c->anchoredPosition += Vec2(RubberBand(over.x, vs.x), RubberBand(over.y, vs.y));
    }
    if (c->anchoredPosition != before) onValueChanged.Invoke(normalizedPosition());
}

void ScrollRect::EndDrag() {
    dragging_ = false;
    if (!inertia) velocity_ = Vec2(0.0f);
}

void ScrollRect::Update() {
    RectTransform* c = content();
    if (c == nullptr) return;
    const float dt = Time::unscaledDeltaTime();
    // The speed below is divided by dt.
    if (dt <= 0.0f) return;
    if (dragging_) {
        // The glide keeps the speed of the last moments of the drag.
        const Vec2 now = (c->anchoredPosition - lastPosition_) / dt;
        // A running average: a frame of 0.02 s counts for 20 percent. Holding still before letting
        // go therefore lets the speed die down.
        velocity_ = glm::mix(velocity_, now, std::min(1.0f, dt * 10.0f));
        lastPosition_ = c->anchoredPosition;
        return;
    }
    const Vec2 over = Overshoot();
    Vec2 position = c->anchoredPosition;
    for (int axis = 0; axis < 2; ++axis) {
        if (over[axis] != 0.0f) {
            // Spring back; the glide ends at the end it ran into.
            const float k = std::min(1.0f, dt / std::max(elasticity, 1e-3f) * 2.5f);
            // With elasticity 0.1 and a frame of 0.02 s, k is 0.5 and half the overshoot goes. The
            // last half unit is removed in one step, as shrinking by a share alone would drag on.
            position[axis] -= std::abs(over[axis]) < 0.5f ? over[axis] : over[axis] * k;
            velocity_[axis] = 0.0f;
        } else if (inertia && velocity_[axis] != 0.0f) {
            // Raising the rate to dt makes the slowdown independent of the frame rate: 1000 units
            // per second become 135 after one second at the default rate.
            velocity_[axis] *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
            if (std::abs(velocity_[axis]) < 1.0f) velocity_[axis] = 0.0f;
            position[axis] += velocity_[axis] * dt;
        }
    }
    MoveTo(position);
    lastPosition_ = c->anchoredPosition;
}

Vec2 ScrollRect::normalizedPosition() const {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (c == nullptr || v == nullptr) return Vec2(0.0f, 1.0f);
    const Rect cr = c->LocalRect();
    const Vec2 vs = v->size();
    const float rangeX = cr.width - vs.x, rangeY = cr.height - vs.y;
    // Content 2000 tall in a view of 800 has a range of 1200: a bottom at -1200 gives y = 1 and a
    // bottom at 0 gives y = 0. Content that fits reports its start.
    const float x = rangeX > 0 ? std::clamp(-cr.x / rangeX, 0.0f, 1.0f) : 0.0f;
    const float y = rangeY > 0 ? std::clamp(-cr.y / rangeY, 0.0f, 1.0f) : 1.0f;
    return {x, y};
}

void ScrollRect::SetNormalizedPosition(const Vec2& position) {
    RectTransform* c = content();
    RectTransform* v = viewport();
    if (c == nullptr || v == nullptr) return;
    const Rect cr = c->LocalRect();
    const Vec2 vs = v->size();
    const float rangeX = std::max(0.0f, cr.width - vs.x), rangeY = std::max(0.0f, cr.height - vs.y);
    Vec2 target = c->anchoredPosition;
    // Shifts by the difference between the wanted and the present edge, so the content's anchors
    // and pivot need not be known.
    if (horizontal) target.x += -std::clamp(position.x, 0.0f, 1.0f) * rangeX - cr.x;
    if (vertical) target.y += -std::clamp(position.y, 0.0f, 1.0f) * rangeY - cr.y;
    velocity_ = Vec2(0.0f);
    MoveTo(target);
    // Keeps Update from reading this jump as drag speed.
    lastPosition_ = c->anchoredPosition;
}

void ScrollRect::ClampToBounds() {
    RectTransform* c = content();
    if (c == nullptr) return;
    velocity_ = Vec2(0.0f);
    MoveTo(c->anchoredPosition - Overshoot());
    lastPosition_ = c->anchoredPosition;
}

void ScrollRect::SetVerticalNormalizedPosition(float y) {
    SetNormalizedPosition(Vec2(normalizedPosition().x, y));
}

}  // namespace engine
