// Wall time of one whole 75-second match played headless (map, the player's frog on
// autopilot, nine bots, food and special food, the boss where the rank brings it), and
// how many times faster than real time that is. The player's frog ignores lethal hits
// here, so every match runs its full clock.
//
// The first match of a process also pays what a run does once (the content check, the
// maps' navigation meshes baked); it is played before the timed matches and reported on
// its own as `first_match_ms`, so `x_realtime` is the figure of every match after it
// (`x_realtime_cpu` the same on the processor time used, steadier on a loaded machine).
// Instruction counts of the timed matches alone:
//   valgrind --tool=callgrind --toggle-collect='*TimedMatch*' build/release/bench/bench_match
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRun.h"
#include "game/match/RunState.h"

namespace {

// Seconds of processor time this process has used: on a machine shared with other work
// the wall clock also counts the time the match waited for the core.
double CpuSeconds() {
    timespec t{};
    ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Not inlined, so a profiler can count the timed matches apart from the first one.
[[gnu::noinline]] game::MatchResult TimedMatch(const game::MatchRunOptions& options) {
    return game::MatchRun::Play(options);
}

void BM_FullMatch(benchmark::State& state) {
    char pattern[] = "/tmp/pb-bench-match-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    engine::Storage::SetDataDirOverride(dir.string());
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    // Past the shorter first matches: the full 75 s.
    game::MatchRun::LoadScratchProfile(static_cast<int>(state.range(0)), 10);
    game::GameManager::neverDie = true;
    game::MatchRunOptions options;
    options.bookResult = false;  // every match alike
    const game::MatchResult first = game::MatchRun::Play(options);
    ++options.seed;
    double matchSeconds = 0.0, wallMs = 0.0, cpuSeconds = 0.0;
    for (auto _ : state) {
        const double cpuStart = CpuSeconds();
        const game::MatchResult r = TimedMatch(options);
        cpuSeconds += CpuSeconds() - cpuStart;
        ++options.seed;
        matchSeconds += r.matchSeconds;
        wallMs += r.wallMilliseconds;
        benchmark::DoNotOptimize(r.foodsEaten);
    }
    game::RunState::ResetAll();
    state.counters["first_match_ms"] = first.wallMilliseconds;
    state.counters["match_s"] = matchSeconds / static_cast<double>(state.iterations());
    state.counters["x_realtime"] = wallMs > 0.0 ? matchSeconds * 1000.0 / wallMs : 0.0;
    state.counters["x_realtime_cpu"] = cpuSeconds > 0.0 ? matchSeconds / cpuSeconds : 0.0;
    engine::Storage::SetDataDirOverride("");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_FullMatch)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
