/*
 * Draws a frame in a fixed order, with previews first, then the 3D scene, then the canvases on
 * top, and times the last two steps. The scene goes straight into the caller's framebuffer or, at
 * a reduced scale, through a smaller cached texture that is stretched over it. Shot() builds on
 * Capture(), which runs the same Render() against an offscreen target, so images follow the
 * on-screen path.
 */
#include "frontend/render/FrameRenderer.h"

#include <algorithm>
#include <chrono>

#include "engine/core/Log.h"
#include "frontend/icons/IconBaker.h"
#include "frontend/render/Gl.h"
#include "frontend/render/PngWriter.h"
#include "frontend/render/RenderTarget.h"

namespace frontend {
namespace {

double MsSince(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
        .count();
}

}  // namespace

FrameRenderer::FrameRenderer(const ArtCatalog& art) : art_(art), scene_(art) {}

bool FrameRenderer::Init() {
    if (!scene_.Init() || !ui_.Init()) return false;
    IconBaker::Install(ui_, art_, scene_);
    return true;
}

void FrameRenderer::SetSceneScale(float scale, int samples) {
    sceneScale_ = std::clamp(scale, 0.25f, 1.0f);
    // The sample count is fixed when the texture is created, so a new count drops it. A new scale
    // needs no reset, because Render() compares sizes.
    if (samples != sceneSamples_) sceneTarget_.reset();
    sceneSamples_ = std::max(samples, 0);
}

FrameTimings FrameRenderer::Render(const FrameDescription& frame, int width, int height,
                                   bool finish, FrameTimer* timer) {
    FrameTimings t;
    auto start = std::chrono::steady_clock::now();
    previews_.Render(frame.previews, scene_, ui_);
    // At scale 0.5 a 1280x720 frame gives a 640x360 scene; the floor of 1 keeps a tiny frame from
    // asking for a zero-sized texture.
    const int sceneW = std::max(1, static_cast<int>(static_cast<float>(width) * sceneScale_));
    const int sceneH = std::max(1, static_cast<int>(static_cast<float>(height) * sceneScale_));
    bool drawn = false;
    if (sceneScale_ < 1.0f) {
        GLint output = 0;
        // The caller's framebuffer may be a window or Capture()'s target, so it is read before the
        // scene texture is bound over it.
        glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &output);
        if (!sceneTarget_ || sceneTarget_->Width() != sceneW || sceneTarget_->Height() != sceneH) {
            sceneTarget_ = std::make_unique<SceneTexture>();
            // On failure the pointer is cleared, this frame draws the scene at full size instead,
            // and the next one tries again.
            if (!sceneTarget_->Create(sceneW, sceneH, sceneSamples_)) sceneTarget_.reset();
        }
        if (sceneTarget_) {
            sceneTarget_->Bind();
            scene_.Render(frame, sceneW, sceneH);
            sceneTarget_->DrawTo(static_cast<unsigned>(output), width, height);
            drawn = true;
        }
    }
    if (!drawn) scene_.Render(frame, width, height);
    // GL only queues work, so the wait has to come before the clock is read for the GPU's share to
    // count.
    if (finish) glFinish();
    t.sceneMs = MsSince(start);
    if (timer != nullptr) timer->Lap();
    start = std::chrono::steady_clock::now();
    ui_.Render(frame.canvases, width, height);
    if (finish) glFinish();
    t.uiMs = MsSince(start);
    if (timer != nullptr) timer->Lap();
    return t;
}

std::vector<uint8_t> FrameRenderer::Capture(const FrameDescription& frame, int width, int height) {
    RenderTarget target;
    // At a reduced scale the multisampling happens in the scene texture, so the target itself
    // takes no samples.
    if (!target.Create(width, height, sceneScale_ < 1.0f ? 0 : sceneSamples_)) return {};
    target.Bind();
    Render(frame, width, height);
    std::vector<uint8_t> pixels = target.ReadPixels();
    // Alpha is every fourth byte, starting at index 3; blending may have left it below 255.
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
    return pixels;
}

bool FrameRenderer::Shot(const FrameDescription& frame, int width, int height,
                         const std::string& pngPath) {
    const std::vector<uint8_t> pixels = Capture(frame, width, height);
    if (pixels.empty()) return false;
    if (!WritePng(pngPath, width, height, pixels)) return false;
    engine::Log::Info("Shot: wrote " + pngPath + " (" + std::to_string(width) + "x" +
                      std::to_string(height) + ")");
    return true;
}

}  // namespace frontend
