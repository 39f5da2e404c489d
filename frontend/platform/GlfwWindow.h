#pragma once
// The game's window: portrait by default, resizable, optionally full screen, with an
// OpenGL ES 3.0 context created through EGL so the desktop runs the browser's shaders.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"

struct GLFWwindow;

namespace frontend {

struct WindowOptions {
    int width = 540;   // pixels
    int height = 960;  // pixels
    bool fullscreen = false;
    bool visible = true;
    int samples = 4;  // multisampling of the default framebuffer
    std::string title = "Pond Brawl";
};

// What the window heard between two polls, in order, so that a click shorter than a
// frame and every typed character reach the game. Touch screens reach GLFW as a mouse.
struct WindowEvents {
    struct Pointer {
        bool down = false;
        engine::Vec2 position{0.0f};  // framebuffer pixels, origin bottom-left
    };
    enum class Key { Backspace, Enter, Escape };
    std::vector<Pointer> pointer;  // left button presses and releases
    std::string typed;             // UTF-8
    std::vector<Key> keys;         // editing keys, key repeats included
    bool focusLost = false;
    std::vector<bool> focus;  // focus changes in order: true gained, false lost
};

class GlfwWindow {
  public:
    // Returns null (and logs one line) when there is no display or no ES 3.0 context.
    static std::unique_ptr<GlfwWindow> Create(const WindowOptions& options);
    ~GlfwWindow();
    GlfwWindow(const GlfwWindow&) = delete;
    GlfwWindow& operator=(const GlfwWindow&) = delete;

    bool ShouldClose() const;
    void RequestClose();
    void PollEvents();
    void SwapBuffers();
    // 1 waits for the display's refresh at each swap (the default), 0 does not.
    void SetSwapInterval(int interval);
    void SetFullscreen(bool fullscreen);
    bool IsFullscreen() const { return fullscreen_; }
    // Size of the drawable in pixels (differs from the window size on high-density screens).
    void FramebufferSize(int& width, int& height) const;
    double TimeSeconds() const;
    // A GLFW key code (GLFW_KEY_...) held down now.
    bool IsKeyDown(int key) const;
    GLFWwindow* Handle() const { return window_; }
    // The events since the last call (filled while PollEvents runs).
    WindowEvents TakeEvents();
    // The cursor in framebuffer pixels, origin bottom-left.
    engine::Vec2 CursorPixels() const;

  private:
    explicit GlfwWindow(GLFWwindow* window) : window_(window) {}
    void InstallCallbacks();
    friend struct WindowCallbacks;

    GLFWwindow* window_ = nullptr;
    bool fullscreen_ = false;
    int windowedX_ = 100;
    int windowedY_ = 100;
    int windowedWidth_ = 540;
    int windowedHeight_ = 960;
    WindowEvents events_;
};

}  // namespace frontend
