#pragma once
// The frame's preview scenes (a frog in a UI rectangle), each rendered offscreen into the
// UI texture it names, with a clear background, before the canvases that show it. The
// samples are resolved straight into that texture, so nothing is read back and the
// drawing never waits for the picture. The offscreen targets are kept per texture while
// their size holds, and a picture is drawn again only when its scene changed (a pose
// that moved on, another frog or weapon): a still preview costs nothing a frame.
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
    // Pictures drawn by the last Render (for tests and the benchmarks).
    int Drawn() const { return drawn_; }

  private:
    struct Target {
        std::unique_ptr<RenderTarget> samples;
        unsigned resolveFbo = 0;  // the UI texture's framebuffer
        unsigned attached = 0;    // the texture it draws into
        PreviewScene shown;       // the scene its texture holds
        bool holds = false;       // whether the texture holds `shown`
        Target() = default;
        Target(const Target&) = delete;
        Target& operator=(const Target&) = delete;
        ~Target();
    };
    std::map<std::string, Target> targets_;
    int drawn_ = 0;
};

}  // namespace frontend
