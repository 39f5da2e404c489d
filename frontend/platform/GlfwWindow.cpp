/*
 * Opens a window with an OpenGL ES 3.0 context through GLFW and gathers its input for the game.
 * Create builds the window, makes its context current and installs the callbacks. PollEvents then
 * lets GLFW run those callbacks, which find their window through its user pointer and append to
 * events_, until TakeEvents hands the batch over. A count shared by the windows ties glfwInit to
 * the first one and glfwTerminate to the last.
 */
#include "frontend/platform/GlfwWindow.h"

#include <GLFW/glfw3.h>

#include <string>

#include "engine/core/Log.h"
#include "frontend/render/SoftwareThreads.h"

namespace frontend {
namespace {

// Raised only once a window exists and lowered in the destructor; GLFW is started and shut down
// when it is zero.
int liveWindows = 0;

void LogGlfwError(int code, const char* text) {
    engine::Log::Warning("Window: GLFW error " + std::to_string(code) + ": " + text);
}

// Packs the code point six bits at a time from the right behind a lead byte that tells the length.
// U+00E9 gives 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9. Values from 0x110000 up lie outside
// Unicode and append nothing.
void AppendUtf8(std::string& out, unsigned cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x110000) {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

}  // namespace

// GLFW takes plain function pointers, so these are static; being a friend of GlfwWindow lets them
// write to events_.
struct WindowCallbacks {
    static GlfwWindow& Of(GLFWwindow* w) {
        return *static_cast<GlfwWindow*>(glfwGetWindowUserPointer(w));
    }
    static void Char(GLFWwindow* w, unsigned codepoint) {
        AppendUtf8(Of(w).events_.typed, codepoint);
    }
    static void Key(GLFWwindow* w, int key, int, int action, int) {
        if (action == GLFW_RELEASE) return;
        auto& keys = Of(w).events_.keys;
        if (key == GLFW_KEY_BACKSPACE) keys.push_back(WindowEvents::Key::Backspace);
        // Both Enter keys become one event. Like Backspace they also count while repeating,
        // whereas a held Escape counts once.
        if (key == GLFW_KEY_ENTER || key == GLFW_KEY_KP_ENTER)
            keys.push_back(WindowEvents::Key::Enter);
        if (key == GLFW_KEY_ESCAPE && action == GLFW_PRESS)
            keys.push_back(WindowEvents::Key::Escape);
    }
    static void MouseButton(GLFWwindow* w, int button, int action, int) {
        if (button != GLFW_MOUSE_BUTTON_LEFT || action == GLFW_REPEAT) return;
        GlfwWindow& window = Of(w);
        // The position is read while the callback runs, so a press and a release within one poll
        // each keep their own.
        window.events_.pointer.push_back({action == GLFW_PRESS, window.CursorPixels()});
    }
    static void Focus(GLFWwindow* w, int focused) {
        // Stays set until TakeEvents even if focus returns in the same batch; the focus list keeps
        // the order.
        if (!focused) Of(w).events_.focusLost = true;
        Of(w).events_.focus.push_back(focused != 0);
    }
};

void GlfwWindow::InstallCallbacks() {
    // GLFW keeps this raw pointer, so the object must stay at its address; it lives on the heap
    // and can't be copied.
    glfwSetWindowUserPointer(window_, this);
    glfwSetCharCallback(window_, WindowCallbacks::Char);
    glfwSetKeyCallback(window_, WindowCallbacks::Key);
    glfwSetMouseButtonCallback(window_, WindowCallbacks::MouseButton);
    glfwSetWindowFocusCallback(window_, WindowCallbacks::Focus);
}

WindowEvents GlfwWindow::TakeEvents() {
    WindowEvents out = std::move(events_);
    // A moved-from object has no promised content, and the move leaves focusLost as it was, so a
    // fresh value starts the next batch.
    events_ = WindowEvents{};
    return out;
}

engine::Vec2 GlfwWindow::CursorPixels() const {
    double cx = 0.0, cy = 0.0;
    glfwGetCursorPos(window_, &cx, &cy);
    int winW = 1, winH = 1, fbW = 1, fbH = 1;
    glfwGetWindowSize(window_, &winW, &winH);
    // In a 540x960 window with a 1080x1920 framebuffer both factors are 2, so a cursor at (100,
    // 200) becomes (200, 1920 - 400) = (200, 1520). A side of zero length uses factor 1 instead of
    // dividing by zero.
    glfwGetFramebufferSize(window_, &fbW, &fbH);
    // Cursor positions are in window units, top-left origin; the game wants pixels from
    // the bottom-left.
    const float kx = winW > 0 ? static_cast<float>(fbW) / static_cast<float>(winW) : 1.0f;
    const float ky = winH > 0 ? static_cast<float>(fbH) / static_cast<float>(winH) : 1.0f;
    return {static_cast<float>(cx) * kx, static_cast<float>(fbH) - static_cast<float>(cy) * ky};
}

std::unique_ptr<GlfwWindow> GlfwWindow::Create(const WindowOptions& options) {
    // GLFW allows this before glfwInit, so failures of the start itself are logged too.
    glfwSetErrorCallback(LogGlfwError);
    SetSoftwareRendererThreads();
    if (liveWindows == 0 && !glfwInit()) {
        engine::Log::Warning("Window: no display could be opened");
        return nullptr;
    }
    // Hints outlast a window's creation, so those left by an earlier window are cleared first.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    glfwWindowHint(GLFW_VISIBLE, options.visible ? GLFW_TRUE : GLFW_FALSE);
    glfwWindowHint(GLFW_SAMPLES, options.samples);
    glfwWindowHint(GLFW_DEPTH_BITS, 24);

    GLFWmonitor* monitor = options.fullscreen ? glfwGetPrimaryMonitor() : nullptr;
    int width = options.width;
    int height = options.height;
    if (monitor != nullptr) {
        // Full screen takes the monitor's current mode, so the options' size only matters for a
        // window.
        const GLFWvidmode* mode = glfwGetVideoMode(monitor);
        width = mode->width;
        height = mode->height;
    }
    // The platform's own context API first: on X11 with Mesa's software renderer its
    // swap hands the frame over in shared memory, where EGL's writes it down the
    // display's socket (a third of a software frame at 1080x1920). EGL where it fails.
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_NATIVE_CONTEXT_API);
    GLFWwindow* handle = glfwCreateWindow(width, height, options.title.c_str(), monitor, nullptr);
    if (handle == nullptr) {
        // The other hints still hold, so the second try differs only in the context API.
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
        handle = glfwCreateWindow(width, height, options.title.c_str(), monitor, nullptr);
    }
    if (handle == nullptr) {
        engine::Log::Warning("Window: no OpenGL ES 3.0 window could be created");
        // Undoes the glfwInit above, unless other windows still need GLFW.
        if (liveWindows == 0) glfwTerminate();
        return nullptr;
    }
    ++liveWindows;
    // The swap interval applies to the current context, so this has to come first.
    glfwMakeContextCurrent(handle);
    glfwSwapInterval(1);
    SpreadSoftwareRendererThreads();
    std::unique_ptr<GlfwWindow> window(new GlfwWindow(handle));
    window->InstallCallbacks();
    // Without a primary monitor a full screen request ends as a window, and this records what was
    // really made.
    window->fullscreen_ = monitor != nullptr;
    // A window that starts in full screen has no earlier size to return to, so the options supply
    // it.
    window->windowedWidth_ = options.width;
    window->windowedHeight_ = options.height;
    return window;
}

GlfwWindow::~GlfwWindow() {
    glfwDestroyWindow(window_);
    if (--liveWindows == 0) glfwTerminate();
}

bool GlfwWindow::ShouldClose() const {
    return glfwWindowShouldClose(window_) != 0;
}
void GlfwWindow::RequestClose() {
    glfwSetWindowShouldClose(window_, GLFW_TRUE);
}
void GlfwWindow::PollEvents() {
    glfwPollEvents();
}
void GlfwWindow::SwapBuffers() {
    glfwSwapBuffers(window_);
}
void GlfwWindow::SetSwapInterval(int interval) {
    // This window's context stays current afterwards, which matters when several windows exist.
    glfwMakeContextCurrent(window_);
    glfwSwapInterval(interval);
}
// The clock starts at glfwInit, so windows alive together share it.
double GlfwWindow::TimeSeconds() const {
    return glfwGetTime();
}

void GlfwWindow::FramebufferSize(int& width, int& height) const {
    glfwGetFramebufferSize(window_, &width, &height);
}

void GlfwWindow::SetFullscreen(bool fullscreen) {
    // Going on when already in full screen would overwrite the saved window rectangle with the
    // full screen one.
    if (fullscreen == fullscreen_) return;
    if (fullscreen) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        if (monitor == nullptr) return;
        // Must be read before the switch, since the way back restores exactly these values.
        glfwGetWindowPos(window_, &windowedX_, &windowedY_);
        glfwGetWindowSize(window_, &windowedWidth_, &windowedHeight_);
        const GLFWvidmode* mode = glfwGetVideoMode(monitor);
        glfwSetWindowMonitor(window_, monitor, 0, 0, mode->width, mode->height, mode->refreshRate);
    } else {
        glfwSetWindowMonitor(window_, nullptr, windowedX_, windowedY_, windowedWidth_,
                             windowedHeight_, GLFW_DONT_CARE);
    }
    fullscreen_ = fullscreen;
}

bool GlfwWindow::IsKeyDown(int key) const {
    return glfwGetKey(window_, key) == GLFW_PRESS;
}

}  // namespace frontend
