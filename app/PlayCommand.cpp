#include "app/PlayCommand.h"

#include "app/CommandLine.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <GLFW/glfw3.h>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/platform/AdService.h"
#include "engine/platform/Audio.h"
#include "engine/platform/Input.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/Storage.h"
#include "engine/ui/VirtualStick.h"
#include "frontend/audio/OpenAlAudioDevice.h"
#include "frontend/binding/SceneBinding.h"
#ifdef PB_HAS_DEBUG_PANEL
#include "frontend/debug/DebugPanel.h"
#endif
#include "frontend/input/InputDevice.h"
#include "frontend/models/ArtCatalog.h"
#include "frontend/platform/GlfwWindow.h"
#include "frontend/render/BenchSurface.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/FrameTimer.h"
#include "frontend/render/Gl.h"
#include "frontend/render/PngWriter.h"
#include "frontend/render/WindowPixels.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRun.h"
#include "game/profile/User.h"
#include "game/ui/GameLaunch.h"
#include "game/ui/MenuScene.h"
#include "game/ui/PopupManager.h"
#include "game/ui/ThisPlatform.h"

namespace {

constexpr const char* kUsage =
    "usage: pondbrawl play [--fullscreen] [--size WxH] [--seed N] [--frames N [--out F.png]]\n"
    "       pondbrawl play --bench [--menu] [--offscreen] [--passes] [--size WxH] [--seed N]\n"
    "                              [--frames N] [--scene-scale F] [--frame-log F.csv]\n"
    "  Opens the window at the game's splash, then the menu (a first launch plays the\n"
    "  tutorial match instead): Play starts a match, and its end comes back to the menu.\n"
    "  In a match drag on your stick's side of the screen to steer and on the other side\n"
    "  to jump, or use WASD / arrows and Space, or a gamepad.\n"
    "  F11 toggles full screen; Escape closes the top popup and, on the menu, leaves.\n"
    "  F1 (or a three-finger tap on a touchpad) opens the debug panel; --debug-panel opens\n"
    "  it from the start.\n"
    "  --seed N seeds the matches. --frames N closes after N\n"
    "  frames, and --out then keeps the window's last frame as a PNG.\n"
    "  --bench plays one whole match at 1080x1920 (the player on the autopilot) in a window,\n"
    "  swapped to the screen each frame as a player's frame is, and prints the frame times:\n"
    "  logic, scene and UI drawing as the CPU issues them, then the swap, which waits for the\n"
    "  rasteriser; with --passes each pass waits for its own pixels. With no display (or\n"
    "  --offscreen) it draws offscreen and waits for the pixels instead of swapping. With\n"
    "  --menu the menu's frames instead (the UI alone, next to a match's).\n";

struct PlayOptions {
    bool fullscreen = false;
    bool bench = false;
    bool menu = false;       // with --bench: the menu's frame instead of a match
    bool offscreen = false;  // with --bench: no window even where there is a display
    bool passes = false;     // with --bench: wait for the rasteriser after each pass
    int width = 540;
    int height = 960;
    bool sizeGiven = false;
    std::uint64_t seed = 0;
    bool seedGiven = false;
    int frames = 0;  // 0: until closed (bench: until the match ends)
    float sceneScale = 1.0f;
    std::string out;          // windowed with --frames: the last frame as a PNG
    std::string frameLog;     // with --bench: every frame's times as CSV
    bool debugPanel = false;  // the debug panel open from the start
};

// Nothing: go on; else the exit status (0 after --help, 2 for a bad command line).
std::optional<int> Parse(int argc, char** argv, PlayOptions& o) {
    CLI::App app(kUsage, "pondbrawl play");
    std::string size;
    app.add_flag("--fullscreen", o.fullscreen, "open full screen");
    app.add_flag("--bench", o.bench, "play one whole match offscreen and print frame times");
    app.add_flag("--debug-panel", o.debugPanel, "open the debug panel (F1) from the start");
    app.add_flag("--menu", o.menu, "with --bench: time the menu's frames instead");
    app.add_flag("--offscreen", o.offscreen, "with --bench: draw offscreen, with no swap");
    app.add_flag("--passes", o.passes,
                 "with --bench: wait for each pass to be drawn, so the scene and UI figures "
                 "include their rasterisation (it costs the frame its overlap)");
    app.add_option("--size", size, "window or picture size, for example 1080x1920")
        ->check(cli::SizeIn(1, 8192));
    CLI::Option* seed = app.add_option("--seed", o.seed, "seed of the matches")
                            ->check(cli::IntegerIn(0, std::numeric_limits<std::int64_t>::max()));
    app.add_option("--frames", o.frames, "close after N frames")
        ->check(cli::IntegerIn(1, 100000000));
    app.add_option("--out", o.out, "with --frames: keep the last frame as this PNG")
        ->check(cli::WritableFile());
    app.add_option("--frame-log", o.frameLog, "with --bench: write every frame's times (CSV)")
        ->check(cli::WritableFile());
    app.add_option("--scene-scale", o.sceneScale, "bench: scale of the 3D scene's resolution")
        ->check(cli::NumberIn(0.25, 1.0));
    if (const std::optional<int> rc = cli::Parse(app, argc, argv)) return rc;
    if (const std::optional<cli::Size> s = cli::ParseSize(size)) {
        o.width = s->width;
        o.height = s->height;
        o.sizeGiven = true;
    }
    o.seedGiven = seed->count() > 0;
    return std::nullopt;
}

bool SoftwareRenderer() {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    const std::string r = name ? name : "";
    return r.find("llvmpipe") != std::string::npos || r.find("softpipe") != std::string::npos ||
           r.find("Software") != std::string::npos;
}

// A scratch profile for runs that must not touch the player's (the bench), removed also
// when the run is interrupted.
struct ScratchProfile {
    std::unique_ptr<engine::ScratchFolder> folder;
    bool Make() {
        std::string error;
        folder = engine::ScratchFolder::Make("bench", &error);
        if (!folder) {
            std::fprintf(stderr, "pondbrawl play: %s\n", error.c_str());
            return false;
        }
        engine::Storage::SetDataDirOverride(folder->path());
        return true;
    }
    ~ScratchProfile() {
        if (folder) engine::Storage::SetDataDirOverride("");
    }
};

// The menu's frame alone: the game from its splash on a scratch profile, measured once
// the menu is up and the loader gone.
int MenuBench(const PlayOptions& o) {
    ScratchProfile scratch;
    if (!scratch.Make()) return 1;
    // A returning player's profile: a first launch would go to the tutorial instead.
    game::MatchRun::LoadScratchProfile(-1, 10);
    game::User::Instance().Flush();
    frontend::BenchSurface surface;
    if (!surface.Open(o.width, o.height, !o.offscreen)) return 1;
    frontend::ArtCatalog art;
    frontend::FrameRenderer renderer(art);
    if (!renderer.Init()) return 1;
    engine::Screen::SetSize(o.width, o.height);
    if (!game::GameLaunch::Start()) return 1;
    // The splash (up to 4 s) and the loader's fade (1 s).
    for (int i = 0; i < 60 * 7; ++i) engine::Engine::HeadlessFrame();
    if (engine::SceneManager::ActiveScene().name() != game::MenuScene::kName) {
        std::fprintf(stderr, "pondbrawl play --bench --menu: the menu did not come up\n");
        return 1;
    }
    frontend::SceneBinding binding;
    frontend::FrameDescription frame;
    frontend::FrameTimer timer({"logic", "ui read", "ui draw", surface.PresentName()}, 10);
    timer.Run(o.frames > 0 ? o.frames : 600, [&](int) {
        engine::Engine::HeadlessFrame();
        timer.Lap();
        binding.Describe(frame, o.width, o.height);
        timer.Lap();
        surface.Bind();
        // The menu has no 3D scene: its draw is the canvases' (and a clear).
        renderer.Render(frame, o.width, o.height, o.passes);
        timer.Lap();
        surface.Present();
        timer.Lap();
        return true;
    });
    game::GameLaunch::End();
    std::printf("pondbrawl play --bench --menu: %zu menu frames at %dx%d on %s, %s\n",
                timer.Frames(), o.width, o.height, surface.Renderer().c_str(),
                surface.Describe().c_str());
    timer.Print(stdout);
    return 0;
}

int Bench(PlayOptions o) {
    if (!o.sizeGiven) {
        o.width = 1080;
        o.height = 1920;
    }
    if (o.menu) return MenuBench(o);
    ScratchProfile scratch;
    if (!scratch.Make()) return 1;
    // A normal match (past the short first ones) played to its end: the autopilot's frog
    // shrugs off lethal hits, so the clock and not its death ends the match.
    game::MatchRun::LoadScratchProfile(-1, 10);
    game::GameManager::neverDie = true;
    frontend::BenchSurface surface;
    if (!surface.Open(o.width, o.height, !o.offscreen)) return 1;
    frontend::ArtCatalog art;
    frontend::FrameRenderer renderer(art);
    if (!renderer.Init()) return 1;
    renderer.SetSceneScale(o.sceneScale, 0);
    engine::Screen::SetSize(o.width, o.height);

    game::MatchRun session;
    game::MatchRunOptions mo;
    mo.seed = o.seedGiven ? o.seed : 1;
    mo.autopilot = true;
    if (!session.Start(mo)) return 1;
    frontend::SceneBinding binding;
    frontend::FrameDescription frame;
    int maxTriangles = 0, maxDraws = 0;
    // Per kept frame: what the scene held, to set beside the slowest frames.
    struct SceneLoad {
        int triangles, draws, items, built;
        double second;
    };
    std::vector<SceneLoad> loads;
    // Warm-up: meshes are built on first sight.
    frontend::FrameTimer timer(
        {"logic", "scene read", "scene draw", "ui draw", surface.PresentName()}, 10);
    timer.LogWaiting(!o.frameLog.empty());
    timer.Run(o.frames > 0 ? o.frames : 60 * 200, [&](int i) {
        if (session.Over()) return false;
        session.StepHeadless();
        timer.Lap();
        binding.Describe(frame, o.width, o.height);
        timer.Lap();
        surface.Bind();
        renderer.Render(frame, o.width, o.height, o.passes, &timer);
        surface.Present();
        timer.Lap();
        if (i >= 10) {
            const frontend::SceneStats& stats = renderer.Scene().Stats();
            loads.push_back({stats.triangles, stats.drawCalls, static_cast<int>(frame.items.size()),
                             stats.meshesBuilt, session.Seconds()});
            maxTriangles = std::max(maxTriangles, renderer.Scene().Stats().triangles);
            maxDraws = std::max(maxDraws, renderer.Scene().Stats().drawCalls);
        }
        return true;
    });
    const double seconds = session.Seconds();
    session.End();
    game::GameManager::neverDie = false;
    std::printf(
        "pondbrawl play --bench: %zu frames (%.1f s of match, seed %llu) at %dx%d on %s, %s\n",
        timer.Frames(), seconds, static_cast<unsigned long long>(mo.seed), o.width, o.height,
        surface.Renderer().c_str(), surface.Describe().c_str());
    std::printf("scene scale %.2f, no multisampling; at most %d draw calls, %d triangles\n",
                static_cast<double>(o.sceneScale), maxDraws, maxTriangles);
    timer.Print(stdout);
    // Where the spikes come from: the slowest frames' phases and scenes.
    const std::vector<size_t> slow = timer.Slowest(0.01);
    std::printf("the slowest 1%% (%zu frames):\n", slow.size());
    timer.PrintFrames(stdout, slow);
    auto meanOf = [&loads](const std::vector<size_t>& frames, int SceneLoad::*field) {
        double sum = 0.0;
        size_t n = 0;
        for (size_t f : frames) {
            if (f >= loads.size()) continue;
            sum += loads[f].*field;
            ++n;
        }
        return n > 0 ? sum / static_cast<double>(n) : 0.0;
    };
    if (!o.frameLog.empty()) {
        std::vector<std::vector<double>> extra;
        for (const SceneLoad& l : loads)
            extra.push_back({l.second, static_cast<double>(l.triangles),
                             static_cast<double>(l.draws), static_cast<double>(l.items),
                             static_cast<double>(l.built)});
        if (std::FILE* log = std::fopen(o.frameLog.c_str(), "w")) {
            timer.WriteFrames(log, {"second", "triangles", "draws", "items", "meshes built"},
                              extra);
            std::fclose(log);
        }
    }
    std::vector<size_t> all(loads.size());
    for (size_t f = 0; f < all.size(); ++f) all[f] = f;
    std::printf(
        "  scene: %.0f triangles, %.0f draw calls, %.0f items (all frames: %.0f, %.0f, %.0f)\n",
        meanOf(slow, &SceneLoad::triangles), meanOf(slow, &SceneLoad::draws),
        meanOf(slow, &SceneLoad::items), meanOf(all, &SceneLoad::triangles),
        meanOf(all, &SceneLoad::draws), meanOf(all, &SceneLoad::items));
    return 0;
}

// The window's back buffer, rows flipped to top first.
void KeepWindowFrame(const std::string& path, int w, int h) {
    if (frontend::WritePng(path, w, h, frontend::ReadWindowPixels(w, h)))
        std::printf("%s: the window's last frame\n", path.c_str());
}

bool MenuWithoutPopup() {
    const game::PopupManager* popups = game::PopupManager::Instance();
    return engine::SceneManager::ActiveScene().name() == game::MenuScene::kName &&
           (popups == nullptr || !popups->hasPopup());
}

void PlaceSticks() {
    for (const char* name : {"Movement", "Jump"})
        if (engine::VirtualStick* s = engine::VirtualStick::Find(name)) s->UpdatePlacement();
}

int Windowed(const PlayOptions& o) {
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if ((x11 == nullptr || *x11 == '\0') && (wayland == nullptr || *wayland == '\0')) {
        std::fprintf(stderr,
                     "pondbrawl play: no display here; 'pondbrawl sim' plays matches headless\n");
        return 1;
    }
    frontend::WindowOptions wo;
    wo.width = o.width;
    wo.height = o.height;
    wo.fullscreen = o.fullscreen;
    wo.samples = 0;  // decided below, once the renderer is known
    auto window = frontend::GlfwWindow::Create(wo);
    if (!window) {
        std::fprintf(stderr,
                     "pondbrawl play: no display here; 'pondbrawl sim' plays matches headless\n");
        return 1;
    }
    frontend::ArtCatalog art;
    frontend::FrameRenderer renderer(art);
    if (!renderer.Init()) return 1;
    // Multisampling costs a software renderer more than the frame has to give.
    const bool software = SoftwareRenderer();
    renderer.SetSceneScale(o.sceneScale, software ? 0 : 4);

    // The game as on a phone: the splash loads the player's own profile and leads to the
    // menu; Play starts a match, its end comes back to the menu.
    frontend::OpenAlAudioDevice::Install(true, true);
    frontend::InputDevice input;
    frontend::SceneBinding binding;
    frontend::FrameDescription frame;
    int w = 0, h = 0;
    window->FramebufferSize(w, h);
    engine::Screen::SetSize(w, h);
    // Advertisements are cards on screen here, up until the player closes them.
    engine::AdService::Instance().SetDrawsCards(true);
    if (!game::GameLaunch::Start()) return 1;
    engine::Random::Seed(o.seedGiven ? o.seed : static_cast<std::uint64_t>(std::time(nullptr)));

#ifdef PB_HAS_DEBUG_PANEL
    frontend::DebugPanel panel;
    panel.Init(*window);
    panel.SetOpen(o.debugPanel);
#endif
    bool f11WasDown = false;
    double last = window->TimeSeconds();
    int count = 0;
    while (!window->ShouldClose()) {
        if (o.frames > 0 && count++ >= o.frames) break;
        window->PollEvents();
        const bool f11 = window->IsKeyDown(GLFW_KEY_F11);
        if (f11 && !f11WasDown) window->SetFullscreen(!window->IsFullscreen());
        f11WasDown = f11;
        int nw = 0, nh = 0;
        window->FramebufferSize(nw, nh);
        if (nw > 0 && nh > 0 && (nw != w || nh != h)) {
            w = nw;
            h = nh;
            engine::Screen::SetSize(w, h);
            game::ThisPlatform::ApplySafeArea();
            PlaceSticks();
        }
        frontend::InputSnapshot in = frontend::InputDevice::Read(*window);
#ifdef PB_HAS_DEBUG_PANEL
        panel.HandleToggle(*window);
        panel.Filter(in);
#endif
        input.Apply(in);
        const double now = window->TimeSeconds();
        // A stall (a dragged window) is not played out in one step.
        const float dt = static_cast<float>(std::clamp(now - last, 0.0, 0.1));
        last = now;
        // The back key closes the top popup; on the menu with nothing open it leaves.
        const bool couldLeave = MenuWithoutPopup();
        engine::Engine::Frame(dt, dt);
        engine::Audio::Device().Update();
        if (couldLeave && engine::Input::BackPressed()) window->RequestClose();
        if (w > 0 && h > 0) {
            binding.Describe(frame, w, h);
            renderer.Render(frame, w, h);
#ifdef PB_HAS_DEBUG_PANEL
            panel.RecordFrame(static_cast<double>(dt) * 1000.0);
            panel.Render();
#endif
            if (!o.out.empty() && count == o.frames) KeepWindowFrame(o.out, w, h);
        }
        window->SwapBuffers();
    }
    // The frames' changes are written by now: a profile that could not be kept is said
    // here and in the exit status, besides the game's log line at each failed save.
    game::User& user = game::User::Instance();
    user.Flush();
    const bool profileLost = user.HasUnsavedChanges();
    if (profileLost)
        std::fprintf(stderr, "pondbrawl play: the profile could not be written: %s\n",
                     user.SaveProblem().c_str());
    game::GameLaunch::End();
    engine::AdService::Instance().SetDrawsCards(false);
    engine::Audio::SetDevice(nullptr);
    return profileLost ? 1 : 0;
}

}  // namespace

int RunPlayCommand(int argc, char** argv) {
    PlayOptions o;
    if (const std::optional<int> rc = Parse(argc, argv, o)) return *rc;
    return o.bench ? Bench(o) : Windowed(o);
}
