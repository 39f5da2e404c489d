// Encoding and decoding of a profile that owns every frog and weapon, and the atomic write
// of the file on its own. The game saves on every change, so the encode and the write
// together must stay far below one frame (16.7 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/platform/Storage.h"
#include "game/match/ItemType.h"
#include "game/profile/nrbf/UserDataReader.h"
#include "game/profile/nrbf/UserDataWriter.h"

namespace {

game::UserData FullProfile() {
    using game::ItemID;
    game::UserData d;
    for (ItemID id :
         {ItemID::FrogMedal, ItemID::Win, ItemID::Lose, ItemID::WinStreak, ItemID::Music,
          ItemID::Vibrate, ItemID::Sound, ItemID::TotalMedal, ItemID::PlayCount})
        d.items.Set(id, 100 + game::ToInt(id));
    for (ItemID id : game::ItemType::frogs()) d.items.Set(id, 1);
    for (ItemID id : game::ItemType::weapons()) d.items.Set(id, 1);
    d.userName = "Ếch Xanh Vô Địch";
    d.countryCode = "vn";
    d.rank = 42;
    for (int map = 0; map < 4; ++map) d.winCountMap.Set(map, 10 + map);
    return d;
}

void BM_Serialize(benchmark::State& state) {
    const game::UserData d = FullProfile();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto out = game::nrbf::UserDataWriter::Write(d);
        bytes = out.size();
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["file_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Serialize)->Unit(benchmark::kMicrosecond);

void BM_Deserialize(benchmark::State& state) {
    const auto bytes = game::nrbf::UserDataWriter::Write(FullProfile());
    for (auto _ : state) {
        game::UserData d = game::nrbf::UserDataReader::Read(bytes);
        benchmark::DoNotOptimize(d.items.size());
    }
    state.counters["items"] = static_cast<double>(FullProfile().items.size());
}
BENCHMARK(BM_Deserialize)->Unit(benchmark::kMicrosecond);

// The whole-file atomic write (temporary file, flush to disk, rename) of the encoded profile.
void BM_AtomicWrite(benchmark::State& state) {
    char pattern[] = "/tmp/pb-bench-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    const auto bytes = game::nrbf::UserDataWriter::Write(FullProfile());
    const std::string path = (dir / "UserDataPath").string();
    for (auto _ : state) benchmark::DoNotOptimize(engine::Storage::WriteFileAtomic(path, bytes));
    std::filesystem::remove_all(dir);
}
BENCHMARK(BM_AtomicWrite)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
