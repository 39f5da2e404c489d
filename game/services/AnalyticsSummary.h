#pragma once
// What `pondbrawl analytics` prints: the stored events counted by name, the matches
// started, won and lost, the player's funnel (first match -> first win -> rank 3) and the
// advertisements asked for, shown and failed by type and location.
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/platform/AnalyticsStore.h"

namespace game {

struct AnalyticsSummary {
    struct Step {
        bool reached = false;
        std::string at;  // time of the first event that reached it
    };
    struct AdCounts {
        int asked = 0;
        int shown = 0;
        int loadFailed = 0;
        int loaded = 0;
    };

    int events = 0;
    int sessions = 0;
    std::string first, last;            // times
    std::map<std::string, int> byName;  // analytics events
    std::map<std::string, int> attribution;
    int matchesStarted = 0, matchesWon = 0, matchesLost = 0;
    Step firstMatch, firstWin, rank3;
    std::map<std::string, AdCounts> adsByType;      // "Video", "Inter"
    std::map<std::string, int> rewardedByLocation;  // shown rewarded ads by "Position"

    static AnalyticsSummary Of(const std::vector<engine::AnalyticsRow>& rows);
    std::string ToText() const;
    nlohmann::ordered_json ToJson() const;
};

}  // namespace game
