#pragma once
// Times the phases of frames (logic, reading the scene, drawing, the swap...) for the
// frame benchmarks: each frame marks the end of each phase in order, frames in the
// warm-up are dropped, and the table prints the median and the 99th percentile of
// every phase and of the whole frame. It also keeps the CPU time all of the process's
// threads (a software renderer's among them) spent on each frame: on a machine that
// other work loads, wall times swing while that figure holds still.
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace frontend {

class FrameTimer {
  public:
    FrameTimer(std::vector<std::string> phases, int warmupFrames);

    // Runs frames until `limit` are kept or `frame` returns false. `frame` gets the
    // frame's number (warm-up included) and calls Lap() once per phase, in order.
    void Run(int limit, const std::function<bool(int frame)>& frame);
    // Ends the current phase: the time since the frame began or the last lap.
    void Lap();

    size_t Frames() const { return totals_.size(); }
    // Milliseconds of a phase (by index) or, with an index past the phases, the frame.
    double Median(size_t phase) const { return Percentile(phase, 0.5); }
    double P99(size_t phase) const { return Percentile(phase, 0.99); }
    double Percentile(size_t phase, double q) const;
    // CPU milliseconds of all threads per frame.
    double CpuPercentile(double q) const;
    // One row per phase and one for the frame, then the frame against the 60 fps budget.
    void Print(std::FILE* out) const;
    // The kept frames (0 = the first after the warm-up) that took longest, the slowest
    // `fraction` of them, slowest first.
    std::vector<size_t> Slowest(double fraction) const;
    // The mean of every phase, the frame and the CPU time over `frames`, beside the
    // medians of all frames: which phase the slow frames lose their time in.
    void PrintFrames(std::FILE* out, const std::vector<size_t>& frames) const;
    // Also keep, per frame, how long the process's threads waited for a core (read from
    // /proc each frame, so only for the frame log).
    void LogWaiting(bool on) { logWaiting_ = on; }
    // Every kept frame as a CSV row: its phases, the frame, the CPU time of all threads
    // and of the calling thread alone, the time threads waited for a core, then `extra` (one row of
    // numbers per frame, named by `extraNames`), so slow frames can be found in the run and set
    // beside events.
    void WriteFrames(std::FILE* out, const std::vector<std::string>& extraNames,
                     const std::vector<std::vector<double>>& extra) const;

  private:
    using Clock = std::chrono::steady_clock;
    std::vector<std::string> names_;
    int warmup_;
    std::vector<std::vector<double>> samples_;  // per phase
    std::vector<double> totals_;
    std::vector<double> cpu_;
    std::vector<double> threadCpu_;  // the thread that runs the frames
    std::vector<double> waiting_;
    bool logWaiting_ = false;
    double waitingStart_ = 0.0;
    std::vector<double> current_;
    Clock::time_point frameStart_;
    Clock::time_point lapStart_;
    double cpuStart_ = 0.0;
    double threadCpuStart_ = 0.0;
};

}  // namespace frontend
