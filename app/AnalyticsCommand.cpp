/*
 * Reads the stored analytics events and prints a summary of them on stdout, as text or as JSON.
 * The command line is parsed first, then the store's path is composed, its rows from the optional
 * start time on are read, and the summary is built from those rows. Failures after parsing print
 * one line to stderr and return 1, while a bad command line returns 2.
 */
#include "app/AnalyticsCommand.h"

#include "app/CommandLine.h"

#include <cctype>
#include <cstdio>
#include <optional>
#include <string>

#include "engine/platform/AnalyticsStore.h"
#include "engine/platform/Storage.h"
#include "game/services/AnalyticsSummary.h"

namespace {

constexpr const char* kUsage =
    "usage: pondbrawl analytics [--data-dir D] [--since T] [--json]\n"
    "  Summarises the analytics events stored in D's analytics.sqlite (default: the\n"
    "  profile's data folder): events by name, matches started, won and lost, the funnel\n"
    "  first match -> first win -> rank 3, and the advertisements asked for, shown and\n"
    "  failed by type and location. --since T keeps events at or after T, a UTC time\n"
    "  such as 2026-12-25 or 2026-12-25T15:30.\n";

// "2026-12-25", "2026-12-25T15:30", "2026-12-25 15:30:07"; the stored times compare as text.
bool NormaliseSince(std::string& t) {
    for (char& c : t)
        if (c == ' ') c = 'T';
    // What follows accepts a leading part of the pattern, as long as it holds at least the year,
    // so 2026-12 passes as well as a full time.
    if (t.size() < 4) return false;
    static const std::string pattern = "0000-00-00T00:00:00";
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i >= pattern.size())
            return t[i] == '.' || t[i] == 'Z' ||
                   std::isdigit(static_cast<unsigned char>(t[i])) != 0;
        const bool digit = std::isdigit(static_cast<unsigned char>(t[i])) != 0;
        // A 0 in the pattern wants a digit and every other character wants itself: 2026/12 fails
        // at index 4, where / meets -.
        if ((pattern[i] == '0') != digit || (!digit && t[i] != pattern[i])) return false;
    }
    return true;
}

}  // namespace

int RunAnalyticsCommand(int argc, char** argv) {
    std::string dataDir, since;
    bool json = false;
    CLI::App app(kUsage, "pondbrawl analytics");
    app.add_option("--data-dir", dataDir, "read the events of this data folder")
        ->check(cli::NonEmpty());
    app.add_option("--since", since, "keep events at or after this UTC time")
        ->check(CLI::Validator(
            [](std::string& t) -> std::string {
                // CLI11 lets a validator rewrite the option's text, so the check works on a copy
                // and the stored value is normalised once, after parsing.
                std::string copy = t;
                return NormaliseSince(copy) ? std::string()
                                            : "wants a UTC time such as 2026-12-25 or "
                                              "2026-12-25T15:30";
            },
            "TIME"));
    app.add_flag("--json", json, "print the summary as JSON");
    if (const std::optional<int> rc = cli::Parse(app, argc, argv)) return *rc;
    if (!since.empty()) NormaliseSince(since);
    // The override stands only while the path is composed, and path keeps the result after it is
    // cleared.
    if (!dataDir.empty()) engine::Storage::SetDataDirOverride(dataDir);
    const std::string path = engine::Storage::PathInDataDir(engine::AnalyticsStore::kFileName);
    if (!dataDir.empty()) engine::Storage::SetDataDirOverride("");
    if (!engine::Storage::Exists(path)) {
        std::fprintf(stderr, "pondbrawl analytics: no events yet (%s does not exist)\n",
                     path.c_str());
        return 1;
    }
    std::vector<engine::AnalyticsRow> rows;
    std::string error;
    if (!engine::AnalyticsStore::ReadRows(path, since, rows, &error)) {
        std::fprintf(stderr, "pondbrawl analytics: %s\n", error.c_str());
        return 1;
    }
    const game::AnalyticsSummary summary = game::AnalyticsSummary::Of(rows);
    if (json)
        std::printf("%s\n", summary.ToJson().dump(2).c_str());
    else
        std::printf("%s: %s", path.c_str(), summary.ToText().c_str());
    return 0;
}
