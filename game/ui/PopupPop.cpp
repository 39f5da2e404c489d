/*
 * Turns the controller's state name and normalized time into a panel scale and a group alpha,
 * written again on each late update. Awake caches weak handles, so a missing panel or group skips
 * only its own part, while a missing animator stops the whole step. In states other than the two
 * clips the last written values stay.
 */
#include "game/ui/PopupPop.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/ui/UiLookup.h"

namespace game {

PB_COMPONENT(PopupPop);

namespace {

// Overshoots a little before it settles: the pop.
float OutBack(float t) {
    constexpr float c1 = 1.70158f;
    constexpr float c3 = c1 + 1.0f;
    const float u = t - 1.0f;
    return 1.0f + c3 * u * u * u + c1 * u * u;
}

}  // namespace

// The opening curve runs from 0 to 1 but peaks near 1.1, so the scale starts at 0.8, passes about
// 1.02 and settles at 1. Closing is linear: t 0.25 gives 0.95.
float PopupPop::ScaleAt(bool opening, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    const float k = opening ? OutBack(t) : 1.0f - t;
    return kSmallest + (1.0f - kSmallest) * k;
}

float PopupPop::AlphaAt(bool opening, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return opening ? std::min(1.0f, t * 2.0f) : 1.0f - t;
}

void PopupPop::Awake() {
    animator_ = gameObject()->GetComponent<engine::Animator>();
    group_ = gameObject()->GetComponent<engine::CanvasGroup>();
    panel_ = panel.empty() ? gameObject() : UiLookup::Find(*gameObject(), panel);
}

void PopupPop::LateUpdate() {
    const engine::Animator* a = animator_.Get();
    if (a == nullptr) return;
    const std::string& state = a->controller().currentStateName();
    const bool opening = state == "Open";
    if (!opening && state != "Close") return;
    const float t = a->controller().normalizedTime();
    if (engine::GameObject* p = panel_.Get())
        p->transform().setLocalScale(engine::Vec3(ScaleAt(opening, t), ScaleAt(opening, t), 1.0f));
    if (engine::CanvasGroup* g = group_.Get()) g->alpha = AlphaAt(opening, t);
}

}  // namespace game
