#pragma once
// What the UI pass has drawn so far, as far as a see-through panel needs to know: where
// each item's pixels went, and where they are one flat opaque colour. A see-through
// plain panel whose whole rectangle lies over one such colour (or over the pass's
// opaque backdrop, with nothing drawn there yet) can be drawn opaque in the colour
// blending would give: the same pixels, without the blend, which a software
// renderer pays for on every pixel.
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace frontend {

class UiUnderlay {
  public:
    // A new pass; `backdrop` is the colour everything starts on, when it is known.
    void Reset(std::optional<engine::Color> backdrop);
    // An item's pixels went within [min, max] (and its clip window, when it has one).
    void AddCovered(engine::Vec2 min, engine::Vec2 max, const engine::Vec4& clip);
    // An opaque plain rectangle (corner radius in pixels) filled [min, max] with `colour`
    // inside its rounded outline; its edge pixels, within [min - 2, max + 2], blend.
    void AddFlat(engine::Vec2 min, engine::Vec2 max, float radius, const engine::Color& colour);
    // The one flat colour under every pixel of [min, max], if there is one.
    std::optional<engine::Color> FlatUnder(engine::Vec2 min, engine::Vec2 max) const;

  private:
    struct Area {
        engine::Vec2 min, max;  // every pixel the item touched
        bool flat = false;
        // Two bars of the one colour: the rounded rectangle less its corners.
        engine::Vec2 wideMin{0.0f}, wideMax{0.0f}, tallMin{0.0f}, tallMax{0.0f};
        engine::Color colour{0.0f};
    };
    std::optional<engine::Color> backdrop_;
    std::vector<Area> areas_;
};

}  // namespace frontend
