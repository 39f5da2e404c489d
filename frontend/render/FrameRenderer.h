#pragma once
// One frame on screen or into an image: the 3D scene, then the canvases over it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "frontend/models/ArtCatalog.h"
#include "frontend/render/FrameTimer.h"
#include "frontend/render/PreviewRenderer.h"
#include "frontend/render/SceneRenderer.h"
#include "frontend/render/SceneTexture.h"
#include "frontend/scene/FrameDescription.h"
#include "frontend/ui/UiRenderer.h"

namespace frontend {

struct FrameTimings {
    double sceneMs = 0.0;  // CPU time issuing the scene (GPU work may land elsewhere)
    double uiMs = 0.0;
};

class FrameRenderer {
  public:
    explicit FrameRenderer(const ArtCatalog& art);

    // Needs a current GL context.
    bool Init();
    // Draws into the bound framebuffer (the frame's preview scenes first, into their
    // textures). With `finish`, waits for the GPU after each pass so the timings include
    // its work (for measuring; it costs parallelism). A timer gets a lap after the scene
    // and one after the canvases.
    FrameTimings Render(const FrameDescription& frame, int width, int height, bool finish = false,
                        FrameTimer* timer = nullptr);
    // Renders into an offscreen target and returns opaque RGBA rows, top first; empty
    // when the target cannot be made.
    std::vector<uint8_t> Capture(const FrameDescription& frame, int width, int height);
    bool Shot(const FrameDescription& frame, int width, int height, const std::string& pngPath);

    SceneRenderer& Scene() { return scene_; }
    UiRenderer& Ui() { return ui_; }
    const PreviewRenderer& Previews() const { return previews_; }

    // Below 1, the 3D scene is drawn at that fraction of the size (with `samples`
    // multisampling) and stretched over the frame, while the canvases stay sharp: the
    // knob that makes software rendering keep up.
    void SetSceneScale(float scale, int samples);
    float SceneScale() const { return sceneScale_; }

  private:
    const ArtCatalog& art_;
    SceneRenderer scene_;
    UiRenderer ui_;
    float sceneScale_ = 1.0f;
    int sceneSamples_ = 4;
    std::unique_ptr<SceneTexture> sceneTarget_;
    PreviewRenderer previews_;
};

}  // namespace frontend
