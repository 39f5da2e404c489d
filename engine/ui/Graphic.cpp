/*
 * Tests whether a screen point hits a graphic and supplies the name tables for the image and text
 * enums. The hit test relies on the RectTransform beside the graphic, while each table is built on
 * its first request and then shared by reference.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/GameObject.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace engine {

PB_COMPONENT(Image);
PB_COMPONENT(Text);
PB_COMPONENT(InputBlocker);

// Without a RectTransform there is no area to hit, so the answer is false. Points exactly on an
// edge count as inside. InputBlocker overrides this and needs no rectangle.
bool Graphic::RaycastContains(const Vec2& screen) const {
    const auto* rt = GetComponent<RectTransform>();
    return rt != nullptr && rt->ScreenRect().Contains(screen);
}

}  // namespace engine

using engine::FillMethod;
using engine::ImageType;
using engine::TextAnchor;

const std::vector<std::pair<ImageType, const char*>>& engine::EnumNames<ImageType>::Get() {
    // A function-local static outlives the call, which keeps the returned reference valid.
    static const std::vector<std::pair<ImageType, const char*>> n = {{ImageType::Simple, "Simple"},
                                                                     {ImageType::Sliced, "Sliced"},
                                                                     {ImageType::Filled, "Filled"}};
    return n;
}

const std::vector<std::pair<FillMethod, const char*>>& engine::EnumNames<FillMethod>::Get() {
    static const std::vector<std::pair<FillMethod, const char*>> n = {
        {FillMethod::Horizontal, "Horizontal"},
        {FillMethod::Vertical, "Vertical"},
        {FillMethod::Radial360, "Radial360"}};
    return n;
}

// A value added to the enum needs its own row here; the compiler does not report a missing one.
// Rows pair value and name explicitly, so their order does not affect the pairing.
const std::vector<std::pair<TextAnchor, const char*>>& engine::EnumNames<TextAnchor>::Get() {
    static const std::vector<std::pair<TextAnchor, const char*>> n = {
        {TextAnchor::UpperLeft, "UpperLeft"},       {TextAnchor::UpperCenter, "UpperCenter"},
        {TextAnchor::UpperRight, "UpperRight"},     {TextAnchor::MiddleLeft, "MiddleLeft"},
        {TextAnchor::MiddleCenter, "MiddleCenter"}, {TextAnchor::MiddleRight, "MiddleRight"},
        {TextAnchor::LowerLeft, "LowerLeft"},       {TextAnchor::LowerCenter, "LowerCenter"},
        {TextAnchor::LowerRight, "LowerRight"}};
    return n;
}
