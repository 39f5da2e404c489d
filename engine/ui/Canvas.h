#pragma once
// A UI root. Elements are the RectTransforms below it; canvases draw in order of sorting
// layer, then sorting order. The scale factor follows the reference resolution the way a
// scale-with-screen-size scaler does.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {

class Camera;

enum class CanvasRenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

class Canvas : public Component {
  public:
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    float planeDistance = 100.0f;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    Vec2 referenceResolution{1080.0f, 1920.0f};
    float matchWidthOrHeight = 0.5f;  // 0: width, 1: height
    Weak<Camera> worldCamera;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("renderMode", &Canvas::renderMode);
        f.Field("planeDistance", &Canvas::planeDistance);
        f.Field("sortingLayerName", &Canvas::sortingLayerName);
        f.Field("sortingOrder", &Canvas::sortingOrder);
        f.Field("referenceResolution", &Canvas::referenceResolution);
        f.Field("matchWidthOrHeight", &Canvas::matchWidthOrHeight);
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
        f.Field("alpha", &CanvasGroup::alpha);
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
