#pragma once
// Drawn UI elements: images (plain or filled) and text labels.
#include <string>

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
};

enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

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
        f.Field("fillAmount", &Image::fillAmount);
        f.Field("fillOrigin", &Image::fillOrigin);
        f.Field("preserveAspect", &Image::preserveAspect);
    }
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
        f.Field("fontSize", &Text::fontSize);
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
