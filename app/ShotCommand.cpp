#include "app/ShotCommand.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/Storage.h"
#include "frontend/session/MatchShot.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRun.h"

namespace {

constexpr const char* kUsage =
    "usage: pondbrawl shot [--seed N] [--at SECONDS] --out F.png [--size WxH]\n"
    "                      [--rank R] [--play-count P] [--immortal] [--verbose]\n"
    "  Plays the seeded match headless, as pondbrawl sim does, up to SECONDS of game time\n"
    "  (default 12) and renders that frame offscreen to F.png (default size 540x960).\n"
    "  The match runs on a scratch profile, as pondbrawl sim does without --data-dir.\n"
    "  --rank R: the profile's rank (from 3 on a boss may come).\n"
    "  --play-count P: the profile's play count at the start (as for sim; it picks the map).\n"
    "  --immortal: the player's frog shrugs off lethal hits, so late moments of the match\n"
    "  (the boss, the last seconds) can be seen too.\n";

}  // namespace

int RunShotCommand(int argc, char** argv) {
    frontend::ShotOptions opt;
    bool immortal = false;
    bool verbose = false;
    int rank = -1;
    int playCount = -1;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        const bool hasValue = i + 1 < argc;
        char* end = nullptr;
        if (a == "--help") {
            std::printf("%s", kUsage);
            return 0;
        } else if (a == "--seed" && hasValue) {
            const long long n = std::strtoll(argv[++i], &end, 10);
            if (*end != '\0' || n < 0) {
                std::fprintf(stderr, "pondbrawl shot: --seed wants a number >= 0\n");
                return 2;
            }
            opt.seed = static_cast<std::uint64_t>(n);
        } else if (a == "--at" && hasValue) {
            opt.atSeconds = std::strtod(argv[++i], &end);
            if (*end != '\0' || !(opt.atSeconds >= 0.0) || opt.atSeconds > 600.0) {
                std::fprintf(stderr, "pondbrawl shot: --at wants seconds between 0 and 600\n");
                return 2;
            }
        } else if (a == "--play-count" && hasValue) {
            const long long n = std::strtoll(argv[++i], &end, 10);
            if (*end != '\0' || n < 0 || n > 1000000) {
                std::fprintf(stderr, "pondbrawl shot: --play-count wants a number >= 0\n");
                return 2;
            }
            playCount = static_cast<int>(n);
        } else if (a == "--rank" && hasValue) {
            const long long n = std::strtoll(argv[++i], &end, 10);
            if (*end != '\0' || n < 1 || n > 60) {
                std::fprintf(stderr, "pondbrawl shot: --rank wants a number from 1 to 60\n");
                return 2;
            }
            rank = static_cast<int>(n);
        } else if (a == "--verbose") {
            verbose = true;
        } else if (a == "--immortal") {
            immortal = true;
        } else if (a == "--out" && hasValue) {
            opt.pngPath = argv[++i];
        } else if (a == "--size" && hasValue) {
            if (std::sscanf(argv[++i], "%dx%d", &opt.width, &opt.height) != 2 || opt.width <= 0 ||
                opt.height <= 0 || opt.width > 8192 || opt.height > 8192) {
                std::fprintf(stderr, "pondbrawl shot: --size wants WxH, for example 1080x1920\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "pondbrawl shot: bad option '%s' (see --help)\n", argv[i]);
            return 2;
        }
    }
    if (opt.pngPath.empty()) {
        std::fprintf(stderr, "pondbrawl shot: --out F.png is needed (see --help)\n");
        return 2;
    }

    // The match books nothing into the player's profile: it runs on a scratch one.
    char pattern[] = "/tmp/pondbrawl-shot-XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::fprintf(stderr, "pondbrawl shot: cannot make a scratch data folder\n");
        return 1;
    }
    engine::Log::SetMinimumLevel(verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    engine::Storage::SetDataDirOverride(pattern);
    game::MatchRun::LoadScratchProfile(rank, playCount);
    game::GameManager::neverDie = immortal;
    const frontend::ShotResult r = frontend::RenderMatchShot(opt);
    game::GameManager::neverDie = false;
    engine::Storage::SetDataDirOverride("");
    std::error_code ec;
    std::filesystem::remove_all(pattern, ec);
    if (!r.ok) {
        std::fprintf(stderr, "pondbrawl shot: %s\n", r.error.c_str());
        return 1;
    }
    std::printf("%s: %dx%d, seed %llu at %.1f s of game time, %d frogs\n", opt.pngPath.c_str(),
                opt.width, opt.height, static_cast<unsigned long long>(opt.seed), r.matchSeconds,
                r.frogs);
    if (!r.endedEarly.empty())
        std::printf("  earlier than --at %.1f: %s (--immortal keeps the player alive)\n",
                    opt.atSeconds, r.endedEarly.c_str());
    return 0;
}
