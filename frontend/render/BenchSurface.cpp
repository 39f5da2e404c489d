/*
 * Opens either a window or an offscreen target for a benchmark and remembers which one it got,
 * since a non-null window_ decides how binding, presenting and describing behave. Open() has to
 * succeed first, then each frame goes through Bind(), the drawing and Present().
 */
#include "frontend/render/BenchSurface.h"

#include <cstdio>
#include <cstdlib>

#include "frontend/render/Gl.h"

namespace frontend {
namespace {

bool DisplayThere() {
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const char* v = std::getenv(name); v != nullptr && *v != '\0') return true;
    return false;
}

}  // namespace

bool BenchSurface::Open(int width, int height, bool window) {
    width_ = width;
    height_ = height;
    if (window && DisplayThere()) {
        WindowOptions wo;
        wo.width = width;
        wo.height = height;
        wo.samples = 0;
        wo.title = "Pond Brawl (bench)";
        window_ = GlfwWindow::Create(wo);
        // A window of another size would change the pixel count and so the measured cost. It is
        // dropped here, and the null window_ sends the code on to the offscreen path below.
        if (window_) {
            int w = 0, h = 0;
            window_->FramebufferSize(w, h);
            if (w != width || h != height) {
                std::fprintf(stderr, "bench: the window came out %dx%d, not %dx%d\n", w, h, width,
                             height);
                window_.reset();
            }
        }
        if (window_) {
            // The bench measures what a frame costs, not how long the display makes it wait.
            window_->SetSwapInterval(0);
            const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
            renderer_ = name != nullptr ? name : "unknown";
            return true;
        }
        std::fprintf(stderr, "bench: no window, drawing offscreen (no swap)\n");
    }
    context_ = OffscreenContext::Create();
    if (!context_) {
        std::fprintf(stderr, "bench: no OpenGL ES 3.0 context here\n");
        return false;
    }
    renderer_ = context_->Renderer();
    // Zero samples matches wo.samples above, so neither surface asks for multisampling.
    if (!target_.Create(width, height, 0)) return false;
    return true;
}

void BenchSurface::Bind() {
    if (window_) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width_, height_);
    } else {
        target_.Bind();
    }
}

void BenchSurface::Present() {
    if (!window_) {
        // With no swap to wait on, glFinish holds the caller until the queued drawing is done, so
        // its cost lands in this phase.
        glFinish();
        return;
    }
    window_->SwapBuffers();
    window_->PollEvents();
}

std::string BenchSurface::Describe() const {
    return window_ ? "window (swap included)" : "offscreen (no swap)";
}

}  // namespace frontend
