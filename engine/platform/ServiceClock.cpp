#include "engine/platform/ServiceClock.h"

#include "engine/core/Engine.h"
#include "engine/core/Time.h"

namespace engine {

double ServiceClock::Now() {
    return now_;
}

void ServiceClock::Install() {
    Engine::AddSystem(FramePhase::Input, "service-clock", [] { OnFrame(); });
}

void ServiceClock::OnFrame() {
    const double real = Time::realtimeSinceStartup();
    // An engine reset starts real time at zero again; the run's clock carries on.
    now_ += real >= lastReal_ ? real - lastReal_ : real;
    lastReal_ = real;
}

void ServiceClock::Advance(double seconds) {
    if (seconds > 0.0) now_ += seconds;
}

void ServiceClock::Reset() {
    now_ = 0.0;
    lastReal_ = Time::realtimeSinceStartup();
}

}  // namespace engine
