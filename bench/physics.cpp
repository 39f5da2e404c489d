// Cost of one fixed step of the physics world (body moves, broad and narrow phase,
// contact events) with 20, 200 and 2,000 moving colliders at the density of a busy arena.
// The crowd's area grows with its size, so a broad phase that scales prints a nearly flat
// cost per collider; the ratio of the largest to the smallest crowd is printed last.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <map>
#include <vector>

#include "engine/physics/PhysicsWorld.h"

namespace {

using namespace engine;

// About one frog, blade or food per 8 square metres, as on a full arena.
constexpr float kCollidersPerSquareMetre = 0.12f;

class CountingListener : public ContactListener {
  public:
    long long events = 0;
    void OnTriggerEnter(const TriggerContact&) override { ++events; }
    void OnTriggerStay(const TriggerContact&) override { ++events; }
    void OnTriggerExit(const TriggerContact&) override { ++events; }
};

struct Crowd {
    PhysicsWorld world;
    CountingListener listener;
    std::vector<BodyId> bodies;
    std::vector<Vec3> velocity;  // units per second
    float side = 0.0f;
    unsigned state = 12345u;

    float Next() {
        state = state * 1664525u + 1013904223u;
        return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
    }

    explicit Crowd(int count) {
        side = std::sqrt(static_cast<float>(count) / kCollidersPerSquareMetre);
        world.SetContactListener(&listener);
        for (int i = 0; i < count; ++i) {
            const Vec3 at(Next() * side, 0.5f, Next() * side);
            const BodyId body = world.CreateBody({at, QuatFromYawDegrees(Next() * 360.0f)});
            ColliderDesc d;
            d.body = body;
            d.owner = static_cast<OwnerKey>(i + 1);
            switch (i % 3) {
                case 0:  // a frog's body
                    d.shape = ColliderShape::Capsule(0.4f, 1.2f, CapsuleAxis::Y);
                    break;
                case 1:  // a held blade
                    d.shape = ColliderShape::Box(Vec3(0.1f, 0.1f, 0.7f), Vec3(0, 0, 0.8f));
                    d.isTrigger = true;
                    break;
                default:  // food or a bullet
                    d.shape = ColliderShape::Sphere(0.35f);
                    d.isTrigger = true;
                    break;
            }
            world.CreateCollider(d);
            bodies.push_back(body);
            const float angle = Next() * 6.2831853f;
            velocity.emplace_back(std::cos(angle) * 4.0f, 0.0f, std::sin(angle) * 4.0f);
        }
    }

    void Move(float dt) {
        for (std::size_t i = 0; i < bodies.size(); ++i) {
            Vec3 p = world.BodyPosition(bodies[i]) + velocity[i] * dt;
            // Bounce off the crowd's square so the density stays the same.
            for (int a : {0, 2}) {
                if (p[a] < 0.0f || p[a] > side) {
                    velocity[i][a] = -velocity[i][a];
                    p[a] = std::fmin(std::fmax(p[a], 0.0f), side);
                }
            }
            world.MovePosition(bodies[i], p);
            world.MoveRotation(bodies[i],
                               world.BodyRotation(bodies[i]) * QuatFromYawDegrees(180.0f * dt));
        }
    }
};

void BM_TriggerContactsPerFixedStep(benchmark::State& state) {
    const int count = static_cast<int>(state.range(0));
    Crowd crowd(count);
    constexpr float kDt = 1.0f / 60.0f;
    for (int i = 0; i < 30; ++i) {  // warm up into a steady state of contacts
        crowd.Move(kDt);
        crowd.world.Step(kDt);
    }
    const long long eventsBefore = crowd.listener.events;
    long long steps = 0;
    for (auto _ : state) {
        crowd.Move(kDt);
        crowd.world.Step(kDt);
        ++steps;
    }
    state.counters["colliders"] = count;
    state.counters["contacts_per_step"] =
        static_cast<double>(crowd.listener.events - eventsBefore) / static_cast<double>(steps);
    state.counters["ns_per_collider"] = benchmark::Counter(
        static_cast<double>(count),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TriggerContactsPerFixedStep)
    ->Arg(20)
    ->Arg(200)
    ->Arg(2000)
    ->Unit(benchmark::kMicrosecond);

void BM_RaycastFirstHit(benchmark::State& state) {
    Crowd crowd(static_cast<int>(state.range(0)));
    crowd.world.Step(1.0f / 60.0f);
    long long hits = 0;
    for (auto _ : state) {
        const Vec3 origin(crowd.Next() * crowd.side, 0.5f, crowd.Next() * crowd.side);
        const float angle = crowd.Next() * 6.2831853f;
        const auto hit =
            crowd.world.Raycast(origin, {std::cos(angle), 0.0f, std::sin(angle)}, 10.0f);
        hits += hit ? 1 : 0;
        benchmark::DoNotOptimize(hit);
    }
    state.counters["hit_rate"] =
        static_cast<double>(hits) / static_cast<double>(std::max<long long>(state.iterations(), 1));
}
BENCHMARK(BM_RaycastFirstHit)->Arg(200)->Arg(2000)->Unit(benchmark::kMicrosecond);

// Prints the usual table, then the per-collider cost of each crowd and the growth ratio.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    std::map<long long, double> nsPerCollider;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_name.function_name != "BM_TriggerContactsPerFixedStep") continue;
            if (run.run_type != Run::RT_Iteration) continue;
            const auto it = run.counters.find("colliders");
            if (it == run.counters.end()) continue;
            const double ns = run.GetAdjustedRealTime() *
                              (run.time_unit == benchmark::kMicrosecond ? 1000.0 : 1.0);
            nsPerCollider[static_cast<long long>(it->second.value)] = ns / it->second.value;
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.nsPerCollider.size() >= 2) {
        std::printf("\ntrigger contacts per fixed step, cost per collider:\n");
        for (const auto& [count, ns] : reporter.nsPerCollider)
            std::printf("  %5lld colliders: %8.1f ns per collider\n", count, ns);
        const double first = reporter.nsPerCollider.begin()->second;
        const double last = reporter.nsPerCollider.rbegin()->second;
        std::printf("  ratio %lld / %lld colliders (per collider): %.2f (1.00 is linear growth)\n",
                    reporter.nsPerCollider.rbegin()->first, reporter.nsPerCollider.begin()->first,
                    last / first);
    }
    return 0;
}
