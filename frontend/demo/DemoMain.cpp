// pondbrawl-frontend-demo: shows the generated art without a match.
//   --shot FILE.png   render one frame offscreen and write it (no display needed)
//   --size WxH        image or window size (default 540x960)
//   --time SECONDS    the moment of the demo's animation for --shot (default 1.3)
//   --bench FRAMES    render that many offscreen frames and print frame times
//   --scene-scale F   draw the 3D scene at F (0.25..1) of the size, the HUD at full size
//   --samples N       multisampling of the scene (default 4)
//   --gallery         with --shot: every look of the catalogue side by side
//   --frames N        windowed: close after N frames and print the mean frame time
//   --poses, --poses-behind  with --shot: frogs in every pose
//   --fullscreen      open the window full screen (F11 toggles, Escape quits)
#include <GLFW/glfw3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "frontend/audio/AudioPlayer.h"
#include "frontend/demo/DemoFrameSource.h"
#include "frontend/demo/DemoScene.h"
#include "frontend/models/ArtCatalog.h"
#include "frontend/platform/GlfwWindow.h"
#include "frontend/platform/OffscreenContext.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/RenderTarget.h"

namespace {

struct Options {
    std::string shot;
    int width = 540;
    int height = 960;
    float time = 1.3f;
    int bench = 0;
    bool fullscreen = false;
    bool gallery = false;
    int poses = 0;   // 1: poses from the front, 2: from behind
    int frames = 0;  // windowed: stop after this many frames (0 = until closed)
    float sceneScale = 1.0f;
    int samples = 4;
};

bool Parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        const bool hasValue = i + 1 < argc;
        if (a == "--shot" && hasValue) {
            o.shot = argv[++i];
        } else if (a == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 ||
                o.height <= 0 || o.width > 8192 || o.height > 8192) {
                std::fprintf(stderr, "--size wants WxH, for example 1080x1920\n");
                return false;
            }
        } else if (a == "--time" && hasValue) {
            o.time = std::strtof(argv[++i], nullptr);
        } else if (a == "--bench" && hasValue) {
            o.bench = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--frames" && hasValue) {
            o.frames = std::max(1, std::atoi(argv[++i]));
        } else if (a == "--scene-scale" && hasValue) {
            o.sceneScale = std::strtof(argv[++i], nullptr);
        } else if (a == "--samples" && hasValue) {
            o.samples = std::clamp(std::atoi(argv[++i]), 0, 16);
        } else if (a == "--poses") {
            o.poses = 1;
        } else if (a == "--poses-behind") {
            o.poses = 2;
        } else if (a == "--gallery") {
            o.gallery = true;
        } else if (a == "--fullscreen") {
            o.fullscreen = true;
        } else {
            std::fprintf(
                stderr,
                "usage: %s [--shot FILE.png] [--size WxH] [--time S] [--bench N] [--fullscreen]\n",
                argv[0]);
            return false;
        }
    }
    return true;
}

int Offscreen(const Options& o) {
    auto context = frontend::OffscreenContext::Create();
    if (!context) return 1;
    frontend::ArtCatalog art;
    frontend::FrameRenderer renderer(art);
    if (!renderer.Init()) return 1;
    renderer.SetSceneScale(o.sceneScale, o.samples);
    if (!o.shot.empty()) {
        const auto frame = o.gallery     ? frontend::BuildGalleryFrame(o.time)
                           : o.poses > 0 ? frontend::BuildPosesFrame(o.time, o.poses == 2)
                                         : frontend::BuildDemoFrame(o.time, o.width, o.height);
        if (!renderer.Shot(frame, o.width, o.height, o.shot)) return 1;
    }
    if (o.bench > 0) {
        frontend::RenderTarget target;
        if (!target.Create(o.width, o.height, o.sceneScale < 1.0f ? 0 : o.samples)) return 1;
        std::vector<double> total, scene, ui;
        for (int i = 0; i < o.bench + 5; ++i) {
            const auto frame =
                frontend::BuildDemoFrame(static_cast<float>(i) / 60.0f, o.width, o.height);
            target.Bind();
            const auto t = renderer.Render(frame, o.width, o.height, true);
            if (i < 5) continue;  // warm-up: meshes are built on first sight
            scene.push_back(t.sceneMs);
            ui.push_back(t.uiMs);
            total.push_back(t.sceneMs + t.uiMs);
        }
        auto pct = [](std::vector<double> v, double q) {
            std::sort(v.begin(), v.end());
            return v[static_cast<size_t>(q * static_cast<double>(v.size() - 1))];
        };
        std::printf("scene: %d draw calls, %d triangles; ui: %d draw calls\n",
                    renderer.Scene().Stats().drawCalls, renderer.Scene().Stats().triangles,
                    renderer.Ui().DrawCalls());
        std::printf("frames %d at %dx%d on %s\n", o.bench, o.width, o.height,
                    context->Renderer().c_str());
        std::printf("scene ms: median %.2f p99 %.2f\n", pct(scene, 0.5), pct(scene, 0.99));
        std::printf("ui ms:    median %.2f p99 %.2f\n", pct(ui, 0.5), pct(ui, 0.99));
        std::printf("frame ms: median %.2f p99 %.2f (%.2fx the 16.7 ms budget)\n", pct(total, 0.5),
                    pct(total, 0.99), pct(total, 0.5) / 16.667);
    }
    return 0;
}

int Windowed(const Options& o) {
    frontend::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    wo.samples = o.sceneScale < 1.0f ? 0 : o.samples;
    auto window = frontend::GlfwWindow::Create(wo);
    if (!window) {
        std::fprintf(stderr, "No display: try --shot out.png to render offscreen\n");
        return 1;
    }
    frontend::ArtCatalog art;
    frontend::FrameRenderer renderer(art);
    if (!renderer.Init()) return 1;
    renderer.SetSceneScale(o.sceneScale, o.samples);
    frontend::AudioPlayer audio;
    audio.PlayMusic("GamePlay0");
    double lastChime = 0.0;
    const char* chimes[] = {"Eat", "Coin", "Jump", "Attack"};
    int chime = 0;
    int count = 0;
    bool f11WasDown = false;
    frontend::DemoFrameSource source;
    frontend::FrameDescription frame;
    const double start = window->TimeSeconds();
    while (!window->ShouldClose()) {
        if (o.frames > 0 && count++ >= o.frames) {
            const double ms = (window->TimeSeconds() - start) * 1000.0 / o.frames;
            std::printf("%d frames in the window, %.2f ms each\n", o.frames, ms);
            break;
        }
        window->PollEvents();
        if (window->IsKeyDown(GLFW_KEY_ESCAPE)) window->RequestClose();
        const bool f11 = window->IsKeyDown(GLFW_KEY_F11);
        if (f11 && !f11WasDown) window->SetFullscreen(!window->IsFullscreen());
        f11WasDown = f11;
        int w = 0, h = 0;
        window->FramebufferSize(w, h);
        const double now = window->TimeSeconds();
        if (now - lastChime > 2.0) {
            audio.PlaySound(chimes[chime++ % 4]);
            lastChime = now;
        }
        source.SetTime(static_cast<float>(now));
        source.Describe(frame, w, h);
        renderer.Render(frame, w, h);
        window->SwapBuffers();
    }
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!Parse(argc, argv, o)) return 2;
    if (!o.shot.empty() || o.bench > 0) return Offscreen(o);
    return Windowed(o);
}
