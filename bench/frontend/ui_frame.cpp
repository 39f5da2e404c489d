// The UI frame of a menu-like screen (no 3D scene): the engine's frame, reading the
// canvases into the renderer's description, and drawing them, at 1080x1920 by default,
// on Mesa's software renderer limited to two cores unless told otherwise. Prints the
// median and the 99th percentile of each part. With --shot it writes one PNG of the
// layout instead (used to look at the toolkit's drawing on different screens).
//   bench_ui_frame [--frames N] [--size WxH] [--popup] [--cores N] [--shot out.png]
#include <sched.h>

#include <algorithm>
#include <chrono>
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

// The software renderer's threads and this process on the first `cores` processors,
// like a two-core machine.
void LimitCores(int cores) {
    if (cores <= 0) return;
    setenv("LP_NUM_THREADS", std::to_string(cores).c_str(), 0);
    cpu_set_t set;
    CPU_ZERO(&set);
    for (int c = 0; c < cores; ++c) CPU_SET(c, &set);
    sched_setaffinity(0, sizeof set, &set);
}

// A tall phone keeps its notch and home bar clear, as the game's platform code sets it.
void SetSafeArea(int width, int height) {
    engine::SafeArea::Reset();
    if (static_cast<float>(height) / static_cast<float>(width) >= 2.1f)
        engine::SafeArea::SetInsets(
            {0.0f, 0.0f, 0.045f * static_cast<float>(height), 0.03f * static_cast<float>(height)});
}

double Ms(std::chrono::steady_clock::time_point from) {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - from)
        .count();
}

double Percentile(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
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

    auto drawFrame = [&](int i, double& logic, double& read, double& draw) {
        auto t = std::chrono::steady_clock::now();
        bench::AnimateMenuLayout(layout, i);
        engine::Engine::HeadlessFrame();
        logic = Ms(t);
        t = std::chrono::steady_clock::now();
        binding.Describe(frame, o.width, o.height);
        read = Ms(t);
        t = std::chrono::steady_clock::now();
        target.Bind();
        glClearColor(0.0f, 0.0f, 0.0f, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT);
        renderer.Ui().Render(frame.canvases, o.width, o.height);
        glFinish();
        draw = Ms(t);
    };

    if (!o.shot.empty()) {
        double a = 0, b = 0, c = 0;
        for (int i = 0; i < 30; ++i) drawFrame(i, a, b, c);
        std::vector<uint8_t> pixels = target.ReadPixels();
        for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = 255;
        if (!frontend::WritePng(o.shot, o.width, o.height, pixels)) return 1;
        std::printf("%s: %dx%d, %d buttons, %d texts, %d images\n", o.shot.c_str(), o.width,
                    o.height, layout.buttons, layout.texts, layout.images);
        return 0;
    }

    std::vector<double> logic, read, draw, total;
    int items = 0;
    for (int i = 0; i < o.frames + 30; ++i) {
        double a = 0, b = 0, c = 0;
        drawFrame(i, a, b, c);
        if (i < 30) continue;  // warm-up: icons are rendered and text laid out on first sight
        logic.push_back(a);
        read.push_back(b);
        draw.push_back(c);
        total.push_back(a + b + c);
        items = 0;
        for (const auto& canvas : frame.canvases) items += static_cast<int>(canvas.items.size());
    }
    std::printf("bench_ui_frame: %d frames at %dx%d on %s, %d cores%s\n", o.frames, o.width,
                o.height, context->Renderer().c_str(), o.cores,
                o.popup ? ", settings popup open" : "");
    std::printf("menu: %d buttons, %d texts, %d images; %d items drawn in %d draw calls\n",
                layout.buttons, layout.texts, layout.images, items, renderer.Ui().DrawCalls());
    const struct {
        const char* name;
        const std::vector<double>& v;
    } rows[] = {{"engine", logic}, {"ui read", read}, {"ui draw", draw}, {"ui frame", total}};
    for (const auto& r : rows)
        std::printf("  %-9s median %6.2f ms   p99 %6.2f ms\n", r.name, Percentile(r.v, 0.5),
                    Percentile(r.v, 0.99));
    std::printf("  goal: ui frame under 4 ms\n");
    return 0;
}
