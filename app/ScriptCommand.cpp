/*
 * Plays the game from a script of steps, either headless or in a window. The options and the whole
 * script are read first; then the data folder, service options and a host are set up, the game is
 * started, ScriptRunner drives the steps through the host, and the game is ended. The host is what
 * differs between the two ways: it advances a frame, takes a picture and, for a window, resizes.
 * Both hosts take the picture size from engine::Screen, which therefore has to be set before the
 * game starts.
 */
#include "app/ScriptCommand.h"

#include "app/CommandLine.h"
#include "app/ServiceOptionsCli.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Screen.h"
#include "engine/platform/Storage.h"
#include "game/ui/GameLaunch.h"
#include "game/ui/Script.h"
#include "game/ui/ScriptRunner.h"
#include "game/ui/SplashScene.h"

#ifdef PB_HAS_FRONTEND
#include <algorithm>

#include <GLFW/glfw3.h>

#include "frontend/binding/SceneBinding.h"
#ifdef PB_HAS_DEBUG_PANEL
#include "frontend/debug/DebugPanel.h"
#endif
#include "frontend/input/InputDevice.h"
#include "frontend/models/ArtCatalog.h"
#include "frontend/platform/GlfwWindow.h"
#include "frontend/platform/OffscreenContext.h"
#include "frontend/render/FrameRenderer.h"
#include "frontend/render/Gl.h"
#include "frontend/render/PngWriter.h"
#include "frontend/render/WindowPixels.h"
#endif

namespace {

constexpr const char* kUsage =
    "usage: pondbrawl script FILE [--window] [--data-dir D] [--size WxH] [--theme normal|snow]\n"
    "                        [--ads SPEC] [--remote-settings ADDRESS]\n"
    "  Runs the game from its splash screen and follows the steps of FILE (see the README:\n"
    "  wait, press, tap, stick, type, key, screen, expect-..., shot). Headless by default;\n"
    "  --window shows it. --data-dir keeps the profile in D instead of the player's.\n"
    "  --theme runs the build's other theme (snow decorates the menu).\n"
    "  --ads sets the ad stand-in (fill=0 for no fill, early-close, ...) from the start.\n"
    "  --debug-panel (with --window) opens the debug panel over the game (F1 toggles it).\n"
    "  Exits 1 naming the first failed step and its line, 2 when FILE cannot be read.\n";

// The initial values stand for options that were not given. debugPanel has an effect only with a
// window and in a build that includes the panel.
struct ScriptOptions {
    std::string file;
    bool window = false;
    std::string dataDir;
    int width = engine::Screen::kDefaultWidth;
    int height = engine::Screen::kDefaultHeight;
    game::ServiceOptions services;
    bool debugPanel = false;
};

// Nothing: go on; else the exit status (0 after --help, 2 for a bad command line).
std::optional<int> Parse(int argc, char** argv, ScriptOptions& o) {
    CLI::App app(kUsage, "pondbrawl script");
    std::string size, theme;
    app.add_option("FILE", o.file, "the script")->required();
    app.add_flag("--window", o.window, "show the run in a window");
    app.add_option("--data-dir", o.dataDir, "keep the profile in this folder")
        ->check(cli::NonEmpty());
    app.add_option("--size", size, "screen size, for example 1080x1920")
        ->check(cli::SizeIn(1, 8192));
    cli::AddServiceOptions(app, o.services);
    app.add_flag("--debug-panel", o.debugPanel, "with --window: the debug panel open (F1)");
    app.add_option("--theme", theme, "the build's theme")->check(CLI::IsMember({"normal", "snow"}));
    if (const std::optional<int> rc = cli::Parse(app, argc, argv)) return rc;
    // Without --size the text is empty and the screen's default size stays; "1080x1920" gives
    // width 1080 and height 1920.
    if (const std::optional<cli::Size> s = cli::ParseSize(size)) {
        o.width = s->width;
        o.height = s->height;
    }
    // The override is static and is set before the game starts. IsMember has already refused other
    // words, so whatever is not "snow" here is "normal".
    if (!theme.empty())
        game::SplashScene::themeOverride =
            theme == "snow" ? game::Theme::Snow : game::Theme::Normal;
    return std::nullopt;
}

#ifdef PB_HAS_FRONTEND
// Pictures of the screen through one offscreen context, made on the first shot.
class Camera {
  public:
    // Describes the scene as it stands now, at the current screen size, and renders it offscreen;
    // no game frame is run for it. Failures are told through error, and an empty pixel buffer
    // counts as one.
    bool Shot(const std::string& path, std::string& error) {
        if (!Ready(error)) return false;
        const int w = engine::Screen::width(), h = engine::Screen::height();
        frontend::FrameDescription frame;
        binding_.Describe(frame, w, h);
        const std::vector<uint8_t> rgba = renderer_->Capture(frame, w, h);
        if (rgba.empty()) {
            error = "the frame could not be rendered";
            return false;
        }
        if (!frontend::WritePng(path, w, h, rgba)) {
            error = "cannot write " + path;
            return false;
        }
        std::printf("%s: %dx%d\n", path.c_str(), w, h);
        return true;
    }

  private:
    // A set renderer_ means that everything is ready, so later shots return at once and reuse the
    // context and shaders.
    bool Ready(std::string& error) {
        if (renderer_) return true;
        // The context must be current before the renderer's Init, which builds shaders in it.
        context_ = frontend::OffscreenContext::Create();
        if (!context_ || !context_->MakeCurrent()) {
            error = "no offscreen OpenGL ES 3.0 context for the picture";
            return false;
        }
        renderer_ = std::make_unique<frontend::FrameRenderer>(art_);
        if (!renderer_->Init()) {
            error = "the renderer's shaders do not build";
            // Dropped so that renderer_ stays a true sign of readiness; otherwise the next shot
            // would use a renderer whose Init had failed.
            renderer_.reset();
            return false;
        }
        return true;
    }

    // Declared first so that it is destroyed last: the renderer, made with art_ and inside this
    // context, goes before both of them.
    std::unique_ptr<frontend::OffscreenContext> context_;
    frontend::ArtCatalog art_;
    std::unique_ptr<frontend::FrameRenderer> renderer_;
    frontend::SceneBinding binding_;
};
#endif

// Advances the game without drawing. Rendering happens only when a step asks for a picture, so a
// script without shots needs no OpenGL context.
class HeadlessHost : public game::ScriptHost {
  public:
    void Frame() override { engine::Engine::HeadlessFrame(); }
    bool Shot(const std::string& path, std::string& error) override {
#ifdef PB_HAS_FRONTEND
        return camera_.Shot(path, error);
#else
        error = "this build has no renderer for pictures";
        (void)path;
        return false;
#endif
    }

#ifdef PB_HAS_FRONTEND
  private:
    Camera camera_;
#endif
};

#ifdef PB_HAS_FRONTEND
// The steps in a window: every frame is drawn, and the window's own input still works.
class WindowHost : public game::ScriptHost {
  public:
    // Returns false when the window cannot be made or the renderer fails to start; the caller then
    // drops this host and the game is not started.
    bool Open(int width, int height, bool debugPanel) {
        frontend::WindowOptions wo;
        wo.width = width;
        wo.height = height;
        wo.samples = 0;
        window_ = frontend::GlfwWindow::Create(wo);
        if (!window_) return false;
        renderer_ = std::make_unique<frontend::FrameRenderer>(art_);
        if (!renderer_->Init()) return false;
        // The framebuffer can be larger than the window on a high-density display: a 540x960
        // window at scale 2 has 1080x1920 pixels. The screen takes the pixel size so that drawing
        // and pictures agree with it.
        int w = 0, h = 0;
        window_->FramebufferSize(w, h);
        engine::Screen::SetSize(w, h);
#ifdef PB_HAS_DEBUG_PANEL
        panel_.Init(*window_);
        panel_.SetOpen(debugPanel);
#else
        (void)debugPanel;
#endif
        return true;
    }
    bool closed() const {
        return window_->ShouldClose();
    }

    void Frame() override {
        // Events are polled before the input is read, because GLFW updates its key and pointer
        // state while polling.
        window_->PollEvents();
        frontend::InputSnapshot in = frontend::InputDevice::Read(*window_);
#ifdef PB_HAS_DEBUG_PANEL
        panel_.HandleToggle(*window_);
        // The panel goes over the snapshot before input_.Apply hands it on, so the game gets what
        // the panel leaves.
        panel_.Filter(in);
        // What the frame really took, not the fixed step the game is given.
        const auto now = std::chrono::steady_clock::now();
        // The first frame has no earlier time to measure from and records nothing. After that the
        // gap is in milliseconds: frames 0.02 s apart record 20.
        if (lastFrame_)
            panel_.RecordFrame(
                std::chrono::duration<double, std::milli>(now - *lastFrame_).count());
        lastFrame_ = now;
#endif
        // Input goes in before the engine's frame, so the step about to run already reacts to it.
        input_.Apply(in);
        engine::Engine::Frame(FrameSeconds(), FrameSeconds());
        Draw();
        window_->SwapBuffers();
    }
    // Draws again before reading the pixels, since a back buffer isn't sure to keep its contents
    // after Frame has swapped it. Nothing is swapped here and the game does not advance.
    bool Shot(const std::string& path, std::string& error) override {
        const int w = engine::Screen::width(), h = engine::Screen::height();
        Draw();
        if (!frontend::WritePng(path, w, h, frontend::ReadWindowPixels(w, h))) {
            error = "cannot write " + path;
            return false;
        }
        std::printf("%s: %dx%d\n", path.c_str(), w, h);
        return true;
    }
    // The window system may grant another size than the one asked for. The request is followed by
    // a poll, and the framebuffer's actual size is what goes on to the base class.
    void Resize(int width, int height) override {
        glfwSetWindowSize(window_->Handle(), width, height);
        window_->PollEvents();
        int w = 0, h = 0;
        window_->FramebufferSize(w, h);
        game::ScriptHost::Resize(w, h);
    }

  private:
    void Draw() {
        const int w = engine::Screen::width(), h = engine::Screen::height();
        // Emptied first, so nothing described for the last frame remains in this one.
        frame_ = {};
        binding_.Describe(frame_, w, h);
        renderer_->Render(frame_, w, h);
#ifdef PB_HAS_DEBUG_PANEL
        // Rendered after the scene so that it lies on top; Shot goes through here too.
        panel_.Render();
#endif
    }

    // Destroyed last, as the first member, so the renderer goes while the window's context still
    // exists.
    std::unique_ptr<frontend::GlfwWindow> window_;
    frontend::ArtCatalog art_;
    std::unique_ptr<frontend::FrameRenderer> renderer_;
    frontend::SceneBinding binding_;
    frontend::FrameDescription frame_;
    frontend::InputDevice input_;
#ifdef PB_HAS_DEBUG_PANEL
    frontend::DebugPanel panel_;
    // Empty until the first Frame has run.
    std::optional<std::chrono::steady_clock::time_point> lastFrame_;
#endif
};
#endif

}  // namespace

// Exit status 0 means every step passed, 1 that the start or a step failed, and 2 that the script
// could not be loaded; a bad command line returns the parser's status.
int RunScriptCommand(int argc, char** argv) {
    ScriptOptions o;
    if (const std::optional<int> rc = Parse(argc, argv, o)) return *rc;
    // Read whole before anything runs: a broken script changes nothing.
    const game::Script script = game::Script::Load(o.file);
    if (!script.ok()) {
        std::fprintf(stderr, "pondbrawl script: %s\n", script.error.c_str());
        return 2;
    }
    // The folder and the service options are set before GameLaunch::Start, so the game starts with
    // them.
    if (!o.dataDir.empty()) engine::Storage::SetDataDirOverride(o.dataDir);
    game::Services::SetOptions(o.services);

    // Stays null unless a window opens below, and null is what selects the headless host. A window
    // that was asked for but cannot open ends the command rather than falling back.
    std::unique_ptr<game::ScriptHost> host;
#ifdef PB_HAS_FRONTEND
    if (o.window) {
        auto window = std::make_unique<WindowHost>();
        if (!window->Open(o.width, o.height, o.debugPanel)) {
            std::fprintf(stderr, "pondbrawl script: no display here; run it without --window\n");
            return 1;
        }
        host = std::move(window);
    }
#else
    if (o.window) {
        std::fprintf(stderr, "pondbrawl script: this build has no window\n");
        return 1;
    }
#endif
    if (!host) {
        host = std::make_unique<HeadlessHost>();
        // Only the headless host needs this; WindowHost::Open sets the size from its framebuffer.
        engine::Screen::SetSize(o.width, o.height);
    }
    // A window shows each advertisement as a card until the player closes it; headless,
    // cards go by in zero time unless the script asks for them (`ads cards`).
    engine::AdService::Instance().SetDrawsCards(o.window);
    if (!game::GameLaunch::Start()) return 1;
    const game::ScriptResult result = game::ScriptRunner::Run(script, *host, o.file);
    // The result is looked at only afterwards, so the game is ended properly even when a step has
    // failed.
    game::GameLaunch::End();
    engine::AdService::Instance().SetDrawsCards(false);
    if (!result.ok) {
        std::fprintf(stderr, "pondbrawl script: failed at %s\n", result.error.c_str());
        return 1;
    }
    std::printf("pondbrawl script: %s: %d steps passed\n", o.file.c_str(), result.stepsRun);
    return 0;
}
