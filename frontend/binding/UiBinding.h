#pragma once
// The engine's canvases as the renderer's canvases: every shown image, filled image,
// slider, text and group alpha at its screen rectangle, canvases in their sorting order.
// Controls are drawn in their state: a pressed one tinted and shrunk with its children, a
// disabled one in its disabled tint; switches as a track with a sliding knob; the focused
// field's text with a blinking caret; scroll lists clipped to their window (rows outside
// it are left out); an input blocker over the whole screen in its colour; a live frog
// preview as the picture of its own small scene (PreviewBinding). Images whose
// sprite is an icon ("Icon/<item id>") or a painted picture (SpritePictures) draw the
// texture of that name, turned as their objects turn about the screen's normal.
// Over the scene it adds what the game leaves to the screen: the name tags over the
// frogs and the sticks while they are held.
#include <map>
#include <string>
#include <vector>

#include "frontend/binding/PreviewBinding.h"
#include "frontend/scene/FrameDescription.h"

namespace engine {
class Canvas;
class GameObject;
class Toggle;
}  // namespace engine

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

    // Fills frame.canvases.
    void Describe(FrameDescription& frame, int width, int height);

    const SpriteLook& LookOf(const std::string& sprite) const;
    // A sprite that names a picture file (country flags), drawn as its texture.
    static bool IsPictureFile(const std::string& sprite);

  private:
    // What a parent passes down: the press scale (pixels map to scale * p + offset), the
    // state tint and the clip window.
    struct DrawState {
        float scale = 1.0f;
        engine::Vec2 offset{0.0f};
        engine::Color tint{1.0f};
        engine::Vec4 clip{0.0f};
    };
    void DescribeCanvas(const engine::Canvas& canvas, UiCanvas& out, int height);
    void Walk(const engine::GameObject& object, const engine::Canvas& canvas, UiCanvas& out,
              int height, DrawState state);
    void DescribeGraphics(const engine::GameObject& object, const engine::Canvas& canvas,
                          const UiItem& base, UiCanvas& out) const;
    void DescribeSwitch(const engine::Toggle& toggle, const UiItem& base, UiCanvas& out) const;
    static void Finish(UiItem& u, const DrawState& state);
    static bool OutsideClip(const UiItem& u);
    void DescribeSticks(FrameDescription& frame, int width, int height);

    PreviewBinding previews_;
    std::map<std::string, SpriteLook> sprites_;
    SpriteLook defaultLook_;
};

}  // namespace frontend
