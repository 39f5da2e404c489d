#include "frontend/platform/GlfwWindow.h"

#include <GLFW/glfw3.h>

#include <string>

#include "engine/core/Log.h"

namespace frontend {
namespace {

int liveWindows = 0;

void LogGlfwError(int code, const char* text) {
    engine::Log::Warning("Window: GLFW error " + std::to_string(code) + ": " + text);
}

}  // namespace

std::unique_ptr<GlfwWindow> GlfwWindow::Create(const WindowOptions& options) {
    glfwSetErrorCallback(LogGlfwError);
    if (liveWindows == 0 && !glfwInit()) {
        engine::Log::Warning("Window: no display could be opened");
        return nullptr;
    }
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_CREATION_API, GLFW_EGL_CONTEXT_API);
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
        const GLFWvidmode* mode = glfwGetVideoMode(monitor);
        width = mode->width;
        height = mode->height;
    }
    GLFWwindow* handle = glfwCreateWindow(width, height, options.title.c_str(), monitor, nullptr);
    if (handle == nullptr) {
        engine::Log::Warning("Window: no OpenGL ES 3.0 window could be created");
        if (liveWindows == 0) glfwTerminate();
        return nullptr;
    }
    ++liveWindows;
    glfwMakeContextCurrent(handle);
    glfwSwapInterval(1);
    std::unique_ptr<GlfwWindow> window(new GlfwWindow(handle));
    window->fullscreen_ = monitor != nullptr;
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
double GlfwWindow::TimeSeconds() const {
    return glfwGetTime();
}

void GlfwWindow::FramebufferSize(int& width, int& height) const {
    glfwGetFramebufferSize(window_, &width, &height);
}

void GlfwWindow::SetFullscreen(bool fullscreen) {
    if (fullscreen == fullscreen_) return;
    if (fullscreen) {
        GLFWmonitor* monitor = glfwGetPrimaryMonitor();
        if (monitor == nullptr) return;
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
