// Per-frame cost of the engine with 1,000 active components (a frame hook each) and 1,000
// routines waiting on cached waits, and the cost of an emit/kill cycle of a pooled
// template through the content registry. Global operator new is counted, so the heap
// allocations per frame and per cycle after warm-up are printed beside the times; pooled
// emission is meant to allocate nothing once the pool is warm.
#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "game/foundation/ContentPoolable.h"
#include "game/foundation/ILiveContent.h"
#include "game/foundation/Item.h"
#include "game/foundation/WaitForSecondsCache.h"
#include "game/match/RunState.h"

namespace {
std::atomic<long long> allocations{0};
// Figures of the last run of each benchmark, printed once at the end.
double frameAllocations = -1;
double cycleAllocations = -1;
}  // namespace

// The replaced operators below hand out malloc() memory and free() it; GCC sees a
// new-expression's memory reach free() through them and warns, wrongly.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

constexpr int kComponents = 1000;
constexpr int kRoutines = 1000;

// A frame hook with a little work, like a frog module that checks its state.
struct Ticker : engine::Component {
    float accumulated = 0.0f;
    void Update() override { accumulated += 0.016f; }
};

// A routine owner that waits in a loop on shared cached waits, like a spawn loop.
struct Looper : engine::Component {
    long long passes = 0;
    engine::Routine Loop(float seconds) {
        while (true) {
            co_await game::WaitForSecondsCache::Get(seconds);
            ++passes;
        }
    }
};

void BM_EngineFrame(benchmark::State& state) {
    engine::Engine::Reset();
    for (int i = 0; i < kComponents; ++i)
        engine::GameObject::Create("ticker")->AddComponent<Ticker>();
    const float durations[] = {0.25f, 0.5f, 1.0f, 2.0f};
    for (int i = 0; i < kRoutines; ++i) {
        auto* l = engine::GameObject::Create("looper")->AddComponent<Looper>();
        l->StartCoroutine(l->Loop(durations[i % 4]));
    }
    for (int i = 0; i < 120; ++i) engine::Engine::HeadlessFrame();  // warm-up

    const long long before = allocations.load();
    long long frames = 0;
    for (auto _ : state) {
        engine::Engine::HeadlessFrame();
        ++frames;
    }
    const double perFrame =
        frames ? static_cast<double>(allocations.load() - before) / static_cast<double>(frames) : 0;
    state.counters["allocs/frame"] = perFrame;
    frameAllocations = perFrame;
    engine::Engine::Reset();
}
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMicrosecond);

void BM_EmitKillPooled(benchmark::State& state) {
    game::RunState::ResetAll();
    auto loaded = engine::TemplateLibrary::LoadJson(nlohmann::json::parse(R"({"templates": [
        {"name": "BenchFly", "tag": "Food", "components": [
            {"type": "Item", "id": "ConBo", "point": 5, "spawnRate": 3, "isAvailable": true}]}]})"),
                                                    "bench");
    if (!loaded.ok()) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    auto* registry = engine::GameObject::Create("Content")->AddComponent<game::ContentPoolable>();
    registry->AddEntry(loaded.templates[0]);
    const game::Item* templ = loaded.templates[0]->GetComponent<game::Item>();
    // Live objects of a match around the one that cycles, as a food field would have.
    for (int i = 0; i < 30; ++i) game::Content::Emit<game::Item>(templ);
    for (int i = 0; i < 16; ++i) game::Content::Emit<game::Item>(templ)->Kill();  // warm-up

    const long long before = allocations.load();
    long long cycles = 0;
    for (auto _ : state) {
        game::Item* item = game::Content::Emit<game::Item>(templ);
        benchmark::DoNotOptimize(item);
        item->Kill();
        ++cycles;
    }
    const double perCycle =
        cycles ? static_cast<double>(allocations.load() - before) / static_cast<double>(cycles) : 0;
    state.counters["allocs/cycle"] = perCycle;
    cycleAllocations = perCycle;
    game::RunState::ResetAll();
}
BENCHMARK(BM_EmitKillPooled)->Unit(benchmark::kNanosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (frameAllocations >= 0)
        std::printf("engine frame (%d components, %d waiting routines): %.3f allocations/frame\n",
                    kComponents, kRoutines, frameAllocations);
    if (cycleAllocations >= 0)
        std::printf("pooled emit/kill after warm-up: %.3f allocations/cycle\n", cycleAllocations);
    return 0;
}
