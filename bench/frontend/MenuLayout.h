#pragma once
// A menu-like screen built from the engine's UI toolkit, for the UI frame benchmark and
// for looking at the toolkit's drawing: a top bar with the name field and counters, the
// frog and weapon previews as icons, side buttons, an offer cell, the Play button and a
// tab bar, inside the safe area; optionally a settings popup over it (input blocker,
// switches, a scroll list of pooled rows).
#include <vector>

namespace engine {
class GameObject;
class Text;
}  // namespace engine

namespace bench {

struct MenuLayout {
    engine::GameObject* menu = nullptr;
    engine::GameObject* popup = nullptr;   // null without the popup
    engine::Text* medalCount = nullptr;    // a counter that changes now and then
    engine::GameObject* notice = nullptr;  // pulses
    int buttons = 0;
    int texts = 0;
    int images = 0;
};

// Builds in the active scene. Call after engine::Engine::Reset and Screen::SetSize.
MenuLayout BuildMenuLayout(bool withPopup);
// Per-frame motion of a live menu: the map notice pulses, the medal counter ticks.
void AnimateMenuLayout(MenuLayout& layout, int frame);

}  // namespace bench
