#pragma once
// Where a frame benchmark draws: a window, whose back buffer is swapped to the screen
// each frame as a player's frame is (the swap timed as a phase of its own), or, with no
// display, an offscreen target with no swap at all.
#include <memory>
#include <string>

#include "frontend/platform/GlfwWindow.h"
#include "frontend/platform/OffscreenContext.h"
#include "frontend/render/RenderTarget.h"

namespace frontend {

class BenchSurface {
  public:
    // A window when `window` is asked for and a display is there, else offscreen; false
    // (with a line on stderr) when neither can be had.
    bool Open(int width, int height, bool window);
    bool Windowed() const { return window_ != nullptr; }
    // Binds the framebuffer the frame draws into.
    void Bind();
    // Shows the frame: swaps the window's buffers (which waits for the rasteriser) and
    // takes the window's events; offscreen, waits for the rasteriser.
    void Present();
    // The phase Present() times: "swap" or "finish".
    const char* PresentName() const { return window_ ? "swap" : "finish"; }
    const std::string& Renderer() const { return renderer_; }
    // "window (swap included)" or "offscreen (no swap)".
    std::string Describe() const;

  private:
    int width_ = 0;
    int height_ = 0;
    std::unique_ptr<GlfwWindow> window_;
    std::unique_ptr<OffscreenContext> context_;
    RenderTarget target_;
    std::string renderer_;
};

}  // namespace frontend
