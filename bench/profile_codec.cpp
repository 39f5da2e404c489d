// Encoding and decoding of a profile that owns every frog and weapon, and the atomic write
// of the file on its own. The game saves on every change, so the encode and the write
// together must stay far below one frame (16.7 ms).
//
// Where mcs and mono are installed, the same run then times the .NET runtime's own
// BinaryFormatter on the same profile (bench/ProfileCodecTiming.cs) and prints how many
// times faster our round trip (encode + decode) is.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/platform/Storage.h"
#include "game/match/ItemType.h"
#include "game/profile/nrbf/UserDataReader.h"
#include "game/profile/nrbf/UserDataWriter.h"
#include "tests/profile/ShellCommand.h"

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

// The general reader alone (object graph, members by name): what a file of another
// layout costs.
void BM_DeserializeAnyLayout(benchmark::State& state) {
    const auto bytes = game::nrbf::UserDataWriter::Write(FullProfile());
    for (auto _ : state) {
        game::UserData d = game::nrbf::UserDataReader::ReadAnyLayout(bytes);
        benchmark::DoNotOptimize(d.items.size());
    }
}
BENCHMARK(BM_DeserializeAnyLayout)->Unit(benchmark::kMicrosecond);

// What BinaryFormatter is compared on: encode, then decode what was encoded.
void BM_RoundTrip(benchmark::State& state) {
    const game::UserData d = FullProfile();
    for (auto _ : state) {
        const auto bytes = game::nrbf::UserDataWriter::Write(d);
        game::UserData back = game::nrbf::UserDataReader::Read(bytes);
        benchmark::DoNotOptimize(back.items.size());
    }
}
BENCHMARK(BM_RoundTrip)->Unit(benchmark::kMicrosecond);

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

// Remembers the round trip's time per iteration while printing as usual.
class RoundTripReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.benchmark_name() == "BM_RoundTrip" && run.iterations > 0)
                roundTripUs = run.GetAdjustedRealTime();  // in the benchmark's unit
        ConsoleReporter::ReportRuns(runs);
    }
    double roundTripUs = 0.0;
};

// BinaryFormatter's mean round trip of the same profile in microseconds, 0 when it cannot
// be measured here.
double DotNetRoundTripUs() {
    using game::testing::RunShellCommand;
    if (!game::testing::HasTool("mcs") || !game::testing::HasTool("mono")) {
        std::printf("BinaryFormatter: mcs or mono is not installed, no comparison\n");
        return 0.0;
    }
    char pattern[] = "/tmp/pb-bench-dotnet-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    const std::string source = PB_SOURCE_DIR;
    int status = 0;
    const std::string exe = (dir / "Assembly-CSharp.exe").string();
    const std::string log = RunShellCommand("mcs -nologo -main:ProfileCodecTiming -out:" + exe +
                                                " '" + source + "/bench/ProfileCodecTiming.cs' '" +
                                                source + "/tests/profile/ProfileChecker.cs' 2>&1",
                                            &status);
    double us = 0.0;
    if (status != 0) {
        std::printf("BinaryFormatter: the timing program does not compile:\n%s\n", log.c_str());
    } else {
        const auto bytes = game::nrbf::UserDataWriter::Write(FullProfile());
        const std::string profile = (dir / "profile.bin").string();
        std::ofstream(profile, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        const std::string line =
            RunShellCommand("mono " + exe + " " + profile + " 2 2>&1", &status);
        std::printf("BinaryFormatter (mono), same profile: %s", line.c_str());
        const auto at = line.find("round_trip_us=");
        if (status == 0 && at != std::string::npos) us = std::stod(line.substr(at + 14));
    }
    std::filesystem::remove_all(dir);
    return us;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RoundTripReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.roundTripUs <= 0.0) return 0;
    const double dotnetUs = DotNetRoundTripUs();
    if (dotnetUs > 0.0)
        std::printf("round trip: ours %.2f us, BinaryFormatter %.2f us: %.1fx faster (goal 50x)\n",
                    reporter.roundTripUs, dotnetUs, dotnetUs / reporter.roundTripUs);
    return 0;
}
