/*
 * Plays a grid of seeded matches in worker processes and turns their results into tables, charts
 * and a report. RunLabCommand flattens the grid into one list of tasks, and LabWorkers hands task
 * numbers to PlayTask, which answers with a match's result as JSON text. The done callback parses
 * each answer into the cell of its row and index, so the order in which matches finish does not
 * matter. Statistics and the report are built after the run from those cells. Bad arguments or an
 * unusable grid return 2; later failures return 1.
 */
#include "app/LabCommand.h"

#include "app/CommandLine.h"

#include <fcntl.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/platform/ScratchFolder.h"
#include "engine/platform/Storage.h"
#include "game/bots/RankToBotLevelManager.h"
#include "game/lab/LabGrid.h"
#include "game/lab/LabReport.h"
#include "game/lab/LabStats.h"
#include "game/lab/LabWorkers.h"
#include "game/match/MatchRun.h"
#include "game/profile/User.h"
#include "game/services/Services.h"

namespace {

constexpr const char* kAbout =
    "Plays N seeded headless matches for every row of a grid (the default grid, or the\n"
    "JSON file G) in J worker processes and writes to the folder D: matches.csv and\n"
    "participants.csv (one line a match, one a frog of a match), summary.json, report.md\n"
    "with the goal table, and PNG charts drawn by gnuplot in D/charts. Match i of a row\n"
    "plays on the row's seed + i, on a scratch profile of the row's rank and play count\n"
    "that the match does not change, so the results do not depend on J. The workers' logs\n"
    "are in D/logs.";

// jobs stays 0 when --jobs is absent, which RunLabCommand reads as the core count; a typed 0 is
// refused by the 1 to 256 check.
struct LabArgs {
    std::string out;
    std::string grid;
    int matches = 100;
    int jobs = 0;
};

std::optional<int> Parse(int argc, char** argv, LabArgs& a) {
    CLI::App app(kAbout, "pondbrawl lab");
    app.add_option("--out", a.out, "the folder for the results (D)")
        ->required()
        ->check(cli::NonEmpty());
    app.add_option("--matches", a.matches, "matches per row without their own count (N)")
        ->check(cli::IntegerIn(1, 1000000));
    app.add_option("--jobs", a.jobs, "worker processes (J; default: the core count)")
        ->check(cli::IntegerIn(1, 256));
    app.add_option("--grid", a.grid, "a JSON grid of rows (G)")->check(cli::NonEmpty());
    return cli::Parse(app, argc, argv);
}

// One match: a row of the grid and the match's place within it. Workers are given only its
// position in the tasks list.
struct Task {
    int row = 0;
    int index = 0;
};

// What a worker process holds: its scratch profile folder.
struct WorkerState {
    std::unique_ptr<engine::ScratchFolder> scratch;
};

void StartWorker(WorkerState& state, const std::string& logs, int worker) {
    // The game's warnings go to the worker's log, not over the progress bar.
    const std::string log = logs + "/worker-" + std::to_string(worker) + ".log";
    const int fd = ::open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    // dup2 puts the log in place of stderr, and that copy stays open when fd is closed. If the log
    // cannot be opened, stderr is left as it was.
    if (fd >= 0) {
        ::dup2(fd, STDERR_FILENO);
        ::close(fd);
    }
    engine::Log::SetMinimumLevel(engine::LogLevel::Warning);
    std::string error;
    state.scratch = engine::ScratchFolder::Make("lab", &error);
    if (!state.scratch)
        std::fprintf(stderr, "pondbrawl lab: %s\n", error.c_str());
    else
        engine::Storage::SetDataDirOverride(state.scratch->path());
    game::Services::SetOptions({});
}

// Loads the profile afresh for each match and drops the User instance afterwards, so a match does
// not inherit it from the one before in the same worker.
std::string PlayTask(const game::LabRow& row, int index) {
    game::MatchRun::LoadScratchProfile(row.rank, row.playCount);
    game::MatchRunOptions options;
    options.seed = row.SeedOf(index);
    options.bookResult = false;  // every match of the row starts from the same profile
    game::AutopilotChoice autopilot = row.autopilot;
    if (row.topLevel) autopilot.level = game::RankToBotLevelManager::Instance().GetBotLevel();
    autopilot.ApplyTo(options);
    const game::MatchResult result = game::MatchRun::Play(options);
    game::User::ResetInstance();
    return result.ToJson();
}

class ProgressBar {
  public:
    explicit ProgressBar(int total) : total_(total), shown_(::isatty(STDOUT_FILENO) == 1) {}
    void Update(int done, double seconds) {
        if (!shown_) return;
        constexpr int kWidth = 32;
        // Whole cells, rounded down: 25 of 100 matches give 25 * 32 / 100 = 8 hashes, then 24
        // dots.
        const int filled = total_ > 0 ? done * kWidth / total_ : kWidth;
        std::string bar(static_cast<std::size_t>(filled), '#');
        bar.resize(kWidth, '.');
        const double rate = seconds > 0.0 ? done / seconds : 0.0;
        // Assumes the average pace so far holds: 50 of 200 matches in 10 s is 5.0/s, so the
        // remaining 150 show as 0m30s.
        const double left = rate > 0.0 ? (total_ - done) / rate : 0.0;
        std::printf("\r[%s] %d/%d matches  %.1f/s  %dm%02ds left ", bar.c_str(), done, total_, rate,
                    static_cast<int>(left) / 60, static_cast<int>(left) % 60);
        std::fflush(stdout);
    }
    void Finish() {
        if (shown_) std::printf("\n");
    }

  private:
    int total_;
    bool shown_;
};

std::string CommandLine(int argc, char** argv) {
    std::string line = "pondbrawl";
    for (int i = 0; i < argc; ++i) line += std::string(" ") + argv[i];
    return line;
}

}  // namespace

int RunLabCommand(int argc, char** argv) {
    LabArgs a;
    if (const std::optional<int> rc = Parse(argc, argv, a)) return *rc;
    std::string why;
    std::optional<game::LabGrid> grid = a.grid.empty() ? std::optional(game::LabGrid::Default())
                                                       : game::LabGrid::Load(a.grid, &why);
    if (!grid) {
        std::fprintf(stderr, "pondbrawl lab: %s\n", why.c_str());
        return 2;
    }
    grid->FillMatches(a.matches);
    // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1.
    const int jobs =
        a.jobs > 0 ? a.jobs : std::max(1, static_cast<int>(std::thread::hardware_concurrency()));

    const std::string logs = a.out + "/logs";
    std::error_code ec;
    // Creates the output folder on the way, and an existing folder is not an error.
    std::filesystem::create_directories(logs, ec);
    if (ec) {
        std::fprintf(stderr, "pondbrawl lab: cannot create %s: %s\n", logs.c_str(),
                     ec.message().c_str());
        return 1;
    }

    std::vector<Task> tasks;
    // Sized in full beforehand, so done can write any cell directly. Two rows of 3 and 2 matches
    // give tasks 0 to 4, and task 3 is row 1, index 0.
    std::vector<std::vector<nlohmann::json>> results(grid->rows.size());
    for (std::size_t r = 0; r < grid->rows.size(); ++r) {
        results[r].resize(static_cast<std::size_t>(grid->rows[r].matches));
        for (int i = 0; i < grid->rows[r].matches; ++i) tasks.push_back({static_cast<int>(r), i});
    }

    WorkerState state;
    game::LabWorkers workers;
    workers.startWorker = [&](int worker) { StartWorker(state, logs, worker); };
    // The override is cleared before the scratch folder it names is released.
    workers.endWorker = [&] {
        game::Services::ResetRun();
        engine::Storage::SetDataDirOverride("");
        state.scratch.reset();
    };
    workers.work = [&](int task) {
        const Task& t = tasks[static_cast<std::size_t>(task)];
        return PlayTask(grid->rows[static_cast<std::size_t>(t.row)], t.index);
    };
    int finished = 0, failed = 0;
    ProgressBar bar(static_cast<int>(tasks.size()));
    const auto start = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    workers.done = [&](int task, const std::string& answer, bool broken) {
        const Task& t = tasks[static_cast<std::size_t>(task)];
        // With exceptions off, text that does not parse gives a discarded value. That and a broken
        // task are tested before value(), which needs an object; an object with no end field
        // counts as unfinished.
        nlohmann::json match =
            broken ? nlohmann::json() : nlohmann::json::parse(answer, nullptr, false);
        if (broken || match.is_discarded() || match.value("end", "unfinished") == "unfinished") {
            ++failed;
            // A failed match leaves null in its cell, so the others keep their positions.
            match = nullptr;
        }
        results[static_cast<std::size_t>(t.row)][static_cast<std::size_t>(t.index)] = match;
        bar.Update(++finished, elapsed());
    };
    if (!workers.Run(static_cast<int>(tasks.size()), jobs, &why)) {
        std::fprintf(stderr, "pondbrawl lab: %s\n", why.c_str());
        return 1;
    }
    bar.Finish();
    const double seconds = elapsed();

    const game::LabStats stats(*grid, results);
    const game::LabReport report(stats, results, CommandLine(argc, argv));
    if (!report.WriteTables(a.out, &why)) {
        std::fprintf(stderr, "pondbrawl lab: %s\n", why.c_str());
        return 1;
    }
    // Charts are optional: a failure is reported and passed on to WriteMarkdown, and the run
    // continues.
    const bool charts = report.DrawCharts(a.out, &why);
    if (!charts) std::fprintf(stderr, "pondbrawl lab: no charts: %s\n", why.c_str());
    if (!report.WriteMarkdown(a.out, charts, &why)) {
        std::fprintf(stderr, "pondbrawl lab: %s\n", why.c_str());
        return 1;
    }
    const int played = static_cast<int>(tasks.size());
    // Workers beyond the number of matches are not counted: 8 jobs for 3 matches divide by 3.
    std::printf(
        "%s\n%d matches in %.1f s on %d worker%s: %.2f matches/s, %.2f per worker; "
        "report in %s/report.md\n",
        report.GoalTable().c_str(), played, seconds, std::min(jobs, played),
        std::min(jobs, played) == 1 ? "" : "s", seconds > 0 ? played / seconds : 0.0,
        seconds > 0 ? played / seconds / std::min(jobs, played) : 0.0, a.out.c_str());
    // Checked last, so the report is written even when some matches failed.
    if (failed > 0) {
        std::fprintf(stderr, "pondbrawl lab: %d match(es) failed or did not end (see %s)\n", failed,
                     logs.c_str());
        return 1;
    }
    return 0;
}
