/*
 * Turns focus reports into pause and resume events, storing the new state first so listeners can
 * already read it.
 */
#include "engine/platform/AppLifecycle.h"

namespace engine {

Event<bool>& AppLifecycle::OnPause() {
    static Event<bool> event;
    return event;
}

void AppLifecycle::ReportFocus(bool focused) {
    if (paused_ == !focused) return;
    paused_ = !focused;
    OnPause().Invoke(paused_);
}

void AppLifecycle::Reset() {
    paused_ = false;
    OnPause().RemoveAll();
}

}  // namespace engine
