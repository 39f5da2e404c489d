#pragma once
// The engine's clocks. Game time is scaled by timeScale; unscaled time is not; real time
// is the wall clock in a windowed run and, in a headless run, the sum of the fixed frame
// times the headless clock has stepped (so seeded runs never read the wall clock).

namespace engine {

class Time {
  public:
    // Seconds of game time since start, and of the current frame.
    static double time() { return time_; }
    static float deltaTime() { return deltaTime_; }
    // Unscaled: frame times before the time scale.
    static double unscaledTime() { return unscaledTime_; }
    static float unscaledDeltaTime() { return unscaledDeltaTime_; }
    // Real seconds since start-up (runs on while timeScale is 0).
    static double realtimeSinceStartup() { return realTime_; }

    // The fixed physics step, a project setting: 1/60 s.
    static float fixedDeltaTime() { return fixedDeltaTime_; }
    static void setFixedDeltaTime(float seconds) { fixedDeltaTime_ = seconds; }

    static float timeScale() { return timeScale_; }
    static void setTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

    // Frames per second the frame loop aims at; -1 means as fast as possible.
    static int targetFrameRate() { return targetFrameRate_; }
    static void setTargetFrameRate(int fps) { targetFrameRate_ = fps; }

    static long long frameCount() { return frameCount_; }

    // True while the fixed-step hooks run.
    static bool inFixedStep() { return inFixedStep_; }

    // Called by the frame loop only.
    static void BeginFrame(float unscaledSeconds, float realSeconds);
    static void SetInFixedStep(bool v) { inFixedStep_ = v; }
    // Back to start-up values (tests, a new headless run).
    static void Reset();

    // Largest frame time the loop accepts; longer stalls are cut to this.
    static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  private:
    static inline double time_ = 0.0;
    static inline float deltaTime_ = 0.0f;
    static inline double unscaledTime_ = 0.0;
    static inline float unscaledDeltaTime_ = 0.0f;
    static inline double realTime_ = 0.0;
    static inline float fixedDeltaTime_ = 1.0f / 60.0f;
    static inline float timeScale_ = 1.0f;
    static inline int targetFrameRate_ = -1;
    static inline long long frameCount_ = 0;
    static inline bool inFixedStep_ = false;
};

}  // namespace engine
