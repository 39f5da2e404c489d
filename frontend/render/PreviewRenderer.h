#pragma once
// The frame's preview scenes (a frog in a UI rectangle), each rendered offscreen into the
// UI texture it names, with a clear background, before the canvases that show it. The
// offscreen targets are kept per texture while their size holds.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "frontend/render/RenderTarget.h"
#include "frontend/scene/FrameDescription.h"

namespace frontend {

class SceneRenderer;
class UiRenderer;

class PreviewRenderer {
  public:
    static constexpr int kMaxSide = 1024;  // pixels; larger previews are drawn at this size

    // Needs a current GL context; leaves the bound framebuffer and viewport as they were.
    void Render(const std::vector<PreviewScene>& previews, SceneRenderer& scene, UiRenderer& ui);

    // Straight colour from the resolved picture's premultiplied one (RGBA rows in place).
    static void Unpremultiply(std::vector<uint8_t>& rgba);

  private:
    std::map<std::string, std::unique_ptr<RenderTarget>> targets_;
};

}  // namespace frontend
