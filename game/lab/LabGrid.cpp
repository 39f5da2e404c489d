/*
 * Builds the rows of a lab run from JSON text, from a file or from a built-in grid. Load reads the
 * file and hands its text to Parse, which hands the parsed JSON to ReadGrid; Default goes to
 * ReadGrid directly. Both the row list and the product of lists end in ReadRow, so a row meets the
 * same checks either way. A bad value throws Problem from deep inside the reading, and Parse turns
 * it into an empty result with the reason. Rows without a match count keep -1 until FillMatches,
 * which has to run before TotalMatches means anything for them.
 */
#include "game/lab/LabGrid.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <limits>

#include <nlohmann/json.hpp>

namespace game {
namespace {

using nlohmann::json;

// Equal to the largest match count of a row, so rows on default seeds never share one: row 0
// covers at most 1,000,000 to 1,999,999 and row 1 starts at 2,000,000.
constexpr std::uint64_t kSeedStride = 1000000;
constexpr std::int64_t kMaxMatches = 1000000;
constexpr std::int64_t kMaxPlayCount = 1000000;

struct Problem {
    std::string text;
};

// A number written as 10.0 is refused too, since JSON stores it as a float. Both bounds are
// allowed values.
std::int64_t Whole(const json& v, const std::string& what, std::int64_t lo, std::int64_t hi) {
    if (!v.is_number_integer()) throw Problem{what + " must be a whole number"};
    const std::int64_t n = v.get<std::int64_t>();
    if (n < lo || n > hi)
        throw Problem{what + " is " + std::to_string(n) + ", outside [" + std::to_string(lo) +
                      ", " + std::to_string(hi) + "]"};
    return n;
}

void ReadAutopilot(const json& v, const std::string& what, LabRow& row) {
    if (!v.is_string()) throw Problem{what + " must be a text such as \"careful\""};
    const std::string text = v.get<std::string>();
    // Handled before AutopilotChoice::Parse, which knows no such level. The level 0 stored here is
    // a placeholder; topLevel is what tells this row from "bot:0".
    if (text == "bot:top") {
        row.autopilot = {AutopilotKind::BotBrain, 0};
        row.topLevel = true;
        return;
    }
    std::string why;
    const std::optional<AutopilotChoice> choice = AutopilotChoice::Parse(text, &why);
    if (!choice) throw Problem{what + ": " + why + " (or bot:top)"};
    row.autopilot = *choice;
    row.topLevel = false;
}

std::uint64_t Seed(const json& v, const std::string& what) {
    // Half the signed range leaves room to add row strides and match indexes without wrapping.
    return static_cast<std::uint64_t>(
        Whole(v, what, 0, std::numeric_limits<std::int64_t>::max() / 2));
}

std::string DefaultName(const LabRow& row) {
    return "rank " + std::to_string(row.rank) + ", " + row.AutopilotName() + ", play count " +
           std::to_string(row.playCount);
}

LabRow ReadRow(const json& r, std::size_t index) {
    const std::string at = "rows[" + std::to_string(index) + "]";
    if (!r.is_object()) throw Problem{at + " must be an object"};
    LabRow row;
    // Set before the fields are read, so a "seed" field replaces it.
    row.seed = (index + 1) * kSeedStride;
    for (const auto& [key, v] : r.items()) {
        const std::string what = at + "." + key;
        if (key == "rank")
            row.rank = static_cast<int>(Whole(v, what, 1, LabGrid::kMaxRank));
        else if (key == "playCount")
            row.playCount = static_cast<int>(Whole(v, what, 0, kMaxPlayCount));
        else if (key == "autopilot")
            ReadAutopilot(v, what, row);
        else if (key == "seed")
            row.seed = Seed(v, what);
        else if (key == "matches")
            row.matches = static_cast<int>(Whole(v, what, 1, kMaxMatches));
        else if (key == "name") {
            // An empty name is how ReadGrid recognises a row that was given none, so it cannot be
            // accepted as a name.
            if (!v.is_string() || v.get<std::string>().empty())
                throw Problem{what + " must be a text"};
            row.name = v.get<std::string>();
        } else
            throw Problem{what +
                          " is not a row field (rank, playCount, autopilot, seed, "
                          "matches, name)"};
    }
    return row;
}

// A missing key gives a list of one, the fallback, so the product below still has a value to loop
// over. A present but empty list is an error, as it would produce no rows.
std::vector<json> List(const json& g, const char* key, json fallback) {
    if (!g.contains(key)) return {std::move(fallback)};
    const json& v = g.at(key);
    if (!v.is_array() || v.empty()) throw Problem{std::string(key) + " must be a list of values"};
    return {v.begin(), v.end()};
}

LabGrid ReadGrid(const json& g) {
    if (!g.is_object()) throw Problem{"the grid must be a JSON object"};
    LabGrid grid;
    if (g.contains("rows")) {
        for (const auto& [key, v] : g.items())
            if (key != "rows") throw Problem{key + " cannot stand beside rows"};
        const json& rows = g.at("rows");
        if (!rows.is_array() || rows.empty()) throw Problem{"rows must be a list of rows"};
        for (std::size_t i = 0; i < rows.size(); ++i) grid.rows.push_back(ReadRow(rows[i], i));
    } else {
        // Unknown keys are refused, so a misspelt field cannot silently fall back to its default.
        for (const auto& [key, v] : g.items())
            if (key != "ranks" && key != "playCounts" && key != "autopilots" && key != "seed" &&
                key != "matches")
                throw Problem{key +
                              " is not a grid field (rows, or ranks, playCounts, "
                              "autopilots, seed, matches)"};
        if (!g.contains("ranks")) throw Problem{"the grid needs rows or ranks"};
        const std::uint64_t seed = g.contains("seed") ? Seed(g.at("seed"), "seed") : 0;
        // Ranks change slowest and autopilots fastest: ranks 1, 2 with "careful", "bot:top" give 1
        // careful, 1 top, 2 careful, 2 top. This order fixes the row indexes, and with them the
        // seeds.
        for (const json& rank : List(g, "ranks", 1))
            for (const json& playCount : List(g, "playCounts", 10))
                for (const json& autopilot : List(g, "autopilots", "careful")) {
                    // Written as a row object so that ReadRow checks the values; its messages then
                    // name the row by its place in the product, such as "rows[3].rank".
                    json r = {{"rank", rank}, {"playCount", playCount}, {"autopilot", autopilot}};
                    if (g.contains("matches")) r["matches"] = g.at("matches");
                    LabRow row = ReadRow(r, grid.rows.size());
                    // The row is not yet pushed, so the first gets the grid's seed itself: seed 1
                    // gives 1, 1000001, 2000001.
                    if (g.contains("seed")) row.seed = seed + grid.rows.size() * kSeedStride;
                    grid.rows.push_back(row);
                }
    }
    for (LabRow& row : grid.rows)
        if (row.name.empty()) row.name = DefaultName(row);
    return grid;
}

}  // namespace

std::string LabRow::AutopilotName() const {
    return topLevel ? "bot:top" : autopilot.Name();
}

LabGrid LabGrid::Default() {
    // Read outside a try block, so a literal that breaks a rule of ReadRow would let Problem
    // escape to the caller.
    const json g = {{"rows",
                     {{{"rank", 1}, {"autopilot", "careful"}},
                      {{"rank", 2}, {"autopilot", "careful"}},
                      {{"rank", 5}, {"autopilot", "careful"}},
                      {{"rank", 10}, {"autopilot", "careful"}},
                      {{"rank", 1}, {"autopilot", "bot:top"}},
                      {{"rank", 5}, {"autopilot", "bot:top"}},
                      {{"rank", 10}, {"autopilot", "bot:top"}}}}};
    return ReadGrid(g);
}

std::optional<LabGrid> LabGrid::Parse(const std::string& text, std::string* why) {
    // With exceptions turned off, bad JSON comes back as a discarded value.
    const json g = json::parse(text, nullptr, false);
    if (g.is_discarded()) {
        if (why != nullptr) *why = "the grid is not valid JSON";
        return std::nullopt;
    }
    try {
        return ReadGrid(g);
    } catch (const Problem& p) {
        if (why != nullptr) *why = p.text;
        return std::nullopt;
    }
}

std::optional<LabGrid> LabGrid::Load(const std::string& path, std::string* why) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (why != nullptr) *why = "cannot read " + path;
        return std::nullopt;
    }
    const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::optional<LabGrid> grid = Parse(text, why);
    // Puts the path before the reason Parse gave.
    if (!grid && why != nullptr) *why = path + ": " + *why;
    return grid;
}

void LabGrid::FillMatches(int matches) {
    for (LabRow& row : rows)
        if (row.matches < 0) row.matches = matches;
}

int LabGrid::TotalMatches() const {
    int total = 0;
    for (const LabRow& row : rows) total += std::max(row.matches, 0);
    return total;
}

}  // namespace game
