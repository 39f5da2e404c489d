#pragma once
// An on-screen stick, looked up by name ("Movement", "Jump"). A press on the stick's half
// of the screen puts the stick under the thumb (a floating stick); dragging gives the
// axes, -1..1 each, and releasing centres it. The side it sits on is set by the game.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Math.h"

namespace engine {

enum class StickSide { Left, Right };

class VirtualStick : public Component {
  public:
    std::string stickName;
    StickSide side = StickSide::Left;
    float radius = 120.0f;  // canvas units of full deflection
    float deadZone = 0.05f;
    Vec2 restAnchor{0.18f, 0.16f};  // where it rests, as a fraction of the canvas (left side)

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("stickName", &VirtualStick::stickName);
        f.Field("side", &VirtualStick::side);
        f.Field("radius", &VirtualStick::radius, {0, 10000});
        f.Field("deadZone", &VirtualStick::deadZone, {0, 1});
        f.Field("restAnchor", &VirtualStick::restAnchor);
    }

    static VirtualStick* Find(std::string_view name);

    float Horizontal() const { return axis_.x; }
    float Vertical() const { return axis_.y; }
    Vec2 Direction() const { return axis_; }
    bool isHold() const { return held_; }
    Event<> onPress;
    Event<> onRelease;

    void SetSide(StickSide s) { side = s; }
    // Re-anchors the stick to its side at rest (after a side change).
    void UpdatePlacement();
    // The screen area this stick takes presses in (its half of the screen).
    bool AcceptsScreenPoint(const Vec2& screen) const;

    // Pointer input (screen pixels), from the frontend's input device.
    void PointerDown(const Vec2& screen);
    void PointerDrag(const Vec2& screen);
    void PointerUp();
    // Drives the stick directly (keyboard, gamepad, autopilot).
    void SetInput(const Vec2& axis, bool held);

    Vec2 knobOffset() const { return axis_ * radius; }
    Vec2 centerScreen() const { return center_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    Vec2 axis_{0.0f};
    Vec2 center_{0.0f};
    bool held_ = false;
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::StickSide> {
    static const std::vector<std::pair<engine::StickSide, const char*>>& Get();
};
