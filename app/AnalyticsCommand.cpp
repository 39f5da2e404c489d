#include "app/AnalyticsCommand.h"

#include <cstdio>
#include <string>
#include <string_view>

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
    if (t.size() < 4) return false;
    static const std::string pattern = "0000-00-00T00:00:00";
    for (std::size_t i = 0; i < t.size(); ++i) {
        if (i >= pattern.size()) return t[i] == '.' || t[i] == 'Z' || std::isdigit(t[i]);
        const bool digit = std::isdigit(static_cast<unsigned char>(t[i])) != 0;
        if ((pattern[i] == '0') != digit || (!digit && t[i] != pattern[i])) return false;
    }
    return true;
}

}  // namespace

int RunAnalyticsCommand(int argc, char** argv) {
    std::string dataDir, since;
    bool json = false;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--help") {
            std::printf("%s", kUsage);
            return 0;
        } else if (a == "--json") {
            json = true;
        } else if (a == "--data-dir" && i + 1 < argc && argv[i + 1][0] != '\0') {
            dataDir = argv[++i];
        } else if (a == "--since" && i + 1 < argc) {
            since = argv[++i];
            if (!NormaliseSince(since)) {
                std::fprintf(stderr,
                             "pondbrawl analytics: --since wants a UTC time such as "
                             "2026-12-25 or 2026-12-25T15:30\n");
                return 2;
            }
        } else {
            std::fprintf(stderr, "pondbrawl analytics: bad option '%s'\n%s", argv[i], kUsage);
            return 2;
        }
    }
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
