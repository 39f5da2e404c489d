#pragma once
// The application going to the background and coming back, as a phone reports it: the
// window losing and regaining the focus on a computer, the page hidden and shown again in
// the browser. The frontend reports; the game listens. A report of the state the
// application is already in is not passed on, so a window that gains the focus when it
// opens announces nothing.
#include "engine/core/Event.h"

namespace engine {

class AppLifecycle {
  public:
    // Invoked with true when the application is paused (goes away), false when resumed.
    static Event<bool>& OnPause();
    static void ReportFocus(bool focused);
    static bool Paused() { return paused_; }
    // Foreground again, no listener (a new run in tests).
    static void Reset();

  private:
    static inline bool paused_ = false;
};

}  // namespace engine
