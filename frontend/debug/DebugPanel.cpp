/*
 * Runs a Dear ImGui window inside the game's own GLFW window. Init must succeed first: Filter and
 * Render do nothing until initialized_ is set and the panel is open. The contents come from view_,
 * drawn between NewFrame and Render.
 */
#include "frontend/debug/DebugPanel.h"

#include <GLFW/glfw3.h>
#include <imgui.h>
#include <imgui_impl_glfw.h>
#include <imgui_impl_opengl3.h>

#include "engine/core/Log.h"
#include "frontend/input/InputDevice.h"
#include "frontend/platform/GlfwWindow.h"
#include "game/services/DebugOptions.h"

namespace frontend {

DebugPanel::~DebugPanel() {
    if (!initialized_) return;
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplGlfw_Shutdown();
    ImGui::DestroyContext();
}

bool DebugPanel::Init(GlfwWindow& window) {
    if (initialized_) return true;
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    io.IniFilename = nullptr;  // the panel's layout is not kept between runs
    ImGui::StyleColorsDark();
    if (!ImGui_ImplGlfw_InitForOpenGL(window.Handle(), true) ||
        !ImGui_ImplOpenGL3_Init("#version 300 es")) {
        engine::Log::Error("Debug panel: Dear ImGui could not start over this window");
        ImGui::DestroyContext();
        return false;
    }
    initialized_ = true;
    game::DebugOptions::OnStartup([this](game::DebugOptions& options) { view_.Register(options); });
    return true;
}

void DebugPanel::HandleToggle(GlfwWindow& window) {
    const bool f1 = window.IsKeyDown(GLFW_KEY_F1);
    const bool middle = glfwGetMouseButton(window.Handle(), GLFW_MOUSE_BUTTON_MIDDLE) == GLFW_PRESS;
    // Acts on the step from up to down, so a held key or button toggles once; that is why both
    // states are stored on every call.
    if ((f1 && !f1WasDown_) || (middle && !middleWasDown_)) open_ = !open_;
    f1WasDown_ = f1;
    middleWasDown_ = middle;
}

void DebugPanel::Filter(InputSnapshot& in) const {
    if (!initialized_ || !open_) return;
    const ImGuiIO& io = ImGui::GetIO();
    // The capture flags date from the last panel drawn, as Filter runs before Render in a frame.
    // Mouse and keyboard are judged apart, so typing into a field need not take the pointer from
    // the game.
    if (io.WantCaptureMouse) {
        in.events.pointer.clear();
        in.pointerDown = false;
    }
    if (io.WantCaptureKeyboard) {
        in.events.typed.clear();
        in.events.keys.clear();
        in.up = in.down = in.left = in.right = in.jump = in.escape = false;
    }
}

void DebugPanel::Render() {
    if (!initialized_ || !open_) return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplGlfw_NewFrame();
    ImGui::NewFrame();
    view_.Draw();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

}  // namespace frontend
