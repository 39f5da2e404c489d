/*
 * Works out a canvas's scale and size, the rank of a sorting layer and the alpha an element
 * inherits from the groups above it. Scale and size are computed from the current screen at each
 * call, with nothing cached. The tables at the end pair enum values with their names.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"

namespace engine {

PB_COMPONENT(Canvas);
PB_COMPONENT(CanvasGroup);

float Canvas::scaleFactor() const {
    // A reference without area gives no ratio, so one canvas unit is one pixel.
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1.0f;
    const float logW = std::log2(static_cast<float>(Screen::width()) / referenceResolution.x);
    const float logH = std::log2(static_cast<float>(Screen::height()) / referenceResolution.y);
    if (scaleMode == CanvasScaleMode::Expand) return std::exp2(std::min(logW, logH));
    // Blending logarithms treats doubling and halving alike: ratios 2 and 0.5 at 0.5 give 1, where
    // a plain average gives 1.25.
    return std::exp2(logW + (logH - logW) * matchWidthOrHeight);
}

Vec2 Canvas::size() const {
    const float k = scaleFactor();
    return {static_cast<float>(Screen::width()) / k, static_cast<float>(Screen::height()) / k};
}

int Canvas::SortingLayerIndex(const std::string& name) {
    static const char* layers[] = {"Background", "Default", "Game", "UI", "Popup", "Top"};
    for (int i = 0; i < 6; ++i)
        if (name == layers[i]) return i;
    // Unknown names share the index of "Default".
    return 1;
}

float CanvasGroup::EffectiveAlpha(const Component& element) {
    float a = 1.0f;
    for (Transform* t = &element.transform(); t; t = t->parent()) {
        for (auto* g : t->gameObject()->GetComponents<CanvasGroup>())
            if (g->enabled()) a *= g->alpha;
        // Leaves after the canvas's own groups have counted, so groups above a nested canvas have
        // no effect.
        if (t->gameObject()->GetComponent<Canvas>()) break;
    }
    return a;
}

}  // namespace engine

const std::vector<std::pair<engine::CanvasRenderMode, const char*>>&
engine::EnumNames<engine::CanvasRenderMode>::Get() {
    static const std::vector<std::pair<CanvasRenderMode, const char*>> n = {
        {CanvasRenderMode::ScreenSpaceOverlay, "ScreenSpaceOverlay"},
        {CanvasRenderMode::ScreenSpaceCamera, "ScreenSpaceCamera"},
        {CanvasRenderMode::WorldSpace, "WorldSpace"}};
    return n;
}

const std::vector<std::pair<engine::CanvasScaleMode, const char*>>&
engine::EnumNames<engine::CanvasScaleMode>::Get() {
    static const std::vector<std::pair<CanvasScaleMode, const char*>> n = {
        {CanvasScaleMode::MatchWidthOrHeight, "MatchWidthOrHeight"},
        {CanvasScaleMode::Expand, "Expand"}};
    return n;
}
