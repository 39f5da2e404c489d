/*
 * Collects per-frame timings and reduces them to percentiles, means and CSV rows. Run() resets the
 * frame's state, calls the frame function, which marks its phases through Lap(), and then appends
 * one entry to every sample list. Those lists therefore stay the same length, and one index names
 * the same kept frame in all of them. The reports only read the lists, and are meant to follow
 * Run().
 */
#include "frontend/render/FrameTimer.h"

#include <time.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <numeric>

namespace frontend {
namespace {

double CpuMs(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

// Milliseconds all of the process's threads have spent ready to run but waiting for a
// core (the kernel's schedstat): time other work, or the process's own threads, took
// from them. Zero where the kernel does not keep it.
double WaitingMs() {
    double sum = 0.0;
    std::error_code error;
    // With the error code passed in, a missing directory gives an empty loop and a sum of zero.
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task", error)) {
        std::FILE* f = std::fopen((task.path() / "schedstat").c_str(), "r");
        // A thread can end between the listing and the open, so a file that fails to open is
        // skipped.
        if (f == nullptr) continue;
        unsigned long long running = 0, waiting = 0;
        // The second number is nanoseconds spent waiting; the first, time on a core, is read only
        // to get past it.
        if (std::fscanf(f, "%llu %llu", &running, &waiting) == 2)
            sum += static_cast<double>(waiting) * 1e-6;
        std::fclose(f);
    }
    return sum;
}

// Takes the values by copy because nth_element reorders them, and the stored samples must stay in
// frame order. The rank is rounded down with no interpolation: for 100 values and q = 0.99, 0.99 *
// 99 = 98.01 picks index 98 of the sorted order. With 4 values the median is index 1, the lower
// middle one.
double Pick(std::vector<double> v, double q) {
    if (v.empty()) return 0.0;
    const auto k = static_cast<size_t>(q * static_cast<double>(v.size() - 1));
    std::nth_element(v.begin(), v.begin() + static_cast<long>(k), v.end());
    return v[k];
}

}  // namespace

// samples_ is sized from names_, not from the parameter, which has been moved from by then; this
// relies on names_ being declared first.
FrameTimer::FrameTimer(std::vector<std::string> phases, int warmupFrames)
    : names_(std::move(phases)), warmup_(std::max(warmupFrames, 0)), samples_(names_.size()) {}

void FrameTimer::Lap() {
    const Clock::time_point now = Clock::now();
    // Laps beyond the named phases are not stored, but they still move lapStart_ and so lengthen
    // the frame's total.
    if (current_.size() < names_.size())
        current_.push_back(std::chrono::duration<double, std::milli>(now - lapStart_).count());
    lapStart_ = now;
}

void FrameTimer::Run(int limit, const std::function<bool(int frame)>& frame) {
    // The limit counts kept frames while i counts every frame: a warm-up of 3 and a limit of 10
    // run frames 0 to 12. A later Run() adds to the same lists, so earlier kept frames count
    // towards its limit.
    for (int i = 0; static_cast<int>(totals_.size()) < limit; ++i) {
        current_.clear();
        frameStart_ = lapStart_ = Clock::now();
        cpuStart_ = CpuMs(CLOCK_PROCESS_CPUTIME_ID);
        threadCpuStart_ = CpuMs(CLOCK_THREAD_CPUTIME_ID);
        if (logWaiting_) waitingStart_ = WaitingMs();
        // A frame that returns false is discarded, even if it had already marked laps.
        if (!frame(i)) break;
        if (i < warmup_) continue;
        // A phase a frame skipped counts as nothing.
        current_.resize(names_.size(), 0.0);
        for (size_t p = 0; p < names_.size(); ++p) samples_[p].push_back(current_[p]);
        // The total ends at the last lap, so work after it is left out, and a frame that never
        // laps totals zero. The CPU figures below run on to the frame function's return.
        totals_.push_back(
            std::chrono::duration<double, std::milli>(lapStart_ - frameStart_).count());
        cpu_.push_back(CpuMs(CLOCK_PROCESS_CPUTIME_ID) - cpuStart_);
        threadCpu_.push_back(CpuMs(CLOCK_THREAD_CPUTIME_ID) - threadCpuStart_);
        waiting_.push_back(logWaiting_ ? WaitingMs() - waitingStart_ : 0.0);
    }
}

double FrameTimer::Percentile(size_t phase, double q) const {
    // Any index past the phases means the whole frame, which is why the printing loops run one
    // step beyond names_.
    return Pick(phase < samples_.size() ? samples_[phase] : totals_, q);
}

double FrameTimer::CpuPercentile(double q) const {
    return Pick(cpu_, q);
}

void FrameTimer::Print(std::FILE* out) const {
    // Five is the length of "frame", the longest of the fixed row names.
    size_t width = 5;
    for (const std::string& n : names_) width = std::max(width, n.size());
    for (size_t p = 0; p <= names_.size(); ++p) {
        const char* name = p < names_.size() ? names_[p].c_str() : "frame";
        std::fprintf(out, "  %-*s median %7.2f ms   p99 %7.2f ms\n", static_cast<int>(width), name,
                     Median(p), P99(p));
    }
    std::fprintf(out, "  %-*s median %7.2f ms   p99 %7.2f ms   (CPU time of all threads)\n",
                 static_cast<int>(width), "cpu", CpuPercentile(0.5), CpuPercentile(0.99));
    // A median of 20 ms prints as 1.20x, so values above 1 miss the budget.
    std::fprintf(out, "  frame / 16.7 ms budget: median %.2fx, p99 %.2fx\n",
                 Median(names_.size()) / 16.667, P99(names_.size()) / 16.667);
}

std::vector<size_t> FrameTimer::Slowest(double fraction) const {
    std::vector<size_t> order(totals_.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::sort(order.begin(), order.end(),
              [this](size_t a, size_t b) { return totals_[a] > totals_[b]; });
    // Rounds up and keeps at least one frame: 1% of 250 frames is 2.5, so 3 are kept. With no
    // frames the list stays empty.
    const auto keep = static_cast<size_t>(std::ceil(fraction * static_cast<double>(order.size())));
    order.resize(std::min(order.size(), std::max<size_t>(keep, 1)));
    return order;
}

void FrameTimer::PrintFrames(std::FILE* out, const std::vector<size_t>& frames) const {
    // Leaving early also keeps the mean below from dividing by zero.
    if (frames.empty()) return;
    auto mean = [&frames](const std::vector<double>& v) {
        double sum = 0.0;
        for (size_t f : frames) sum += f < v.size() ? v[f] : 0.0;
        return sum / static_cast<double>(frames.size());
    };
    size_t width = 5;
    for (const std::string& n : names_) width = std::max(width, n.size());
    for (size_t p = 0; p <= names_.size(); ++p) {
        const char* name = p < names_.size() ? names_[p].c_str() : "frame";
        const std::vector<double>& v = p < names_.size() ? samples_[p] : totals_;
        std::fprintf(out, "  %-*s mean %7.2f ms   (all frames' median %7.2f ms)\n",
                     static_cast<int>(width), name, mean(v), Median(p));
    }
    std::fprintf(out, "  %-*s mean %7.2f ms   (all frames' median %7.2f ms)\n",
                 static_cast<int>(width), "cpu", mean(cpu_), CpuPercentile(0.5));
}

void FrameTimer::WriteFrames(std::FILE* out, const std::vector<std::string>& extraNames,
                             const std::vector<std::vector<double>>& extra) const {
    std::fprintf(out, "frame");
    for (const std::string& n : names_) std::fprintf(out, ",%s", n.c_str());
    std::fprintf(out, ",total,cpu,thread cpu,waiting");
    for (const std::string& n : extraNames) std::fprintf(out, ",%s", n.c_str());
    std::fprintf(out, "\n");
    for (size_t f = 0; f < totals_.size(); ++f) {
        std::fprintf(out, "%zu", f);
        for (const std::vector<double>& phase : samples_) std::fprintf(out, ",%.3f", phase[f]);
        std::fprintf(out, ",%.3f,%.3f,%.3f,%.3f", totals_[f], cpu_[f], threadCpu_[f], waiting_[f]);
        // A frame without a row in extra simply ends after the fixed columns.
        if (f < extra.size())
            for (double v : extra[f]) std::fprintf(out, ",%g", v);
        std::fprintf(out, "\n");
    }
}

}  // namespace frontend
