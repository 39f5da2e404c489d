#pragma once
// A scrolling viewport. Its object's rectangle is the window; its child named
// `contentName` (default "Content") is the moving content, best anchored to the
// viewport's top edge (anchorMin (0,1), anchorMax (1,1), pivot (0.5,1)) for a vertical
// list. A drag that starts anywhere over it (on a button of a row too: the press turns
// into a drag once it has moved dragThreshold pixels) moves the content; let go, it
// glides on with its speed, slowing by decelerationRate per second, and springs back
// when dragged past an end. Everything runs on unscaled time, so lists scroll in paused
// popups. The frontend clips the content to the viewport.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"

namespace engine {

class RectTransform;

class ScrollRect : public Component {
  public:
    std::string contentName = "Content";
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // share of the speed kept after one second
    float elasticity = 0.1f;          // seconds the spring-back takes, about
    float dragThreshold = 12.0f;      // screen pixels a press moves before it scrolls
    // The content's position changed (normalized position, see below).
    Event<Vec2> onValueChanged;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("contentName", &ScrollRect::contentName);
        f.Field("horizontal", &ScrollRect::horizontal);
        f.Field("vertical", &ScrollRect::vertical);
        f.Field("inertia", &ScrollRect::inertia);
        f.Field("decelerationRate", &ScrollRect::decelerationRate);
        f.Field("elasticity", &ScrollRect::elasticity);
        f.Field("dragThreshold", &ScrollRect::dragThreshold);
    }

    RectTransform* content() const;
    RectTransform* viewport() const;

    // Drag, from the event system (screen pixels).
    void BeginDrag(const Vec2& screen);
    void Drag(const Vec2& screen);
    void EndDrag();
    bool isDragging() const { return dragging_; }

    // Canvas units per second of the glide.
    Vec2 velocity() const { return velocity_; }
    void StopMovement() { velocity_ = Vec2(0.0f); }

    // 0..1 each: x 0 at the left end, y 1 at the top (the start of a vertical list) and 0
    // at the bottom. Setting moves the content at once.
    Vec2 normalizedPosition() const;
    void SetNormalizedPosition(const Vec2& position);
    float verticalNormalizedPosition() const { return normalizedPosition().y; }
    void SetVerticalNormalizedPosition(float y);

    // How far the content is past its ends (canvas units of the viewport; zero inside).
    Vec2 Overshoot() const;
    // Moves the content back inside its ends at once (after it shrank).
    void ClampToBounds();

    void Update() override;

  private:
    Vec2 ScreenToLocal(const Vec2& screenDelta) const;
    void MoveTo(const Vec2& anchored);

    bool dragging_ = false;
    Vec2 dragStartScreen_{0.0f};
    Vec2 dragStartContent_{0.0f};
    Vec2 velocity_{0.0f};
    Vec2 lastPosition_{0.0f};
};

}  // namespace engine
