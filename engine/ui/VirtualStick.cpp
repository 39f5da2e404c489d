/*
 * Keeps a thumb stick's state: a press sets the centre, a drag turns the distance from it into an
 * axis of length 1 at most, and a release clears it. SetInput writes the same axis and held flag
 * with no pointer involved. Enabled sticks sit in one shared list, which the lookup by name walks
 * in the order they were enabled.
 */
#include "engine/ui/VirtualStick.h"

#include <algorithm>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PB_COMPONENT(VirtualStick);

namespace {

std::vector<VirtualStick*>& Sticks() {
    static std::vector<VirtualStick*> sticks;
    return sticks;
}

float CanvasScale(const Component& c) {
    if (auto* rt = c.GetComponent<RectTransform>())
        if (Canvas* canvas = rt->RootCanvas()) return canvas->scaleFactor();
    return 1.0f;
}

}  // namespace

VirtualStick* VirtualStick::Find(std::string_view name) {
    for (VirtualStick* s : Sticks())
        if (s->stickName == name || s->gameObject()->name() == name) return s;
    return nullptr;
}

void VirtualStick::OnEnable() {
    Sticks().push_back(this);
    UpdatePlacement();
}

void VirtualStick::OnDisable() {
    std::erase(Sticks(), this);
    held_ = false;
    axis_ = Vec2(0);
}

void VirtualStick::UpdatePlacement() {
    // restAnchor describes the left side; the right side mirrors x, so 0.18 becomes 0.82.
    const Vec2 anchor(side == StickSide::Left ? restAnchor.x : 1.0f - restAnchor.x, restAnchor.y);
    if (auto* rt = GetComponent<RectTransform>()) {
        rt->anchorMin = rt->anchorMax = anchor;
        rt->anchoredPosition = Vec2(0);
    }
    // A held stick keeps its centre under the thumb, so re-anchoring in mid-drag does not shift
    // the axis.
    if (!held_)
        center_ = Vec2(anchor.x * static_cast<float>(Screen::width()),
                       anchor.y * static_cast<float>(Screen::height()));
}

bool VirtualStick::AcceptsScreenPoint(const Vec2& screen) const {
    const float half = static_cast<float>(Screen::width()) * 0.5f;
    return side == StickSide::Left ? screen.x < half : screen.x >= half;
}

void VirtualStick::PointerDown(const Vec2& screen) {
    center_ = screen;
    held_ = true;
    axis_ = Vec2(0);
    onPress.Invoke();
}

void VirtualStick::PointerDrag(const Vec2& screen) {
    if (!held_) return;
    // The radius is in canvas units and the pointer in pixels: 120 at a scale of 2 needs a 240
    // pixel drag for full deflection.
    const float r = radius * CanvasScale(*this);
    Vec2 d = r > 0 ? (screen - center_) / r : Vec2(0);
    const float len = glm::length(d);
    if (len > 1.0f) d /= len;
    // len is still the unclamped length, as a fraction of the radius.
    axis_ = len < deadZone ? Vec2(0) : d;
}

void VirtualStick::PointerUp() {
    if (!held_) return;
    held_ = false;
    axis_ = Vec2(0);
    // Runs after held_ is cleared, or the centre would stay where the thumb was.
    UpdatePlacement();
    onRelease.Invoke();
}

void VirtualStick::SetInput(const Vec2& axis, bool held) {
    const bool wasHeld = held_;
    Vec2 a = axis;
    const float len = glm::length(a);
    if (len > 1.0f) a /= len;
    axis_ = a;
    held_ = held;
    if (held && !wasHeld) onPress.Invoke();
    if (!held && wasHeld) onRelease.Invoke();
}

}  // namespace engine

const std::vector<std::pair<engine::StickSide, const char*>>&
engine::EnumNames<engine::StickSide>::Get() {
    static const std::vector<std::pair<StickSide, const char*>> n = {{StickSide::Left, "Left"},
                                                                     {StickSide::Right, "Right"}};
    return n;
}
