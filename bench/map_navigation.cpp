// Navigation on the shipped maps: how long each map's mesh takes to bake, and what the
// map's walkable-point queries cost once it is loaded (RandomPoint draws until a point
// lies on the mesh; the closest-edge query answers for points in the water).
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavSystem.h"
#include "game/match/MapNavMesh_SO.h"
#include "game/match/MapPrefab.h"

namespace {

game::MapNavMesh_SO& Maps() {
    return game::MapNavMesh_SO::Instance();
}

// The list is filled on the first call and left alone after that, so the returned pointer stays
// valid for the rest of the run. A path without a slash is kept whole, since npos + 1 wraps to 0;
// "a/b/c" becomes "c".
const char* MapLabel(int map) {
    static std::vector<std::string> labels;
    if (labels.empty())
        for (const auto& path : Maps().navMeshData)
            labels.push_back(path.substr(path.rfind('/') + 1));
    return labels[static_cast<std::size_t>(map)].c_str();
}

// Loads a map's mesh the way MapPrefab::Init does and sets the sampling bounds.
void LoadMap(int map) {
    engine::NavSystem& nav = engine::NavSystem::Main();
    // Main() is shared by the benchmarks below, so the mesh of the map before is dropped first;
    // otherwise queries could answer from two maps.
    nav.RemoveAll();
    nav.Load(Maps().Get(map));
    const auto bounds = nav.Bounds();
    game::MapPrefab::minX = bounds->min.x;
    game::MapPrefab::maxX = bounds->max.x;
    game::MapPrefab::minZ = bounds->min.z;
    game::MapPrefab::maxZ = bounds->max.z;
}

void BM_BakeMap(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    const game::MapGeometry* geometry = Maps().Geometry(map);
    // Converted once, outside the loop, so the timing covers the bake alone.
    const engine::NavGeometry triangles = geometry->ToNavGeometry();
    int polygons = 0;
    for (auto _ : state) {
        auto result = engine::NavMeshBuilder::Build(triangles, geometry->navigation);
        // Holds the last bake's count; 0 means that no mesh came out.
        polygons = result.mesh ? result.mesh->polygonCount() : 0;
        benchmark::DoNotOptimize(result.mesh);
    }
    state.SetLabel(MapLabel(map));
    state.counters["polygons"] = polygons;
}

void BM_RandomPoint(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    LoadMap(map);
    // Reseeded on each entry, because the library may call this function several times while it
    // settles the iteration count; each call then starts from the same draws.
    engine::Random::Seed(7);
    for (auto _ : state) benchmark::DoNotOptimize(game::MapPrefab::RandomPoint());
    state.SetLabel(MapLabel(map));
}

void BM_ClosestEdgeFromWater(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    LoadMap(map);
    engine::NavSystem& nav = engine::NavSystem::Main();
    engine::Random::Seed(11);
    std::vector<engine::Vec3> points(256);
    // Drawn before the loop to keep the generator's cost out of the timing. The box reaches 5
    // units past the bounds on each side: bounds of -10 to 10 give -15 to 15.
    for (auto& p : points)
        p = {engine::Random::Range(game::MapPrefab::minX - 5.0f, game::MapPrefab::maxX + 5.0f),
             0.0f,
             engine::Random::Range(game::MapPrefab::minZ - 5.0f, game::MapPrefab::maxZ + 5.0f)};
    std::size_t i = 0;
    // The mask works as a modulo because 256 is a power of two: draw 256 goes back to point 0.
    // Change the size and the mask together.
    for (auto _ : state) benchmark::DoNotOptimize(nav.FindClosestEdge(points[i++ & 255]));
    state.SetLabel(MapLabel(map));
}

void BM_IsValidePos(benchmark::State& state) {
    const int map = static_cast<int>(state.range(0));
    LoadMap(map);
    engine::Random::Seed(13);
    std::vector<engine::Vec3> points(256);
    // No margin here: points stay inside the mesh's bounding box.
    for (auto& p : points)
        p = {engine::Random::Range(game::MapPrefab::minX, game::MapPrefab::maxX), 0.0f,
             engine::Random::Range(game::MapPrefab::minZ, game::MapPrefab::maxZ)};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(game::MapPrefab::IsValidePos(points[i++ & 255]));
    state.SetLabel(MapLabel(map));
}

// Runs while the benchmarks are being registered, before main, so the map list is already read
// then. Three maps would give the arguments 0, 1 and 2.
void EveryMap(benchmark::internal::Benchmark* b) {
    for (int map = 0; map < Maps().Count(); ++map) b->Arg(map);
}

BENCHMARK(BM_BakeMap)->Apply(EveryMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RandomPoint)->Apply(EveryMap);
BENCHMARK(BM_ClosestEdgeFromWater)->Apply(EveryMap);
BENCHMARK(BM_IsValidePos)->Apply(EveryMap);

}  // namespace

BENCHMARK_MAIN();
