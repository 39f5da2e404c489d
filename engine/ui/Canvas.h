#pragma once
// A UI root. Elements are the RectTransforms below it; canvases draw in order of sorting
// layer, then sorting order. The scale factor follows the reference resolution the way a
// scale-with-screen-size scaler does: MatchWidthOrHeight blends the width's and the
// height's ratio by matchWidthOrHeight; Expand takes the smaller ratio, so the whole
// reference area always fits on the screen (the canvas grows in the other direction, e.g.
// taller on a tall phone, wider on a tablet) and nothing laid out for the reference is cut.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
enum class CanvasScaleMode { MatchWidthOrHeight, Expand };

class Canvas : public Component {
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    float planeDistance = 100.0f;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;  // 0: width, 1: height
    CanvasScaleMode scaleMode = CanvasScaleMode::MatchWidthOrHeight;
    Weak<Camera> worldCamera;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("renderMode", &Canvas::renderMode);
        f.Field("planeDistance", &Canvas::planeDistance);
        f.Field("sortingLayerName", &Canvas::sortingLayerName);
        f.Field("sortingOrder", &Canvas::sortingOrder);
        f.Field("referenceResolution", &Canvas::referenceResolution, {1, 100000});
        f.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
        f.Field("scaleMode", &Canvas::scaleMode);
    }

    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The canvas area in canvas units.
    Vec2 size() const;

    // Sorting layers in drawing order.
    static int SortingLayerIndex(const std::string& name);
};

class CanvasGroup : public Component {
  public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("alpha", &CanvasGroup::alpha, {0, 1});
        f.Field("interactable", &CanvasGroup::interactable);
        f.Field("blocksRaycasts", &CanvasGroup::blocksRaycasts);
    }

    // Product of the alphas of every group from this object up to its canvas.
    static float EffectiveAlpha(const Component& element);
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::CanvasRenderMode> {
    static const std::vector<std::pair<engine::CanvasRenderMode, const char*>>& Get();
};
template <>
struct engine::EnumNames<engine::CanvasScaleMode> {
    static const std::vector<std::pair<engine::CanvasScaleMode, const char*>>& Get();
};
