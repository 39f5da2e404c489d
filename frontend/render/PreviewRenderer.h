#pragma once
// The frame's preview scenes (a frog in a UI rectangle), each rendered offscreen into the
// UI texture it names, with a clear background, before the canvases that show it. The
// samples are resolved straight into that texture, so nothing is read back and the
// drawing never waits for the picture. The offscreen targets are kept per texture while
// their size holds.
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

  private:
    struct Target {
        std::unique_ptr<RenderTarget> samples;
        unsigned resolveFbo = 0;  // the UI texture's framebuffer
        unsigned attached = 0;    // the texture it draws into
        Target() = default;
        Target(const Target&) = delete;
        Target& operator=(const Target&) = delete;
        ~Target();
    };
    std::map<std::string, Target> targets_;
};

}  // namespace frontend
