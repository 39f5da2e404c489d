// Frame cost of frogs on one map: N bots from the shipped bot template, each with all its
// modules, started (weapons armed, targeting scanning, stamina refilling), walking to a new
// random walkable point every two seconds with the jump button held half of the time, and
// 30 foods on the ground. One iteration is one headless engine frame (physics, contacts,
// routines, navigation, tweens included); the figure of interest is the cost per frog and
// how flat it stays as the count grows. Frogs never die here (their protection lasts for
// the whole run), so the count stays N. On one small map the touching pairs of blades and
// bodies grow with the square of the count, which the "contacts" counter shows.
//
// Every frog must be navigating: a frog whose agent is switched on but stays off the mesh
// for longer than two tasks fails the run (exit code 1). A jump or a shove may leave a
// frog over the water for a moment; its next destination puts it back on the border.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/navigation/NavMeshAgentComponent.h"
#include "engine/navigation/NavSystem.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Storage.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/CharactorMatchLinks.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/ContentPoolable.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/FoodItem.h"
#include "game/match/GameEvent.h"
#include "game/match/ItemSpawn.h"
#include "game/match/MapNavMesh_SO.h"
#include "game/match/MapPrefab.h"
#include "game/match/RunState.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/User.h"

namespace {

using namespace game;
using S = CharactorState;

std::map<int, double> g_nsPerFrog;
std::map<int, double> g_contacts;
bool g_offMesh = false;

class FrogMatch {
  public:
    explicit FrogMatch(int frogs) {
        RunState::ResetAll();
        engine::Random::Seed(99);
        const auto dir = std::filesystem::temp_directory_path() / "pb-bench-frogs";
        std::filesystem::create_directories(dir);
        engine::Storage::SetDataDirOverride(dir.string());
        User::Instance().SetItem(ItemID::PlayCount, 5);
        auto* registry = engine::GameObject::Create("Content")->AddComponent<ContentPoolable>();
        for (const char* file :
             {"Templates/Foods", "Templates/Weapons", "Templates/Effects", "Templates/Frogs"}) {
            auto r = engine::TemplateLibrary::Load(file);
            for (engine::GameObject* t : r.templates) registry->AddEntry(t, file);
        }
        engine::NavSystem::Main().RemoveAll();
        engine::NavSystem::Main().Load(MapNavMesh_SO::Instance().Get(0));
        const auto bounds = engine::NavSystem::Main().Bounds();
        MapPrefab::minX = bounds->min.x;
        MapPrefab::maxX = bounds->max.x;
        MapPrefab::minZ = bounds->min.z;
        MapPrefab::maxZ = bounds->max.z;

        auto record =
            std::make_shared<CharactorData_SO>(*FrogDataManager::Instance().Get(ItemID::Frog_Blue));
        record->usingWeapon = ItemID::Iron_Sword;
        record->startProtect.SetValue(1.0e6f);
        engine::GameObject* templ = Content::GetPrefab("Frog_Enemy");
        for (int i = 0; i < frogs; ++i) {
            auto* frog = Content::Emit<MainCharactor>(templ->GetComponent<MainCharactor>());
            frog->dataSave = record;
            frog->transform().setPosition(MapPrefab::RandomPoint());
            frog->transform().setRotation(
                engine::QuatFromYawDegrees(static_cast<float>(engine::Random::Range(0, 360))));
            frog->Setup(false, false);
            // Set after Setup, which fills the record from the catalogue.
            frog->data->startProtect.SetValue(1.0e6f);
            frogs_.push_back(frog);
        }
        for (int i = 0; i < 30; ++i) {
            if (auto* food = ItemSpawn::Emit<FoodItem>(ItemID::Tao)) {
                food->transform().setPosition(MapPrefab::RandomPoint());
            }
        }
        for (MainCharactor* f : frogs_) f->ChangeState(S::Start);
    }

    ~FrogMatch() {
        RunState::ResetAll();
        engine::Storage::SetDataDirOverride("");
    }

    // A bot task's worth of driving: every frog gets a new destination every two seconds
    // (spread over the frames) and holds the jump button for half of each task.
    void Drive() {
        ++frame_;
        const std::size_t n = frogs_.size();
        for (std::size_t i = frame_ % kTaskFrames; i < n; i += kTaskFrames) {
            MainCharactor* f = frogs_[i];
            f->ChangeState(S::InputJumpStop);
            f->ChangeState(
                S::EnemySetDestination, S::None, nullptr,
                std::make_shared<EnemyDestinationTransferData>(MapPrefab::RandomPoint()));
            if ((frame_ / kTaskFrames + i) % 2 == 0) f->ChangeState(S::InputJump);
        }
    }

    // Counts the frames each frog has had its legs switched on but off the mesh, and
    // returns how many have been so for longer than two tasks: those never navigate.
    int LeftOffMesh() {
        offFrames_.resize(frogs_.size(), 0);
        int n = 0;
        for (std::size_t i = 0; i < frogs_.size(); ++i) {
            const auto* legs =
                frogs_[i]->gameObject()->GetComponentInChildren<engine::NavMeshAgentComponent>(
                    true);
            const bool off = legs != nullptr && legs->enabled() && !legs->isOnNavMesh();
            offFrames_[i] = off ? offFrames_[i] + 1 : 0;
            n += offFrames_[i] > 2 * kTaskFrames ? 1 : 0;
        }
        return n;
    }

    int Alive() const {
        int n = 0;
        for (MainCharactor* f : frogs_) n += f->gameObject()->activeSelf() && !f->IsDead() ? 1 : 0;
        return n;
    }

    // Puts foods eaten since the last call back on the map, as the map's food loop does.
    void KeepFood() {
        if (frame_ % 12 != 0) return;
        const auto live = ILiveContent::GetAll<FoodItem>();
        for (std::size_t i = live.size(); i < 30; ++i)
            if (auto* food = ItemSpawn::Emit<FoodItem>(ItemID::Tao))
                food->transform().setPosition(MapPrefab::RandomPoint());
    }

  private:
    static constexpr long long kTaskFrames = 120;
    std::vector<MainCharactor*> frogs_;
    std::vector<long long> offFrames_;
    long long frame_ = 0;
};

// One timed frame, kept out of line so that an instruction count can take the timed
// frames alone (valgrind --tool=callgrind --toggle-collect='*TimedFrame*'), without the
// set-up and the entry frames of each round.
[[gnu::noinline]] void TimedFrame(FrogMatch& match) {
    match.Drive();
    match.KeepFood();
    engine::Engine::HeadlessFrame();
}

void BM_FrogsFrame(benchmark::State& state) {
    const int frogs = static_cast<int>(state.range(0));
    engine::LogCapture quiet;  // missing skins and name tags log on every spawn
    FrogMatch match(frogs);
    int offMesh = 0;
    for (int i = 0; i < 240; ++i) {  // past the entry sequence, the first scans and swings
        match.Drive();
        engine::Engine::HeadlessFrame();
        offMesh = std::max(offMesh, match.LeftOffMesh());
    }
    double seconds = 0.0;
    long long frames = 0;
    double contacts = 0.0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        TimedFrame(match);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        ++frames;
        contacts += static_cast<double>(engine::Physics::World().Contacts().size());
        offMesh = std::max(offMesh, match.LeftOffMesh());  // outside the timed part
    }
    if (offMesh > 0) {
        g_offMesh = true;
        state.SkipWithError((std::to_string(offMesh) + " frogs left off the mesh").c_str());
        return;
    }
    const double nsPerFrog = seconds * 1e9 / static_cast<double>(frames) / frogs;
    g_nsPerFrog[frogs] = nsPerFrog;
    state.counters["ns_per_frog"] = nsPerFrog;
    state.counters["frogs"] = frogs;
    state.counters["alive"] = match.Alive();
    // Touching pairs per step: on one small map they grow with the square of the frogs.
    state.counters["contacts"] = contacts / static_cast<double>(frames);
    g_contacts[frogs] = contacts / static_cast<double>(frames);
}
BENCHMARK(BM_FrogsFrame)
    ->Arg(10)
    ->Arg(20)
    ->Arg(100)
    ->Arg(200)
    ->Arg(1000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (g_offMesh) {
        std::fprintf(stderr, "frogs were left off the navigation mesh\n");
        return 1;
    }
    if (g_nsPerFrog.empty()) return 0;
    const auto& [smallest, base] = *g_nsPerFrog.begin();
    std::printf("\nper-frog frame cost (ns), ratio to %d frogs:\n", smallest);
    for (const auto& [n, ns] : g_nsPerFrog)
        std::printf("  %5d frogs: %9.0f ns/frog  x%.2f  (%.0f touching pairs per step)\n", n, ns,
                    ns / base, g_contacts[n]);
    if (g_nsPerFrog.count(20) && g_nsPerFrog.count(200))
        std::printf("  per-frog cost at 200 / at 20: x%.2f (goal: within x1.5)\n",
                    g_nsPerFrog[200] / g_nsPerFrog[20]);
    if (g_nsPerFrog.count(200))
        std::printf("  200 frogs: %.3f ms per frame (goal: under 2 ms)\n",
                    g_nsPerFrog[200] * 200 / 1e6);
    return 0;
}
