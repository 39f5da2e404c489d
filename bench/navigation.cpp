// Navigation costs on arena-sized meshes: baking a mesh per arena shape (the map's start-up
// cost), a random walkable point as the map draws it (uniform draws in the mesh's bounds,
// each tried with a 0.2 sample and then the closest edge, up to 100 draws), the closest-edge
// query alone, and one crowd update with a full match of bots walking.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "engine/core/Random.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavSystem.h"

namespace {

using namespace engine;

// A round island of radius 9.
NavGeometry RoundIsland() {
    NavGeometry g;
    g.AddRing(0, 0, 0, 9, 64);
    return g;
}

// A 16 x 16 pond bank with four rocks.
NavGeometry SquarePondWithRocks() {
    NavGeometry g;
    g.AddQuad(-8, -8, 8, 8);
    for (float x : {-4.0f, 4.0f})
        for (float z : {-4.0f, 4.0f}) g.AddObstacle({x - 1, -1, z - 1}, {x + 1, 2, z + 1});
    return g;
}

// Two rings touching in the middle.
NavGeometry FigureEight() {
    NavGeometry g;
    g.AddRing(-4.5f, 0, 2, 5, 48);
    g.AddRing(4.5f, 0, 2, 5, 48);
    return g;
}

// Three islands in a row joined by two bridges.
NavGeometry IslandsAndBridges() {
    NavGeometry g;
    for (float x : {-10.0f, 0.0f, 10.0f}) g.AddQuad(x - 3.5f, -3.5f, x + 3.5f, 3.5f);
    g.AddQuad(-6.5f, -0.8f, -3.5f, 0.8f);
    g.AddQuad(3.5f, -0.8f, 6.5f, 0.8f);
    return g;
}

struct Arena {
    const char* name;
    NavGeometry (*make)();
};

const Arena kArenas[] = {
    {"round_island", RoundIsland},
    {"square_pond_rocks", SquarePondWithRocks},
    {"figure_eight", FigureEight},
    {"islands_bridges", IslandsAndBridges},
};

std::shared_ptr<const NavMeshData> Bake(int arena) {
    auto result = NavMeshBuilder::Build(kArenas[arena].make());
    if (!result) std::fprintf(stderr, "%s: %s\n", kArenas[arena].name, result.error.c_str());
    return result.mesh;
}

void BM_BuildMesh(benchmark::State& state) {
    const NavGeometry g = kArenas[state.range(0)].make();
    int polygons = 0;
    for (auto _ : state) {
        auto result = NavMeshBuilder::Build(g);
        polygons = result.mesh ? result.mesh->polygonCount() : -1;
        benchmark::DoNotOptimize(result.mesh);
    }
    state.SetLabel(kArenas[state.range(0)].name);
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_BuildMesh)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

// The map's random walkable point, written with the system's queries.
Vec3 RandomPoint(const NavSystem& nav, const NavBounds& b) {
    for (int attempt = 0; attempt < 100; ++attempt) {
        const Vec3 p(Random::Range(b.min.x, b.max.x), 0.0f, Random::Range(b.min.z, b.max.z));
        if (nav.SamplePosition(p, 0.2f)) return p;
        if (auto edge = nav.FindClosestEdge(p)) return edge->position;
    }
    return Vec3(0.0f);
}

void BM_RandomPoint(benchmark::State& state) {
    NavSystem nav;
    nav.Load(Bake(static_cast<int>(state.range(0))));
    const NavBounds bounds = *nav.Bounds();
    Random::Seed(7);
    for (auto _ : state) benchmark::DoNotOptimize(RandomPoint(nav, bounds));
    state.SetLabel(kArenas[state.range(0)].name);
}
BENCHMARK(BM_RandomPoint)->DenseRange(0, 3);

void BM_ClosestEdge(benchmark::State& state) {
    NavSystem nav;
    nav.Load(Bake(static_cast<int>(state.range(0))));
    const NavBounds b = *nav.Bounds();
    Random::Seed(11);
    std::vector<Vec3> points(1024);
    for (Vec3& p : points)
        p = Vec3(Random::Range(b.min.x, b.max.x), 0.0f, Random::Range(b.min.z, b.max.z));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(nav.FindClosestEdge(points[i++ & 1023]));
    state.SetLabel(kArenas[state.range(0)].name);
}
BENCHMARK(BM_ClosestEdge)->DenseRange(0, 3);

void BM_SamplePosition(benchmark::State& state) {
    NavSystem nav;
    nav.Load(Bake(0));
    const NavBounds b = *nav.Bounds();
    Random::Seed(13);
    std::vector<Vec3> points(1024);
    for (Vec3& p : points)
        p = Vec3(Random::Range(b.min.x, b.max.x), 0.0f, Random::Range(b.min.z, b.max.z));
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(nav.SamplePosition(points[i++ & 1023], 0.2f));
}
BENCHMARK(BM_SamplePosition);

// Ten bots (a full match) walking to random points on the round island, re-aimed on
// arrival; one 60 Hz frame per iteration.
void BM_CrowdUpdate(benchmark::State& state) {
    NavSystem nav;
    nav.Load(Bake(0));
    const NavBounds bounds = *nav.Bounds();
    Random::Seed(17);
    std::vector<NavAgent> bots;
    for (int i = 0; i < state.range(0); ++i) {
        bots.push_back(nav.CreateAgent(RandomPoint(nav, bounds)));
        bots.back().SetDestination(RandomPoint(nav, bounds));
    }
    for (auto _ : state) {
        nav.Update(1.0f / 60.0f);
        for (NavAgent& bot : bots)
            if (bot.remainingDistance() <= bot.stoppingDistance())
                bot.SetDestination(RandomPoint(nav, bounds));
    }
}
BENCHMARK(BM_CrowdUpdate)->Arg(10)->Arg(40)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
