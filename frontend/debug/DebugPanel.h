#pragma once
// The debug panel over the game in the window (Dear ImGui): F1 or a three-finger tap
// opens and closes it. A touchpad reports a three-finger tap as the middle button, and
// that is how it reaches the window. While open, what the pointer does over the panel and
// what is typed into its fields stay with the panel; the game gets the rest.
//
// One frame: HandleToggle and Filter before the game's input, RecordFrame with the
// frame's time, Render after the game's frame is drawn and before the buffers swap.
#include "frontend/debug/DebugPanelView.h"

namespace frontend {

class GlfwWindow;
struct InputSnapshot;

class DebugPanel {
  public:
    DebugPanel() = default;
    ~DebugPanel();
    DebugPanel(const DebugPanel&) = delete;
    DebugPanel& operator=(const DebugPanel&) = delete;

    // Sets the panel up over the window (after the window's own callbacks, which it
    // chains); false, logged, when it cannot.
    bool Init(GlfwWindow& window);
    // F1 and the middle button, pressed since the last frame, toggle the panel.
    void HandleToggle(GlfwWindow& window);
    bool IsOpen() const { return open_; }
    void SetOpen(bool open) { open_ = open; }
    // Takes out of `in` what the panel uses this frame.
    void Filter(InputSnapshot& in) const;
    void RecordFrame(double milliseconds) { view_.RecordFrame(milliseconds); }
    void Render();

  private:
    DebugPanelView view_;
    bool initialized_ = false;
    bool open_ = false;
    bool f1WasDown_ = false;
    bool middleWasDown_ = false;
};

}  // namespace frontend
