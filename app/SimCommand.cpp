/*
 * Plays a row of matches headless and prints a result for each. Parse fills SimArgs, ProfileFolder
 * points storage at the given or a scratch folder, and the profile is loaded and test-saved before
 * the first match. Every match then runs with the same options but its own seed, and a tally
 * collects the results. At the end the services are reset, the profile is saved and the User
 * singleton dropped, all while the folder is still in place.
 */
#include "app/SimCommand.h"

#include "app/CommandLine.h"
#include "app/ServiceOptionsCli.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/Storage.h"
#include "game/lab/AutopilotChoice.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRun.h"
#include "game/profile/User.h"
#include "game/services/Services.h"

namespace {

constexpr const char* kAbout =
    "Plays M whole matches headless (seeds N, N+1, ...); the player's frog is driven by the\n"
    "autopilot A: a bot brain of level L (bot:L) or the careful autopilot (careful). Without\n"
    "--data-dir the matches run on a scratch profile (tutorial done, rank R and play count\n"
    "P as asked) that is removed afterwards; with --play-count 0 it is a first launch,\n"
    "whose first match is the tutorial. With --data-dir the player's profile in D is played\n"
    "on as it stands (its tutorial first when it has not played it), and every match is\n"
    "booked into it. In the tutorial the autopilot answers each step. Analytics events go\n"
    "to the data folder's analytics.sqlite (pondbrawl analytics).";

// A rank or playCount of -1 means that the option was not given. That keeps it apart from a play
// count of 0, which asks for a first launch.
struct SimArgs {
    std::uint64_t seed = 1;
    int matches = 1;
    int rank = -1;
    int playCount = -1;
    game::AutopilotChoice autopilot;
    bool json = false;
    bool neverDie = false;
    bool verbose = false;
    std::string dataDir;
    game::ServiceOptions services;
};

// Nothing: go on; else the exit status (0 after --help, 2 for a bad command line).
std::optional<int> Parse(int argc, char** argv, SimArgs& a) {
    CLI::App app(kAbout, "pondbrawl sim");
    // The upper limit leaves room for the seeds that follow: the largest seed plus 99999, for the
    // last of 100000 matches, still fits a signed 64-bit number.
    app.add_option("--seed", a.seed, "seed of the first match (N)")
        ->check(cli::IntegerIn(0, std::numeric_limits<std::int64_t>::max() - 100000));
    app.add_option("--matches", a.matches, "how many matches (M)")
        ->check(cli::IntegerIn(1, 100000));
    std::string autopilot;
    int autopilotLevel = -1;
    // The text is parsed here only to report what is wrong with it; the value itself is taken
    // after the parse.
    auto* kind = app.add_option("--autopilot", autopilot,
                                "who drives the player's frog (A): bot:L or careful (default "
                                "bot:15)")
                     ->check(CLI::Validator(
                         [](std::string& text) {
                             std::string why;
                             return game::AutopilotChoice::Parse(text, &why) ? std::string() : why;
                         },
                         "bot:L|careful"));
    // Excludes --autopilot, so the two can't contradict each other.
    app.add_option("--autopilot-level", autopilotLevel, "the same as --autopilot bot:L")
        ->check(cli::IntegerIn(0, game::AutopilotChoice::kMaxLevel))
        ->excludes(kind);
    app.add_option("--rank", a.rank, "rank of the scratch profile (R)")
        ->check(cli::IntegerIn(1, 60));
    app.add_option("--play-count", a.playCount, "play count of the scratch profile (P)")
        ->check(cli::IntegerIn(0, 1000000));
    app.add_option("--data-dir", a.dataDir, "play on the profile in this folder (D)")
        ->check(cli::NonEmpty());
    app.add_flag("--json", a.json, "one line of JSON per match");
    app.add_flag("--never-die", a.neverDie,
                 "keep the player's frog alive, so every match runs its whole clock");
    app.add_flag("--verbose", a.verbose, "show the game's log");
    cli::AddServiceOptions(app, a.services);
    if (const std::optional<int> rc = cli::Parse(app, argc, argv)) return rc;
    // The validator has already accepted this text, so the result holds a value. With neither
    // option given, the choice's own default stays.
    if (!autopilot.empty()) a.autopilot = *game::AutopilotChoice::Parse(autopilot);
    if (autopilotLevel >= 0) a.autopilot = {game::AutopilotKind::BotBrain, autopilotLevel};
    // This rule spans several options, so it is checked after the parse. Each accepted rank or
    // play count is at least 0, so even --play-count 0 is caught.
    if (!a.dataDir.empty() && (a.rank >= 0 || a.playCount >= 0)) {
        std::fprintf(stderr,
                     "pondbrawl sim: --rank and --play-count set up the scratch profile; with "
                     "--data-dir the profile plays as it stands\n");
        return 2;
    }
    return std::nullopt;
}

// Where the run's profile lives: the given folder, or a scratch one that is removed at
// the end, also when the run is interrupted (one a crash left is swept by the next run).
class ProfileFolder {
  public:
    // An empty dir asks for a scratch folder. On failure the reason is printed here and storage
    // has not been redirected.
    bool Open(const std::string& dir) {
        std::string error;
        if (dir.empty()) {
            scratch_ = engine::ScratchFolder::Make("sim", &error);
            if (!scratch_) {
                std::fprintf(stderr, "pondbrawl sim: %s\n", error.c_str());
                return false;
            }
            engine::Storage::SetDataDirOverride(scratch_->path());
            return true;
        }
        std::error_code ec;
        // A folder that already exists is no error, and with ec passed in a failure is reported
        // there instead of thrown.
        std::filesystem::create_directories(dir, ec);
        if (ec) {
            std::fprintf(stderr, "pondbrawl sim: cannot create the data folder %s: %s\n",
                         dir.c_str(), ec.message().c_str());
            return false;
        }
        engine::Storage::SetDataDirOverride(dir);
        return true;
    }
    bool scratch() const { return scratch_ != nullptr; }
    // The body runs before scratch_ is destroyed, so storage stops pointing at the folder before
    // it is removed. This covers the early returns as well.
    ~ProfileFolder() { engine::Storage::SetDataDirOverride(""); }

  private:
    std::unique_ptr<engine::ScratchFolder> scratch_;
};

// The results are booked into the profile: a run that could not keep them fails.
bool ProfileKept(const std::string& dataDir) {
    game::User& user = game::User::Instance();
    user.Flush();
    if (!user.HasUnsavedChanges()) return true;
    // The folder is named only when one was given: "the profile in D could not be written", or
    // else "the profile could not be written".
    std::fprintf(stderr, "pondbrawl sim: the profile%s%s could not be written: %s\n",
                 dataDir.empty() ? "" : " in ", dataDir.c_str(), user.SaveProblem().c_str());
    return false;
}

}  // namespace

int RunSimCommand(int argc, char** argv) {
    SimArgs a;
    if (const std::optional<int> rc = Parse(argc, argv, a)) return *rc;
    // The game's own log is for --verbose; warnings and errors always show.
    engine::Log::SetMinimumLevel(a.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);

    // A local of the whole function, so it outlives the User reset on each path below, and the
    // folder goes last.
    ProfileFolder folder;
    if (!folder.Open(a.dataDir)) return 1;
    if (folder.scratch()) {
        // Needs the override from Open; the loaded profile belongs to that folder.
        game::MatchRun::LoadScratchProfile(a.rank, a.playCount);
        // No match played yet: a first launch, so the tutorial comes first.
        if (a.playCount == 0) game::User::Instance().SetTutCompleted(false);
    } else
        game::MatchRun::LoadProfile();
    // A profile that cannot be read is left alone, and a run whose results cannot be kept
    // does not start.
    if (!ProfileKept(a.dataDir)) {
        // The singleton is dropped while storage still points at this run's folder.
        game::User::ResetInstance();
        return 1;
    }
    game::GameManager::neverDie = a.neverDie;
    game::Services::SetOptions(a.services);

    game::MatchRunOptions options;
    // The autopilot is set once, since only the seed changes between matches.
    a.autopilot.ApplyTo(options);
    game::MatchTally tally;
    for (int m = 0; m < a.matches; ++m) {
        // With --seed 7 --matches 3 the seeds are 7, 8 and 9, so a single match can be repeated
        // later by its own seed.
        options.seed = a.seed + static_cast<std::uint64_t>(m);
        const game::MatchResult r = game::MatchRun::Play(options);
        tally.Add(r);
        std::printf("%s\n", a.json ? r.ToJson().c_str() : r.Summary().c_str());
        // Pushes each line out as its match ends, so a reader on a pipe need not wait for the
        // buffer to fill.
        std::fflush(stdout);
    }
    // Left out with --json, so that stdout holds nothing but one line for each match.
    if (!a.json) std::printf("%s\n", tally.Line().c_str());
    game::GameManager::neverDie = false;
    game::Services::ResetRun();  // the run's events are on disk before the folder goes
    // Must come before ResetInstance, which gives up the User that holds the unsaved changes and
    // the reason. The outcome is kept and acted on afterwards.
    const bool kept = ProfileKept(a.dataDir);
    game::User::ResetInstance();
    if (!kept) return 1;
    // A match that did not end makes the whole run fail, though its result has been printed and
    // counted like the others.
    if (tally.Unfinished() > 0) {
        std::fprintf(stderr, "pondbrawl sim: %d match(es) did not end\n", tally.Unfinished());
        return 1;
    }
    return 0;
}
