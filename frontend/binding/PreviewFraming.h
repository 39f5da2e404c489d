#pragma once
// Fits a live preview's camera to what it films: the frog and its held weapon through
// the whole of its clip (a victory pose holds a spear out sideways), so nothing is cut by
// the preview's rectangle. The camera keeps its direction; it looks at the middle of the
// models as the picture shows them and stands at the nearest distance at which every
// point of them is inside its view, with a margin. A fit is measured once per frog,
// weapon, clip and picture shape.
#include <map>
#include <string>
#include <vector>

#include "frontend/scene/FrameDescription.h"

namespace frontend {

class ArtCatalog;

class PreviewFraming {
  public:
    explicit PreviewFraming(const ArtCatalog& art) : art_(art) {}

    // Moves scene.camera (already turned towards the frog) to fit scene.items; items[0]
    // is the frog, a weapon attached to its hand may follow. Nothing changes for a scene
    // without a frog.
    void Fit(PreviewScene& scene);
    // The points of the frog and its weapon over the clip, in the scene's space.
    std::vector<engine::Vec3> PointsOf(const PreviewScene& scene) const;

  private:
    struct Placement {
        engine::Vec3 target{0.0f};
        float distance = 0.0f;
    };
    const ArtCatalog& art_;
    std::map<std::string, Placement> fits_;
};

}  // namespace frontend
