#pragma once
// The frame source of a running match: reads the engine's scene (camera, map, frogs,
// weapons, food, crowns, effects, the canvases) and describes it for the renderer. It
// never changes game state; the little it remembers between frames (when an effect was
// first seen, when a trail started) is its own.
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Object.h"
#include "frontend/binding/UiBinding.h"
#include "frontend/scene/FrameSource.h"

namespace game {
struct MapGeometry;
class MainCharactor;
}  // namespace game

namespace frontend {

class SceneBinding : public FrameSource {
  public:
    SceneBinding();
    void Describe(FrameDescription& frame, int width, int height) override;

    // The renderer's frog at scale 1 is this many game frogs (art and colliders differ).
    static constexpr float kFrogArtScale = 0.8f;

  private:
    void DescribeCamera(FrameDescription& frame);
    void DescribeMap(FrameDescription& frame);
    void DescribeFrogs(FrameDescription& frame);
    void DescribeFrog(FrameDescription& frame, game::MainCharactor& frog);
    void DescribeItems(FrameDescription& frame);
    // Seconds since the object was first seen in this life (0 on first sight).
    float Age(const engine::Object& object);
    void ForgetUnseen();

    const game::MapGeometry* mapGeometry_ = nullptr;
    engine::ObjectId mapId_ = 0;
    std::vector<DrawItem> mapItems_;
    struct Seen {
        double since = 0.0;
        bool seen = false;
    };
    std::unordered_map<engine::ObjectId, Seen> ages_;
    // Frog root -> index of its item this frame, for what hangs on it.
    std::unordered_map<engine::ObjectId, int> frogItems_;
    double now_ = 0.0;
    UiBinding ui_;
};

}  // namespace frontend
