#pragma once
// The engine's canvases as the renderer's canvases: every shown image, filled image,
// slider, text and group alpha at its screen rectangle, canvases in their sorting order.
// Over the scene it adds what the game leaves to the screen: the name tags over the
// frogs and the sticks while they are held.
#include <map>
#include <string>
#include <vector>

#include "frontend/scene/FrameDescription.h"

namespace engine {
class Canvas;
class GameObject;
}  // namespace engine

namespace game {
class MainCharactor;
}

namespace frontend {

// How an image whose sprite has no texture is drawn: a shape in a colour.
struct SpriteLook {
    engine::Color color{1.0f};  // multiplies the image's colour
    float roundness = 0.2f;     // corner radius as a fraction of the shorter side (0.5: round)
};

class UiBinding {
  public:
    // Reads <dir>/UiSprites.json; a missing or damaged file is logged and plain shapes drawn.
    explicit UiBinding(const std::string& dataDir = PB_FRONTEND_DATA_DIR);

    // A frog to tag this frame; `feet` in world space, `height` its drawn scale.
    void AddNameTag(const game::MainCharactor& frog, const engine::Vec3& feet, float height);
    // Fills frame.canvases; uses (and clears) the tags added since the last call.
    void Describe(FrameDescription& frame, int width, int height);

    const SpriteLook& LookOf(const std::string& sprite) const;

  private:
    struct Tag {
        engine::Vec3 head;
        std::string name;
        engine::Color color;
    };
    void DescribeCanvas(const engine::Canvas& canvas, UiCanvas& out, int height);
    void Walk(const engine::GameObject& object, const engine::Canvas& canvas, UiCanvas& out,
              int height);
    void DescribeTags(FrameDescription& frame, int width, int height);
    void DescribeSticks(FrameDescription& frame, int width, int height);

    std::vector<Tag> tags_;
    std::map<std::string, SpriteLook> sprites_;
    SpriteLook defaultLook_;
};

}  // namespace frontend
