#pragma once
// The frame loop. One frame:
//   input -> Start -> fixed steps (FixedUpdate, then physics and trigger contacts) ->
//   Start -> Update -> Update systems (navigation, animation) -> routines ->
//   tweens -> LateUpdate -> late systems (back key) -> destroyed objects released ->
//   scene loads advanced.
// Engine facilities outside the core (physics, navigation, tweens ...) plug into the
// phases as systems, so the core does not depend on them.
#include <functional>
#include <string>
#include <vector>

namespace engine {

enum class FramePhase { Input, FixedStep, Update, AfterRoutines, Late, EndOfFrame };

class Engine {
  public:
    using SystemFn = std::function<void()>;

    // Adds a system to a phase (systems of a phase run in the order added). A system of the
    // same name replaces the earlier one.
    static void AddSystem(FramePhase phase, const std::string& name, SystemFn fn);
    static void RemoveSystem(const std::string& name);

    // Runs one frame of frameSeconds (unscaled) and realSeconds of wall clock.
    static void Frame(float frameSeconds, float realSeconds);
    // A frame of the headless clock: a fixed frame time, counted as real time too.
    static void HeadlessFrame() { Frame(headlessFrameTime, headlessFrameTime); }
    static inline float headlessFrameTime = 1.0f / 60.0f;

    // Everything back to start-up: scenes, templates, routines, hook lists, pools, time
    // (tests, a new headless run). Systems stay registered; their reset hooks run first.
    static void Reset();
    // A facility outside the core clears its own state on Reset (tweens, physics ...).
    static void AddResetHook(const std::string& name, SystemFn fn);

  private:
    struct System {
        FramePhase phase;
        std::string name;
        SystemFn fn;
    };
    static void Run(FramePhase phase);
    static inline std::vector<System> systems_;
    static inline std::vector<std::pair<std::string, SystemFn>> resetHooks_;
    static inline double fixedAccumulator_ = 0.0;
};

}  // namespace engine
