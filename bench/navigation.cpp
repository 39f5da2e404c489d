// Navigation costs on arena-sized meshes: baking a mesh per arena shape (the map's start-up
// cost), a random walkable point as the map draws it (uniform draws in the mesh's bounds,
// each tried with a 0.2 sample and then the closest edge, up to 100 draws), the closest-edge
// query alone, and one navigation update with bots walking (frog-sized agents that keep
// apart) and with walking insects (small agents that meet nobody), at a match's count and
// at 20 and 200 (per_agent: the time per agent per frame).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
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

NavAgentSettings BotLegs() {
    NavAgentSettings s;  // the bot frog's agent
    s.radius = 0.3f;
    s.height = 0.9f;
    s.speed = 4.0f;
    s.acceleration = 30.0f;
    s.stoppingDistance = 0.3f;
    return s;
}

NavAgentSettings InsectLegs() {
    NavAgentSettings s;  // a crawling insect's agent
    s.radius = 0.15f;
    s.height = 0.3f;
    s.speed = 1.5f;
    s.acceleration = 6.0f;
    s.avoidOthers = false;
    return s;
}

// Agents walking to random points on the round island, re-aimed on arrival; one 60 Hz
// frame per iteration.
void Walk(benchmark::State& state, const NavAgentSettings& legs) {
    const int count = static_cast<int>(state.range(0));
    NavSystem nav;
    nav.Load(Bake(0));
    const NavBounds bounds = *nav.Bounds();
    Random::Seed(17);
    std::vector<NavAgent> agents;
    for (int i = 0; i < count; ++i) {
        agents.push_back(nav.CreateAgent(RandomPoint(nav, bounds), legs));
        agents.back().SetDestination(RandomPoint(nav, bounds));
    }
    int offMesh = 0;
    for (const NavAgent& a : agents) offMesh += a.isOnNavMesh() ? 0 : 1;
    if (offMesh > 0) {
        state.SkipWithError((std::to_string(offMesh) + " agents off the mesh").c_str());
        return;
    }
    for (auto _ : state) {
        nav.Update(1.0f / 60.0f);
        for (NavAgent& a : agents)
            if (a.remainingDistance() <= std::max(a.stoppingDistance(), 0.1f))
                a.SetDestination(RandomPoint(nav, bounds));
    }
    state.counters["agents"] = count;
    // Seconds per agent per frame.
    state.counters["per_agent"] =
        benchmark::Counter(static_cast<double>(count) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_BotsWalking(benchmark::State& state) {
    Walk(state, BotLegs());
}
BENCHMARK(BM_BotsWalking)->Arg(10)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_InsectsWalking(benchmark::State& state) {
    Walk(state, InsectLegs());
}
BENCHMARK(BM_InsectsWalking)->Arg(20)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
