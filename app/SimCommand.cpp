#include "app/SimCommand.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/platform/Storage.h"
#include "game/match/GameManager.h"
#include "game/ui/MatchSimulator.h"

namespace {

bool ParseNumber(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end != text && *end == '\0';
}

constexpr const char* kUsage =
    "usage: pondbrawl sim [--seed N] [--matches M] [--rank R] [--play-count P]\n"
    "                     [--autopilot-level L] [--json] [--data-dir D] [--never-die]\n"
    "  Plays M whole matches headless (seeds N, N+1, ...); the player's frog is driven by\n"
    "  a bot brain of level L. The profile lives in D (default: a scratch folder that is\n"
    "  removed afterwards), and each match's result is booked into it. --never-die lets\n"
    "  the player's frog ignore lethal hits, so every match runs its whole clock.\n";

}  // namespace

int RunSimCommand(int argc, char** argv) {
    game::SimOptions opt;
    int matches = 1;
    bool json = false;
    std::string dataDir;
    bool neverDie = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        long long n = 0;
        const bool hasNumber = i + 1 < argc && ParseNumber(argv[i + 1], n);
        if (a == "--help") {
            std::printf("%s", kUsage);
            return 0;
        } else if (a == "--json") {
            json = true;
        } else if (a == "--seed" && hasNumber && n >= 0) {
            opt.seed = static_cast<std::uint64_t>(n);
            ++i;
        } else if (a == "--matches" && hasNumber && n >= 1 && n <= 100000) {
            matches = static_cast<int>(n);
            ++i;
        } else if (a == "--rank" && hasNumber && n >= 1 && n <= 60) {
            opt.rank = static_cast<int>(n);
            ++i;
        } else if (a == "--play-count" && hasNumber && n >= 0 && n <= 1000000) {
            opt.playCount = static_cast<int>(n);
            ++i;
        } else if (a == "--autopilot-level" && hasNumber && n >= 0 && n <= 30) {
            opt.autopilotLevel = static_cast<int>(n);
            ++i;
        } else if (a == "--never-die") {
            neverDie = true;
        } else if (a == "--data-dir" && i + 1 < argc && argv[i + 1][0] != '\0') {
            dataDir = argv[++i];
        } else {
            std::fprintf(stderr, "pondbrawl sim: bad option '%s' (see --help)\n", argv[i]);
            return 2;
        }
    }

    std::filesystem::path scratch;
    if (dataDir.empty()) {
        char pattern[] = "/tmp/pondbrawl-sim-XXXXXX";
        if (::mkdtemp(pattern) == nullptr) {
            std::fprintf(stderr, "pondbrawl sim: cannot make a scratch data folder\n");
            return 1;
        }
        scratch = pattern;
        dataDir = scratch.string();
    } else {
        std::error_code ec;
        std::filesystem::create_directories(dataDir, ec);
    }
    engine::Storage::SetDataDirOverride(dataDir);
    game::MatchSimulator::PrepareProfile(opt);
    game::GameManager::neverDie = neverDie;

    int unfinished = 0;
    for (int m = 0; m < matches; ++m) {
        const game::SimMatchResult r =
            game::MatchSimulator::PlayMatch(opt.seed + static_cast<std::uint64_t>(m), opt);
        if (!r.finished) ++unfinished;
        std::printf("%s\n", json ? r.ToJson().c_str() : r.Summary().c_str());
        std::fflush(stdout);
    }

    engine::Storage::SetDataDirOverride("");
    if (!scratch.empty()) {
        std::error_code ec;
        std::filesystem::remove_all(scratch, ec);
    }
    if (unfinished > 0) {
        std::fprintf(stderr, "pondbrawl sim: %d match(es) did not end\n", unfinished);
        return 1;
    }
    return 0;
}
