#include "app/SimCommand.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/Storage.h"
#include "game/match/GameManager.h"
#include "game/match/MatchRun.h"
#include "game/profile/User.h"

namespace {

bool ParseNumber(const char* text, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text, &end, 10);
    return end != text && *end == '\0';
}

constexpr const char* kUsage =
    "usage: pondbrawl sim [--seed N] [--matches M] [--autopilot-level L] [--json]\n"
    "                     [--rank R] [--play-count P] | [--data-dir D]\n"
    "                     [--never-die] [--verbose]\n"
    "  Plays M whole matches headless (seeds N, N+1, ...); the player's frog is driven by\n"
    "  a bot brain of level L. Without --data-dir the matches run on a scratch profile\n"
    "  (tutorial done, rank R and play count P as asked) that is removed afterwards. With\n"
    "  --data-dir the player's profile in D is played on as it stands, and every match is\n"
    "  booked into it. --never-die keeps the player's frog alive, so every match runs its\n"
    "  whole clock. --json prints one line of JSON per match. --verbose shows the game's\n"
    "  log.\n";

struct SimArgs {
    std::uint64_t seed = 1;
    int matches = 1;
    int rank = -1;
    int playCount = -1;
    int autopilotLevel = 15;
    bool json = false;
    bool neverDie = false;
    bool verbose = false;
    std::string dataDir;
};

// 0: parsed; 1: --help shown; 2: bad options.
int Parse(int argc, char** argv, SimArgs& a) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view o = argv[i];
        long long n = 0;
        const bool hasNumber = i + 1 < argc && ParseNumber(argv[i + 1], n);
        if (o == "--help") {
            std::printf("%s", kUsage);
            return 1;
        } else if (o == "--json") {
            a.json = true;
        } else if (o == "--verbose") {
            a.verbose = true;
        } else if (o == "--seed" && hasNumber && n >= 0) {
            a.seed = static_cast<std::uint64_t>(n);
            ++i;
        } else if (o == "--matches" && hasNumber && n >= 1 && n <= 100000) {
            a.matches = static_cast<int>(n);
            ++i;
        } else if (o == "--rank" && hasNumber && n >= 1 && n <= 60) {
            a.rank = static_cast<int>(n);
            ++i;
        } else if (o == "--play-count" && hasNumber && n >= 0 && n <= 1000000) {
            a.playCount = static_cast<int>(n);
            ++i;
        } else if (o == "--autopilot-level" && hasNumber && n >= 0 && n <= 30) {
            a.autopilotLevel = static_cast<int>(n);
            ++i;
        } else if (o == "--never-die") {
            a.neverDie = true;
        } else if (o == "--data-dir" && i + 1 < argc && argv[i + 1][0] != '\0') {
            a.dataDir = argv[++i];
        } else {
            std::fprintf(stderr, "pondbrawl sim: bad option '%s' (see --help)\n", argv[i]);
            return 2;
        }
    }
    if (!a.dataDir.empty() && (a.rank >= 0 || a.playCount >= 0)) {
        std::fprintf(stderr,
                     "pondbrawl sim: --rank and --play-count set up the scratch profile; with "
                     "--data-dir the profile plays as it stands\n");
        return 2;
    }
    return 0;
}

// Where the run's profile lives: the given folder, or a scratch one that is removed at
// the end, also when the run is interrupted (one a crash left is swept by the next run).
class ProfileFolder {
  public:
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
    ~ProfileFolder() { engine::Storage::SetDataDirOverride(""); }

  private:
    std::unique_ptr<engine::ScratchFolder> scratch_;
};

// The results are booked into the profile: a run that could not keep them fails.
bool ProfileKept(const std::string& dataDir) {
    game::User& user = game::User::Instance();
    user.Flush();
    if (!user.HasUnsavedChanges()) return true;
    std::fprintf(stderr, "pondbrawl sim: the profile%s%s could not be written: %s\n",
                 dataDir.empty() ? "" : " in ", dataDir.c_str(), user.SaveProblem().c_str());
    return false;
}

}  // namespace

int RunSimCommand(int argc, char** argv) {
    SimArgs a;
    if (const int rc = Parse(argc, argv, a); rc != 0) return rc == 1 ? 0 : rc;
    // The game's own log is for --verbose; warnings and errors always show.
    engine::Log::SetMinimumLevel(a.verbose ? engine::LogLevel::Info : engine::LogLevel::Warning);

    ProfileFolder folder;
    if (!folder.Open(a.dataDir)) return 1;
    if (folder.scratch())
        game::MatchRun::LoadScratchProfile(a.rank, a.playCount);
    else
        game::MatchRun::LoadProfile();
    // A profile that cannot be read is left alone, and a run whose results cannot be kept
    // does not start.
    if (!ProfileKept(a.dataDir)) {
        game::User::ResetInstance();
        return 1;
    }
    if (!folder.scratch() && !game::User::Instance().TutCompleted()) {
        std::fprintf(stderr,
                     "pondbrawl sim: the profile in %s has not played the tutorial match, which "
                     "is played in the window (pondbrawl play)\n",
                     a.dataDir.c_str());
        return 2;
    }
    game::GameManager::neverDie = a.neverDie;

    game::MatchRunOptions options;
    options.autopilotLevel = a.autopilotLevel;
    game::MatchTally tally;
    for (int m = 0; m < a.matches; ++m) {
        options.seed = a.seed + static_cast<std::uint64_t>(m);
        const game::MatchResult r = game::MatchRun::Play(options);
        tally.Add(r);
        std::printf("%s\n", a.json ? r.ToJson().c_str() : r.Summary().c_str());
        std::fflush(stdout);
    }
    if (!a.json) std::printf("%s\n", tally.Line().c_str());
    game::GameManager::neverDie = false;
    const bool kept = ProfileKept(a.dataDir);
    game::User::ResetInstance();
    if (!kept) return 1;
    if (tally.Unfinished() > 0) {
        std::fprintf(stderr, "pondbrawl sim: %d match(es) did not end\n", tally.Unfinished());
        return 1;
    }
    return 0;
}
