/*
 * Renders one moment of a seeded match to a PNG. After the command line is checked, it points
 * storage at a scratch folder, loads a profile there and lets RenderMatchShot play and draw. The
 * folder override and the neverDie switch are global state, so both are put back before the
 * outcome is looked at, whether or not the picture succeeded.
 */
#include "app/ShotCommand.h"

#include <cstdint>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <string>

#include "app/CommandLine.h"

#include "engine/core/Log.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/Storage.h"
#include "frontend/session/MatchShot.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRun.h"

namespace {

constexpr const char* kAbout =
    "Plays the seeded match headless, as pondbrawl sim does, up to SECONDS of game time and\n"
    "renders that frame offscreen to F.png. The match runs on a scratch profile, as\n"
    "pondbrawl sim does without --data-dir.";

}  // namespace

int RunShotCommand(int argc, char** argv) {
    frontend::ShotOptions opt;
    bool immortal = false;
    bool verbose = false;
    // -1 stands for "not given" here and in playCount. The ranges checked below start at 1 and 0,
    // so it cannot be typed in.
    int rank = -1;
    int playCount = -1;
    std::string size;
    CLI::App app(kAbout, "pondbrawl shot");
    app.add_option("--seed", opt.seed, "seed of the match")
        ->check(cli::IntegerIn(0, std::numeric_limits<std::int64_t>::max()));
    app.add_option("--at", opt.atSeconds, "seconds of game time of the frame (SECONDS)")
        ->check(cli::NumberIn(0.0, 600.0));
    // Checked before the match is played, so a wrong path costs nothing.
    app.add_option("--out", opt.pngPath, "the PNG to write (F.png)")
        ->required()
        ->check(cli::WritableFile());
    app.add_option("--size", size, "picture size, default 540x960")->check(cli::SizeIn(1, 8192));
    app.add_option("--rank", rank, "the profile's rank (from 3 on a boss may come)")
        ->check(cli::IntegerIn(1, 60));
    app.add_option("--play-count", playCount,
                   "the profile's play count at the start (as for sim; it picks the map)")
        ->check(cli::IntegerIn(0, 1000000));
    app.add_flag("--immortal", immortal,
                 "the player's frog shrugs off lethal hits, so late moments (the boss, the last "
                 "seconds) can be seen too");
    app.add_flag("--verbose", verbose, "show the game's log");
    if (const std::optional<int> rc = cli::Parse(app, argc, argv)) return *rc;
    // Without --size nothing is parsed and the default picture size in opt stays.
    if (const std::optional<cli::Size> s = cli::ParseSize(size)) {
        opt.width = s->width;
        opt.height = s->height;
    }

    // The match books nothing into the player's profile: it runs on a scratch one.
    std::string error;
    std::unique_ptr<engine::ScratchFolder> scratch = engine::ScratchFolder::Make("shot", &error);
    if (!scratch) {
        std::fprintf(stderr, "pondbrawl shot: %s\n", error.c_str());
        return 1;
    }
    engine::Log::SetMinimumLevel(verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);
    // The override comes before the profile is loaded, so that loading and all that the match
    // books happen in the scratch folder.
    engine::Storage::SetDataDirOverride(scratch->path());
    game::MatchRun::LoadScratchProfile(rank, playCount);
    // The switch is static and would carry over into later matches of this process, so it is
    // turned off again right after the render.
    game::GameManager::neverDie = immortal;
    const frontend::ShotResult r = frontend::RenderMatchShot(opt);
    game::GameManager::neverDie = false;
    // Storage is pointed away from the scratch folder before the folder itself goes.
    engine::Storage::SetDataDirOverride("");
    scratch.reset();
    if (!r.ok) {
        std::fprintf(stderr, "pondbrawl shot: %s\n", r.error.c_str());
        return 1;
    }
    std::printf("%s: %dx%d, seed %llu at %.1f s of game time, %d frogs\n", opt.pngPath.c_str(),
                opt.width, opt.height, static_cast<unsigned long long>(opt.seed), r.matchSeconds,
                r.frogs);
    // The match can be over before the moment asked for. The picture is then of an earlier time,
    // which is still a success: with --at 90 and an end at 62.5 s, the first line says 62.5 and
    // this one 90.0 with the reason.
    if (!r.endedEarly.empty())
        std::printf("  earlier than --at %.1f: %s (--immortal keeps the player alive)\n",
                    opt.atSeconds, r.endedEarly.c_str());
    return 0;
}
