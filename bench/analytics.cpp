// What logging an analytics event costs the frame thread: building its parameters and
// queueing it for the writer thread, which puts batches into SQLite on its own. Each
// iteration logs 10,000 events; the budget is under 1 microsecond per event.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/platform/Storage.h"
#include "game/services/FirebaseManager.h"
#include "game/services/Services.h"

namespace {

void BM_LogTenThousandEvents(benchmark::State& state) {
    char pattern[] = "/tmp/pondbrawl-bench-analytics-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    engine::Storage::SetDataDirOverride(dir.string());
    game::Services::Start();  // opens the store and initialises analytics
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            switch (i % 4) {
                case 0:
                    game::FirebaseManager::Play_Count(i % 30);
                    break;
                case 1:
                    game::FirebaseManager::Win_Count(i % 30, 74.9f);
                    break;
                case 2:
                    game::FirebaseManager::Show_Video(game::AdLocation::SaveMe);
                    break;
                default:
                    game::FirebaseManager::Load_Ads_Fail(game::AdsType::Inter);
                    break;
            }
        }
        // The writer's catching up is not the frame thread's time.
        state.PauseTiming();
        game::FirebaseManager::store().Flush();
        state.ResumeTiming();
    }
    state.counters["per_event"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * 10000.0,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    game::Services::ResetRun();
    engine::Storage::SetDataDirOverride("");
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_LogTenThousandEvents)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
