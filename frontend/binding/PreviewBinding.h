#pragma once
// The live frog previews of the canvases: for each shown FrogPreview, a small scene of its
// frog (posed as its clip plays) holding its weapon, filmed by a camera of its own, and an
// image in the preview's rectangle that shows that scene's picture. The image takes the
// preview's place among its canvas's items, so it is drawn after the panel behind it and
// under what is drawn over it.
#include <vector>

#include "frontend/scene/FrameDescription.h"

namespace game {
class FrogPreview;
}

namespace frontend {

class PreviewBinding {
  public:
    static constexpr const char* kTexturePrefix = "Preview/";
    // Poses a second a preview shows: a picture is drawn again only when its pose steps,
    // and a preview's clips (a wave, a hop) look the same as at the screen's rate. The
    // idle clip only breathes (slowly: its body's top moves about two pixels a step at
    // its fastest in the menu) and steps at half the rate, since each step draws the
    // frog again with four samples a pixel.
    static constexpr float kPoseRate = 30.0f;
    static constexpr float kIdlePoseRate = 15.0f;

    // Adds the preview's image to `out` (at `base`, the preview's rectangle in pixels) and
    // keeps its scene for this frame; nothing for a preview without a skin.
    void Add(const game::FrogPreview& preview, const UiItem& base, UiCanvas& out);
    // Hands the scenes kept since the last call to the frame.
    void MoveInto(FrameDescription& frame);

    // The scene of one preview for a picture of width x height pixels (exposed for tests);
    // false for a preview without a skin.
    static bool SceneOf(const game::FrogPreview& preview, int width, int height, PreviewScene& out);

  private:
    std::vector<PreviewScene> scenes_;
};

}  // namespace frontend
