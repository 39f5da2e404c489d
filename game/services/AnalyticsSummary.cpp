/*
 * Folds stored analytics rows into counters in a single pass, then renders the counters as plain
 * text or JSON. Of takes the rows in the order given and does not sort them, so the first, last
 * and funnel times depend on that order. Attribution rows are counted by name and go no further;
 * the other rows are also matched against FirebaseManager's event names, the same constants the
 * events are logged with. ToText and ToJson only read the finished object.
 */
#include "game/services/AnalyticsSummary.h"

#include <cstdio>
#include <set>

#include "game/services/FirebaseManager.h"

namespace game {
namespace {

using Name = FirebaseManager::EventName;
using Param = FirebaseManager::EventParameter;

// Gives a parameter as text whatever JSON type it has: a string comes back without quotes, the
// number 3 as "3". A missing key gives an empty string, and so do params that are not an object,
// such as the result of a failed parse.
std::string Text(const nlohmann::json& params, const char* key) {
    if (!params.is_object() || !params.contains(key)) return {};
    const auto& v = params[key];
    return v.is_string() ? v.get<std::string>() : v.dump();
}

// Reading through Text lets both "3" and 3 count as 3. Missing, empty or partly numeric values
// such as "3x" or "3.5" give -1, which lies below the level threshold used in Of.
int Number(const nlohmann::json& params, const char* key) {
    const std::string t = Text(params, key);
    char* end = nullptr;
    const long v = std::strtol(t.c_str(), &end, 10);
    return t.empty() || *end != '\0' ? -1 : static_cast<int>(v);
}

// Later calls for a step already reached change nothing, so the time kept is that of the first
// matching row.
void Reach(AnalyticsSummary::Step& step, const std::string& at) {
    if (step.reached) return;
    step.reached = true;
    step.at = at;
}

}  // namespace

AnalyticsSummary AnalyticsSummary::Of(const std::vector<engine::AnalyticsRow>& rows) {
    AnalyticsSummary s;
    std::set<std::string> sessions;
    for (const engine::AnalyticsRow& row : rows) {
        ++s.events;
        sessions.insert(row.session);
        if (s.first.empty()) s.first = row.time;
        s.last = row.time;
        // Attribution rows have already counted towards events and sessions; they stay out of
        // byName and out of the match and advertisement figures.
        if (row.kind == engine::AnalyticsStore::kAttribution) {
            ++s.attribution[row.name];
            continue;
        }
        ++s.byName[row.name];
        // The false argument turns parse exceptions off. A row with malformed params therefore
        // still counts by name, and its parameters read as empty.
        const nlohmann::json params = nlohmann::json::parse(row.params, nullptr, false);
        const std::string type = Text(params, Param::Ads_Type);
        if (row.name == Name::Play_Match) {
            ++s.matchesStarted;
            Reach(s.firstMatch, row.time);
        } else if (row.name == Name::Win_Match) {
            ++s.matchesWon;
            Reach(s.firstWin, row.time);
        } else if (row.name == Name::Lose_Match) {
            ++s.matchesLost;
        } else if (row.name == Name::Level_Up || row.name == Name::Play_Count) {
            // Both events carry the level, so whichever comes first proves the step: level 2
            // leaves it open, level 3 or 5 reaches it.
            if (Number(params, Param::Level) >= 3) Reach(s.rank3, row.time);
        } else if (row.name == Name::Click_Ads) {
            // Indexing creates a zeroed entry for a new type. A row without a type lands under the
            // empty key, which ToText prints as "?".
            ++s.adsByType[type].asked;
        } else if (row.name == Name::Show_Ads) {
            ++s.adsByType[type].shown;
        } else if (row.name == Name::Load_Ads_Fail) {
            ++s.adsByType[type].loadFailed;
        } else if (row.name == Name::Load_Ads_Success) {
            ++s.adsByType[type].loaded;
        } else if (row.name == Name::Show_Video) {
            // This row carries the location while the Show_Ads row logged with it carries the
            // type, so one rewarded showing adds to both tables without counting twice in shown.
            ++s.rewardedByLocation[Text(params, Param::Position)];
        }
    }
    s.sessions = static_cast<int>(sessions.size());
    return s;
}

std::string AnalyticsSummary::ToText() const {
    std::string out;
    char line[256];
    // Formats into the shared line buffer and appends it; snprintf limits each piece to 255
    // characters.
    auto add = [&](const char* fmt, auto... args) {
        std::snprintf(line, sizeof line, fmt, args...);
        out += line;
    };
    add("%d events in %d session(s)", events, sessions);
    if (events > 0) add(", %s .. %s", first.c_str(), last.c_str());
    out += "\n\nevents by name:\n";
    for (const auto& [name, n] : byName) add("  %-20s %6d\n", name.c_str(), n);
    if (!attribution.empty()) out += "attribution events:\n";
    for (const auto& [name, n] : attribution) add("  %-26s %6d\n", name.c_str(), n);
    add("\nmatches: %d started, %d won, %d lost\n", matchesStarted, matchesWon, matchesLost);
    out += "\nfunnel:\n";
    const struct {
        const char* name;
        const Step& step;
    } steps[] = {{"first match", firstMatch}, {"first win", firstWin}, {"rank 3", rank3}};
    for (const auto& st : steps)
        add("  %-12s %s\n", st.name, st.step.reached ? st.step.at.c_str() : "not yet");
    out += "\nadvertisements:   asked  shown  loaded  load failed\n";
    for (const auto& [type, c] : adsByType)
        add("  %-14s %6d %6d %7d %12d\n", type.empty() ? "?" : type.c_str(), c.asked, c.shown,
            c.loaded, c.loadFailed);
    if (!rewardedByLocation.empty()) out += "rewarded shown by location:\n";
    for (const auto& [loc, n] : rewardedByLocation) add("  %-14s %6d\n", loc.c_str(), n);
    return out;
}

// The ordered type keeps the keys as they are inserted here, while the entries copied from the
// maps come out sorted by name.
nlohmann::ordered_json AnalyticsSummary::ToJson() const {
    nlohmann::ordered_json j;
    j["events"] = events;
    j["sessions"] = sessions;
    j["first"] = first;
    j["last"] = last;
    j["byName"] = byName;
    j["attribution"] = attribution;
    j["matches"] = {{"started", matchesStarted}, {"won", matchesWon}, {"lost", matchesLost}};
    auto step = [](const Step& s) {
        return nlohmann::ordered_json{{"reached", s.reached}, {"at", s.at}};
    };
    j["funnel"] = {
        {"firstMatch", step(firstMatch)}, {"firstWin", step(firstWin)}, {"rank3", step(rank3)}};
    // Made an object explicitly so that a run without advertisements gives {} and not null.
    nlohmann::ordered_json ads = nlohmann::ordered_json::object();
    for (const auto& [type, c] : adsByType)
        ads[type] = {{"asked", c.asked},
                     {"shown", c.shown},
                     {"loaded", c.loaded},
                     {"loadFailed", c.loadFailed}};
    j["ads"] = ads;
    j["rewardedByLocation"] = rewardedByLocation;
    return j;
}

}  // namespace game
