// The UI frame of a menu-like screen (no 3D scene): the engine's frame, reading the
// canvases into the renderer's description, and drawing them, at 1080x1920 by default,
// on Mesa's software renderer limited to two cores unless told otherwise. Prints the
// median and the 99th percentile of each part. With --shot it writes one PNG of the
// layout instead (used to look at the toolkit's drawing on different screens).
//   bench_ui_frame [--frames N] [--size WxH] [--popup] [--cores N] [--shot out.png]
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
                     "[--shot out.png]\n");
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
    frontend::RenderTarget target;
    if (!target.Create(o.width, o.height, 0)) return 1;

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
        target.Bind();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Ui().Render(frame.canvases, o.width, o.height);
        glFinish();
        if (timer) timer->Lap();
    };

    if (!o.shot.empty()) {
        for (int i = 0; i < 30; ++i) drawFrame(i, nullptr);
        std::vector<uint8_t> pixels = target.ReadPixels();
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
    std::printf("bench_ui_frame: %d frames at %dx%d on %s, %d cores%s\n", o.frames, o.width,
                o.height, context->Renderer().c_str(), o.cores,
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
