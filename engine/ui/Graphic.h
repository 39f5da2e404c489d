#pragma once
// Drawn UI elements: images (plain or filled), text labels and the full-screen input
// blocker. A graphic with raycastTarget takes the presses that land on it (hit testing,
// UIEventSystem); one without lets them through to what is below.
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Math.h"

namespace engine {

class Graphic : public Component {
  public:
    Color color{1, 1, 1, 1};
    bool raycastTarget = true;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("color", &Graphic::color);
        f.Field("raycastTarget", &Graphic::raycastTarget);
    }
    // Whether a press at this screen point (pixels, origin bottom-left) lands on it.
    virtual bool RaycastContains(const Vec2& screen) const;
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

// An image of a sprite, by name. Sprites the frontend has no texture for are drawn as
// a plain shape in `color`. Icons of frogs, weapons and foods are rendered by the frontend
// from their 3D models: set `sprite` to IconSprite(item id name), e.g. IconSprite("Frog_Blue").
class Image : public Graphic {
  public:
    std::string sprite;  // sprite name; empty draws a plain rectangle in `color`
    ImageType type = ImageType::Simple;
    FillMethod fillMethod = FillMethod::Horizontal;
    float fillAmount = 1.0f;  // 0..1
    int fillOrigin = 0;
    bool preserveAspect = false;

    template <class F>
    static void DescribeFields(F& f) {
        Graphic::DescribeFields(f);
        f.Field("sprite", &Image::sprite);
        f.Field("type", &Image::type);
        f.Field("fillMethod", &Image::fillMethod);
        f.Field("fillAmount", &Image::fillAmount, {0, 1});
        f.Field("fillOrigin", &Image::fillOrigin);
        f.Field("preserveAspect", &Image::preserveAspect);
    }
    static constexpr std::string_view kIconPrefix = "Icon/";
    // The sprite name of an item's icon ("Icon/" + the item id's name).
    static std::string IconSprite(std::string_view itemId) {
        return std::string(kIconPrefix) + std::string(itemId);
    }
};

// A graphic that covers the whole screen whatever its rectangle, taking every press
// while it is active: put one on top (with a CanvasGroup or on a high canvas) to lock the
// UI while something plays out. Its colour (clear by default) is drawn over the screen,
// so it can also dim what is below.
class InputBlocker : public Graphic {
  public:
    InputBlocker() { color = Color(0.0f, 0.0f, 0.0f, 0.0f); }
    template <class F>
    static void DescribeFields(F& f) {
        Graphic::DescribeFields(f);
    }
    bool RaycastContains(const Vec2&) const override { return true; }
};

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

class Text : public Graphic {
  public:
    std::string text;
    float fontSize = 36.0f;  // canvas units
    TextAnchor alignment = TextAnchor::MiddleCenter;
    bool bold = false;
    Color outlineColor{0, 0, 0, 0};  // alpha 0: no outline

    template <class F>
    static void DescribeFields(F& f) {
        Graphic::DescribeFields(f);
        f.Field("text", &Text::text);
        f.Field("fontSize", &Text::fontSize, {0, 1000});
        f.Field("alignment", &Text::alignment);
        f.Field("bold", &Text::bold);
        f.Field("outlineColor", &Text::outlineColor);
    }
};

}  // namespace engine

template <>
struct engine::EnumNames<engine::ImageType> {
    static const std::vector<std::pair<engine::ImageType, const char*>>& Get();
};
template <>
struct engine::EnumNames<engine::FillMethod> {
    static const std::vector<std::pair<engine::FillMethod, const char*>>& Get();
};
template <>
struct engine::EnumNames<engine::TextAnchor> {
    static const std::vector<std::pair<engine::TextAnchor, const char*>>& Get();
};
