#pragma once
// The clock the outside-service stand-ins and their managers read for "now": seconds of
// real time since the process started, summed from the frames the engine has run. It
// goes on across engine resets (one run plays many matches) and, like the engine's real
// time, is driven by the headless clock in headless runs, so seeded runs stay
// reproducible.
namespace engine {

class ServiceClock {
  public:
    static double Now();
    // Installs the frame-loop system that moves the clock (idempotent).
    static void Install();
    // Moves the clock by hand (tests).
    static void Advance(double seconds);
    // Back to zero (a new run in tests).
    static void Reset();

  private:
    static void OnFrame();
    static inline double now_ = 0.0;
    static inline double lastReal_ = 0.0;
};

}  // namespace engine
