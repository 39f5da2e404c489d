#include "frontend/render/FrameRenderer.h"

#include <chrono>

#include "engine/core/Log.h"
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

FrameRenderer::FrameRenderer(const ArtCatalog& art) : scene_(art) {}

bool FrameRenderer::Init() {
    return scene_.Init() && ui_.Init();
}

FrameTimings FrameRenderer::Render(const FrameDescription& frame, int width, int height,
                                   bool finish) {
    FrameTimings t;
    auto start = std::chrono::steady_clock::now();
    scene_.Render(frame, width, height);
    if (finish) glFinish();
    t.sceneMs = MsSince(start);
    start = std::chrono::steady_clock::now();
    ui_.Render(frame.canvases, width, height);
    if (finish) glFinish();
    t.uiMs = MsSince(start);
    return t;
}

std::vector<uint8_t> FrameRenderer::Capture(const FrameDescription& frame, int width, int height) {
    RenderTarget target;
    if (!target.Create(width, height, 4)) return {};
    target.Bind();
    Render(frame, width, height);
    std::vector<uint8_t> pixels = target.ReadPixels();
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
