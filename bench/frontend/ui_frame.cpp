// The UI frame of a menu-like screen (no 3D scene): the engine's frame, reading the
// canvases into the renderer's description, and drawing them, at 1080x1920 by default,
// on Mesa's software renderer limited to two cores unless told otherwise. Prints the
// median and the 99th percentile of each part. With --shot it writes one PNG of the
// layout instead (used to look at the toolkit's drawing on different screens).
// It draws into a picture of the window's pixel format (blue, green, red, alpha), as
// the game's window is on Mesa: there the software renderer fills flat and see-through
// rectangles several times faster than in the RGBA renderbuffer of an offscreen target,
// which --rgba draws into instead.
//   bench_ui_frame [--frames N] [--size WxH] [--popup] [--cores N] [--rgba] [--shot out.png]
#include <sched.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "MenuLayout.h"
#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/ui/SafeArea.h"
#include "frontend/binding/UiBinding.h"
#include "frontend/models/ArtCatalog.h"
#include "frontend/platform/OffscreenContext.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/FrameTimer.h"
#include "frontend/render/Gl.h"
#include "frontend/render/PngWriter.h"
#include "frontend/render/RenderTarget.h"

namespace {

struct Options {
    int frames = 600;
    int width = 1080;
    int height = 1920;
    int cores = 2;
    bool popup = false;
    bool rgba = false;
    std::string shot;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool more = i + 1 < argc;
        if (a == "--frames" && more) {
            o.frames = std::max(20, std::atoi(argv[++i]));
        } else if (a == "--size" && more) {
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 ||
                o.height <= 0)
                return false;
        } else if (a == "--cores" && more) {
            o.cores = std::atoi(argv[++i]);
        } else if (a == "--popup") {
            o.popup = true;
        } else if (a == "--rgba") {
            o.rgba = true;
        } else if (a == "--shot" && more) {
            o.shot = argv[++i];
        } else {
            return false;
        }
    }
    return true;
}

// The software renderer's threads and this process on the first `cores` of the
// processors it may use (taskset picks which), like a two-core machine.
void LimitCores(int cores) {
    if (cores <= 0) return;
    setenv("LP_NUM_THREADS", std::to_string(cores).c_str(), 0);
    cpu_set_t allowed;
    CPU_ZERO(&allowed);
    if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return;
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c = 0, kept = 0; c < CPU_SETSIZE && kept < cores; ++c)
        if (CPU_ISSET(c, &allowed)) {
            CPU_SET(c, &set);
            ++kept;
        }
    sched_setaffinity(0, sizeof set, &set);
}

// A framebuffer over a texture in the window's pixel format (GL_BGRA_EXT, which Mesa's
// OpenGL ES offers for textures but not for renderbuffers).
class WindowFormatTarget {
  public:
    ~WindowFormatTarget() {
        if (fbo_ != 0) glDeleteFramebuffers(1, &fbo_);
        if (texture_ != 0) glDeleteTextures(1, &texture_);
    }
    bool Create(int width, int height) {
        constexpr GLenum kBgra = 0x80E1;  // GL_BGRA_EXT
        glGenTextures(1, &texture_);
        glBindTexture(GL_TEXTURE_2D, texture_);
        glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(kBgra), width, height, 0, kBgra,
                     GL_UNSIGNED_BYTE, nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &fbo_);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture_, 0);
        return glGetError() == GL_NO_ERROR &&
               glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    void Bind() const { glBindFramebuffer(GL_FRAMEBUFFER, fbo_); }
    // RGBA rows, top row first.
    std::vector<uint8_t> ReadPixels(int width, int height) const {
        Bind();
        const size_t row = static_cast<size_t>(width) * 4;
        std::vector<uint8_t> bottomFirst(row * static_cast<size_t>(height));
        glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, bottomFirst.data());
        std::vector<uint8_t> rows(bottomFirst.size());
        for (size_t y = 0; y < static_cast<size_t>(height); ++y)
            std::copy_n(bottomFirst.begin() + static_cast<std::ptrdiff_t>(y * row), row,
                        rows.begin() + static_cast<std::ptrdiff_t>(
                                           (static_cast<size_t>(height) - 1 - y) * row));
        return rows;
    }

  private:
    GLuint fbo_ = 0;
    GLuint texture_ = 0;
};

// A tall phone keeps its notch and home bar clear, as the game's platform code sets it.
void SetSafeArea(int width, int height) {
    engine::SafeArea::Reset();
    if (static_cast<float>(height) / static_cast<float>(width) >= 2.1f)
        engine::SafeArea::SetInsets(
            {0.0f, 0.0f, 0.045f * static_cast<float>(height), 0.03f * static_cast<float>(height)});
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "usage: bench_ui_frame [--frames N] [--size WxH] [--popup] [--cores N] "
                     "[--rgba] [--shot out.png]\n");
        return 2;
    }
    LimitCores(o.cores);
    auto context = frontend::OffscreenContext::Create();
    if (!context) {
        std::fprintf(stderr, "bench_ui_frame: no OpenGL ES 3.0 context here\n");
        return 1;
    }
    frontend::ArtCatalog art;
    frontend::FrameRenderer renderer(art);
    if (!renderer.Init()) return 1;
    frontend::RenderTarget rgbaTarget;
    WindowFormatTarget windowTarget;
    if (o.rgba ? !rgbaTarget.Create(o.width, o.height, 0)
               : !windowTarget.Create(o.width, o.height)) {
        std::fprintf(stderr, "bench_ui_frame: the driver refuses the %s target\n",
                     o.rgba ? "RGBA" : "window-format");
        return 1;
    }
    auto bindTarget = [&] { o.rgba ? rgbaTarget.Bind() : windowTarget.Bind(); };

    engine::Engine::Reset();
    engine::Screen::SetSize(o.width, o.height);
    SetSafeArea(o.width, o.height);
    bench::MenuLayout layout = bench::BuildMenuLayout(o.popup);
    frontend::UiBinding binding;
    frontend::FrameDescription frame;

    // Phases: the engine's frame, reading the canvases, drawing them.
    auto drawFrame = [&](int i, frontend::FrameTimer* timer) {
        bench::AnimateMenuLayout(layout, i);
        engine::Engine::HeadlessFrame();
        if (timer) timer->Lap();
        binding.Describe(frame, o.width, o.height);
        if (timer) timer->Lap();
        bindTarget();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Ui().Render(frame.canvases, o.width, o.height);
        glFinish();
        if (timer) timer->Lap();
    };

    if (!o.shot.empty()) {
        for (int i = 0; i < 30; ++i) drawFrame(i, nullptr);
        std::vector<uint8_t> pixels =
            o.rgba ? rgbaTarget.ReadPixels() : windowTarget.ReadPixels(o.width, o.height);
        for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        if (!frontend::WritePng(o.shot, o.width, o.height, pixels)) return 1;
        std::printf("%s: %dx%d, %d buttons, %d texts, %d images\n", o.shot.c_str(), o.width,
                    o.height, layout.buttons, layout.texts, layout.images);
        return 0;
    }

    // Warm-up: icons are rendered and text laid out on first sight.
    frontend::FrameTimer timer({"engine", "ui read", "ui draw"}, 30);
    timer.Run(o.frames, [&](int i) {
        drawFrame(i, &timer);
        return true;
    });
    int items = 0;
    for (const auto& canvas : frame.canvases) items += static_cast<int>(canvas.items.size());
    std::printf("bench_ui_frame: %d frames at %dx%d on %s, %d cores, into %s%s\n", o.frames,
                o.width, o.height, context->Renderer().c_str(), o.cores,
                o.rgba ? "an RGBA renderbuffer" : "the window's format",
                o.popup ? ", settings popup open" : "");
    std::printf("menu: %d buttons, %d texts, %d images; %d items drawn in %d draw calls\n",
                layout.buttons, layout.texts, layout.images, items, renderer.Ui().DrawCalls());
    timer.Print(stdout);
    // Other work on the same cores only ever adds time: the fastest tenth is the figure
    // that holds still between runs on a busy machine.
    std::printf("  low (fastest tenth): ui draw %.2f ms, frame %.2f ms, cpu %.2f ms\n",
                timer.Percentile(2, 0.1), timer.Percentile(3, 0.1), timer.CpuPercentile(0.1));
    std::printf("  goal: the frame under 4 ms\n");
    return 0;
}
