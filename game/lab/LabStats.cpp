/*
 * Boils the JSON results of the matches down to pools of numbers, and the pools to goals and a
 * summary. LabStats feeds each grid row's matches to LabPool::Add, then merges rows that fit a
 * goal and compares the pooled value with the goal's range. Pools keep raw samples and counts
 * rather than finished averages, so a median or share of several rows is computed from all their
 * matches. A measure without data is an empty optional, which shows as null in the summary and as
 * not measured among the goals. BuildGoals reads the row pools, so they have to be complete before
 * it runs.
 */
#include "game/lab/LabStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace game {
namespace {

using nlohmann::json;

double Number(const json& j, const char* key, double fallback = 0.0) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

bool Flag(const json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>();
}

// Mean ranks from 1, ties sharing their mean.
std::vector<double> Ranks(const std::vector<double>& values) {
    // Sorts positions and not the values, so a rank can be written back to the place its value
    // came from.
    std::vector<std::size_t> order(values.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return values[a] < values[b]; });
    std::vector<double> ranks(values.size());
    for (std::size_t i = 0; i < order.size();) {
        std::size_t j = i;
        while (j + 1 < order.size() && values[order[j + 1]] == values[order[i]]) ++j;
        // i and j count from 0 and ranks from 1. For 5, 5, 9 the two fives span 0 to 1 and both
        // get 1.5; the nine gets 3.
        const double mean = (static_cast<double>(i + j) / 2.0) + 1.0;
        for (std::size_t k = i; k <= j; ++k) ranks[order[k]] = mean;
        i = j + 1;
    }
    return ranks;
}

std::string Percent(double share) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f%%", share * 100.0);
    return text;
}

std::string Fixed(double value, int digits) {
    char text[32];
    std::snprintf(text, sizeof text, "%.*f", digits, value);
    return text;
}

// Rounds to four decimals, so 0.33333 is written as 0.3333; an absent value becomes null.
json OrNull(const std::optional<double>& v) {
    return v ? json(std::round(*v * 10000.0) / 10000.0) : json(nullptr);
}

}  // namespace

// Takes a copy because it sorts. An even count gives the mean of the middle two: 1, 2, 4, 9 gives
// 3.
std::optional<double> Median(std::vector<double> values) {
    if (values.empty()) return std::nullopt;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

// The Kaplan-Meier median, for times of which some were cut off before the end was seen. Each end
// multiplies the share still alive by the part of those at risk that survived it. With ends at 10,
// 30 and 40 and a cut-off at 20, the share is 0.75 after 10; two are left at 30, so it falls to
// 0.375 and the median is 30.
std::optional<double> SurvivalMedian(const std::vector<double>& times,
                                     const std::vector<bool>& ended) {
    std::vector<std::pair<double, bool>> order;
    for (std::size_t i = 0; i < times.size() && i < ended.size(); ++i)
        order.emplace_back(times[i], ended[i]);
    // At one time, the ends come before the cut-offs (those were still alive then).
    std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) {
        return a.first != b.first ? a.first < b.first : a.second > b.second;
    });
    double alive = 1.0;
    std::size_t atRisk = order.size();
    for (const auto& [t, end] : order) {
        if (end) {
            alive *= 1.0 - 1.0 / static_cast<double>(atRisk);
            // The small margin catches a product that should be exactly one half but was rounded
            // just above it.
            if (alive <= 0.5 + 1e-12) return t;
        }
        // A cut-off leaves the group at risk without lowering the share alive.
        --atRisk;
    }
    // Most outlived what was seen: the longest time seen is a floor for the median.
    if (order.empty()) return std::nullopt;
    return order.back().first;
}

std::optional<double> Spearman(const std::vector<std::pair<double, double>>& pairs) {
    // Two points always lie on a line, so fewer than three pairs say nothing about a trend.
    if (pairs.size() < 3) return std::nullopt;
    std::vector<double> xs, ys;
    for (const auto& [x, y] : pairs) {
        xs.push_back(x);
        ys.push_back(y);
    }
    const std::vector<double> rx = Ranks(xs), ry = Ranks(ys);
    const double n = static_cast<double>(pairs.size());
    // Tied values share their mean rank, which keeps the sum of ranks and so this average the same
    // with ties.
    const double mean = (n + 1.0) / 2.0;
    double sxy = 0.0, sxx = 0.0, syy = 0.0;
    for (std::size_t i = 0; i < rx.size(); ++i) {
        sxy += (rx[i] - mean) * (ry[i] - mean);
        sxx += (rx[i] - mean) * (rx[i] - mean);
        syy += (ry[i] - mean) * (ry[i] - mean);
    }
    // If one side is the same everywhere, its ranks do not vary and the division below would be by
    // zero.
    if (sxx <= 0.0 || syy <= 0.0) return std::nullopt;
    return sxy / std::sqrt(sxx * syy);
}

// The Wilson score interval; 1.96 makes it 95%. Unlike a plain margin around p it keeps a width at
// the extremes: 0 hits of 10 gives about 0 to 0.278, and 5 of 10 about 0.237 to 0.763. No matches
// give 0 to 0.
std::pair<double, double> WilsonInterval(int hits, int n) {
    if (n <= 0) return {0.0, 0.0};
    const double z = 1.96;
    const double p = static_cast<double>(hits) / n;
    const double d = 1.0 + z * z / n;
    const double centre = (p + z * z / (2.0 * n)) / d;
    const double half = z * std::sqrt(p * (1.0 - p) / n + z * z / (4.0 * n * n)) / d;
    return {std::max(0.0, centre - half), std::min(1.0, centre + half)};
}

void LabPool::Add(const json& match, const LabRow& row) {
    // A match without a result, or one that names no end, counts as failed and touches nothing
    // else, so the rates below are over finished matches.
    if (!match.is_object() || match.value("end", "unfinished") == "unfinished") {
        ++failed;
        return;
    }
    ++matches;
    const double seconds = Number(match, "matchSeconds");
    const bool byClock = match.value("end", "") == "clock";
    if (Flag(match, "playerWon")) ++wins;
    wallMilliseconds.push_back(Number(match, "wallMs"));

    // A missing list becomes a null value, over which the loop runs zero times.
    const json& participants = match.contains("participants") ? match["participants"] : json();
    std::vector<int> boardPoints;
    for (const json& p : participants) {
        const bool isPlayer = Flag(p, "isPlayer"), isBoss = Flag(p, "isBoss");
        const int point = static_cast<int>(Number(p, "point"));
        if (isPlayer) {
            const bool dead = match.value("end", "") == "playerDied";
            died.push_back(dead);
            // A player who did not die is entered with the match's length and a false flag, which
            // says the time was cut off. survival and died must grow together, since AliveAt pairs
            // them by index.
            survival.push_back(dead ? Number(p, "lastDeathSeconds", seconds) : seconds);
        }
        if (!isBoss) boardPoints.push_back(point);
        // Bots are sampled only from matches that ran to the clock; in one that ended sooner they
        // had less time to score or die.
        if (byClock && !isPlayer && !isBoss) {
            levelPoints.emplace_back(static_cast<int>(Number(p, "botLevel")), point);
            botDeaths.push_back(static_cast<int>(Number(p, "deaths")));
        }
    }
    if (byClock) {
        ++clockMatches;
        // Sorting through reverse iterators puts the highest points first.
        std::sort(boardPoints.rbegin(), boardPoints.rend());
        if (boardPoints.size() >= 2)
            gaps.push_back(boardPoints[0] > 0
                               ? static_cast<double>(boardPoints[0] - boardPoints[1]) /
                                     boardPoints[0]
                               : 0.0);
    }

    const json& bosses = match.contains("bosses") ? match["bosses"] : json();
    // The share of matches with a boss is taken only over those at rank 3 or more that lasted at
    // least 45 s; the goal in BuildGoals uses the same limits.
    if (row.rank >= 3 && seconds >= 45.0) {
        ++bossWindowMatches;
        if (bosses.is_array() && !bosses.empty()) ++bossWindowCame;
    }
    for (const json& b : bosses) {
        ++bossVisits;
        const double spawn = Number(b, "spawnSeconds");
        const double death = b.contains("deathSeconds") && b["deathSeconds"].is_number()
                                 ? b["deathSeconds"].get<double>()
                                 : seconds;
        // A boss with no death time is taken to have stayed until the match ended: arriving at 40
        // in a match of 75 s gives 35. bossDied stays false for it, so SurvivalMedian treats the
        // 35 as a cut-off.
        bossLifetimes.push_back(std::max(0.0, death - spawn));
        bossDied.push_back(b.contains("deathSeconds") && b["deathSeconds"].is_number());
        bossKills.push_back(static_cast<int>(Number(b, "kills")));
        if (bossKills.back() > 0) ++bossVisitsThatKilled;
    }

    // A match counts in each bin whose start it ran past, so late bins are averaged only over
    // matches that got there.
    for (int bin = 0; bin < kBins; ++bin)
        if (seconds > bin * kBinSeconds) ++matchesInBin[static_cast<std::size_t>(bin)];
    if (match.contains("deaths"))
        for (const json& d : match["deaths"]) {
            // Clamped so that a death at the very end of the clock or later lands in the last bin
            // and not past the array.
            const int bin =
                std::clamp(static_cast<int>(Number(d, "seconds") / kBinSeconds), 0, kBins - 1);
            ++deathsInBin[static_cast<std::size_t>(bin)];
        }
}

// A field added to the pool needs a line here too, or the goals and the shared charts will miss
// it. Paired lists such as survival and died are appended in the same order, so their indexes
// still match.
void LabPool::Merge(const LabPool& o) {
    matches += o.matches;
    failed += o.failed;
    wins += o.wins;
    clockMatches += o.clockMatches;
    survival.insert(survival.end(), o.survival.begin(), o.survival.end());
    died.insert(died.end(), o.died.begin(), o.died.end());
    levelPoints.insert(levelPoints.end(), o.levelPoints.begin(), o.levelPoints.end());
    botDeaths.insert(botDeaths.end(), o.botDeaths.begin(), o.botDeaths.end());
    bossWindowMatches += o.bossWindowMatches;
    bossWindowCame += o.bossWindowCame;
    bossLifetimes.insert(bossLifetimes.end(), o.bossLifetimes.begin(), o.bossLifetimes.end());
    bossDied.insert(bossDied.end(), o.bossDied.begin(), o.bossDied.end());
    bossKills.insert(bossKills.end(), o.bossKills.begin(), o.bossKills.end());
    bossVisits += o.bossVisits;
    bossVisitsThatKilled += o.bossVisitsThatKilled;
    gaps.insert(gaps.end(), o.gaps.begin(), o.gaps.end());
    for (int b = 0; b < kBins; ++b) {
        deathsInBin[static_cast<std::size_t>(b)] += o.deathsInBin[static_cast<std::size_t>(b)];
        matchesInBin[static_cast<std::size_t>(b)] += o.matchesInBin[static_cast<std::size_t>(b)];
    }
    wallMilliseconds.insert(wallMilliseconds.end(), o.wallMilliseconds.begin(),
                            o.wallMilliseconds.end());
}

double LabPool::WinRate() const {
    return matches > 0 ? static_cast<double>(wins) / matches : 0.0;
}

// A player who never died counts as alive even if the match ended before `seconds`, and a death at
// exactly that second still counts as alive. With deaths at 12 and 30 and one survivor,
// AliveAt(20) is 2/3.
double LabPool::AliveAt(double seconds) const {
    if (survival.empty()) return 0.0;
    int alive = 0;
    for (std::size_t i = 0; i < survival.size(); ++i)
        if (!died[i] || survival[i] >= seconds) ++alive;
    return static_cast<double>(alive) / static_cast<double>(survival.size());
}

std::optional<double> LabPool::MedianBotDeaths() const {
    return Median(std::vector<double>(botDeaths.begin(), botDeaths.end()));
}

std::optional<double> LabPool::LevelPointSpearman() const {
    std::vector<std::pair<double, double>> pairs;
    for (const auto& [level, point] : levelPoints) pairs.emplace_back(level, point);
    return Spearman(pairs);
}

std::optional<double> LabPool::BossCameShare() const {
    if (bossWindowMatches == 0) return std::nullopt;
    return static_cast<double>(bossWindowCame) / bossWindowMatches;
}

std::optional<double> LabPool::MedianBossLifetime() const {
    // Visits cut off by the end of the match would pull a plain median down, so the flags go
    // along.
    return SurvivalMedian(bossLifetimes, bossDied);
}

std::optional<double> LabPool::BossKillShare() const {
    // A share of visits and not of matches, as one match can have several bosses.
    if (bossVisits == 0) return std::nullopt;
    return static_cast<double>(bossVisitsThatKilled) / bossVisits;
}

std::optional<double> LabPool::TopTwoCloseShare(double within) const {
    if (gaps.empty()) return std::nullopt;
    const auto close =
        std::count_if(gaps.begin(), gaps.end(), [&](double g) { return g <= within + 1e-12; });
    return static_cast<double>(close) / static_cast<double>(gaps.size());
}

// Deaths in a bin over the matches that reached it, scaled to a minute. If bins were 5 s long, 6
// deaths in 10 matches would give 0.6 x 12 = 7.2.
std::array<double, LabPool::kBins> LabPool::DeathsPerMinute() const {
    std::array<double, kBins> out{};
    for (std::size_t b = 0; b < out.size(); ++b)
        out[b] = matchesInBin[b] > 0
                     ? static_cast<double>(deathsInBin[b]) / matchesInBin[b] * (60.0 / kBinSeconds)
                     : 0.0;
    return out;
}

// The map keeps levels in ascending order, which the chart and the summary take over. A level is
// in it only after a bot was counted, so the division is never by zero.
std::vector<std::pair<int, double>> LabPool::PointsByLevel() const {
    std::map<int, std::pair<double, int>> sums;
    for (const auto& [level, point] : levelPoints) {
        sums[level].first += point;
        ++sums[level].second;
    }
    std::vector<std::pair<int, double>> out;
    for (const auto& [level, s] : sums) out.emplace_back(level, s.first / s.second);
    return out;
}

LabStats::LabStats(const LabGrid& grid, const std::vector<std::vector<json>>& results)
    : grid_(grid) {
    for (std::size_t r = 0; r < grid_.rows.size(); ++r) {
        LabPool pool;
        // A row without results still gets an empty pool, so rows_ keeps the same indexes as the
        // grid.
        if (r < results.size())
            for (const json& m : results[r]) pool.Add(m, grid_.rows[r]);
        rows_.push_back(std::move(pool));
    }
    BuildGoals();
}

// Merges samples, so a row with more matches weighs more. `take` is a plain function pointer, so
// the lambdas passed to it cannot capture anything.
LabPool LabStats::Pooled(bool (*take)(const LabRow&)) const {
    LabPool pool;
    for (std::size_t r = 0; r < rows_.size(); ++r)
        if (take(grid_.rows[r])) pool.Merge(rows_[r]);
    return pool;
}

void LabStats::BuildGoals() {
    // A goal starts as "-", not measured and not met, and changes only if there is both a value
    // and a match. Both ends of the range count as met, with a small margin for rounding.
    const auto add = [&](std::string measure, std::string goal, const LabPool& pool,
                         std::optional<double> value, double lo, double hi, bool percent,
                         int matches) {
        LabGoal g{std::move(measure), std::move(goal), "-", false, false, matches};
        if (value && pool.matches > 0) {
            g.measured = true;
            g.value = percent ? Percent(*value) : Fixed(*value, 2);
            g.met = *value >= lo - 1e-12 && *value <= hi + 1e-12;
        }
        goals_.push_back(std::move(g));
    };
    // Stands for no upper limit in the goals of the form ">=".
    const double kInf = 1e300;

    // Pools may overlap: a careful row at rank 1 counts here and again in the rank 1 goal below.
    const LabPool early = Pooled([](const LabRow& r) {
        return r.autopilot.kind == AutopilotKind::Careful && (r.rank == 1 || r.rank == 2);
    });
    add("careful autopilot, rank 1-2: wins", "45-65%", early,
        early.matches ? std::optional<double>(early.WinRate()) : std::nullopt, 0.45, 0.65, true,
        early.matches);
    const LabPool ten = Pooled(
        [](const LabRow& r) { return r.autopilot.kind == AutopilotKind::Careful && r.rank == 10; });
    add("careful autopilot, rank 10: wins", "15-35%", ten,
        ten.matches ? std::optional<double>(ten.WinRate()) : std::nullopt, 0.15, 0.35, true,
        ten.matches);
    const LabPool first = Pooled(
        [](const LabRow& r) { return r.autopilot.kind == AutopilotKind::Careful && r.rank == 1; });
    add("careful autopilot, rank 1: alive at 20 s", ">= 90%", first,
        first.matches ? std::optional<double>(first.AliveAt(20.0)) : std::nullopt, 0.90, kInf, true,
        first.matches);
    // Picks only rows written as "bot:top"; one with a fixed level such as "bot:30" does not
    // count, whatever its level.
    const LabPool top = Pooled([](const LabRow& r) { return r.topLevel; });
    add("bot-brain autopilot at the match's top bot level: wins", "5-20%", top,
        top.matches ? std::optional<double>(top.WinRate()) : std::nullopt, 0.05, 0.20, true,
        top.matches);
    const LabPool ranked = Pooled([](const LabRow& r) { return r.playCount >= 3; });
    // The count shown is that of clock matches, because the level and point pairs come from those
    // alone.
    add("bot level vs points (Spearman, ranked matches)", ">= 0.4", ranked,
        ranked.LevelPointSpearman(), 0.4, kInf, false, ranked.clockMatches);
    const LabPool all = Pooled([](const LabRow&) { return true; });
    add("deaths per bot per 75 s match (median)", "1-2.5", all, all.MedianBotDeaths(), 1.0, 2.5,
        false, all.clockMatches);
    const LabPool bossRanks = Pooled([](const LabRow& r) { return r.rank >= 3; });
    add("boss: comes in matches at rank >= 3 that last 45 s or more", ">= 80%", bossRanks,
        bossRanks.BossCameShare(), 0.80, kInf, true, bossRanks.bossWindowMatches);
    // For the lifetime and kill goals the last argument is the number of visits, so their
    // "matches" column counts visits.
    add("boss: lifetime (median)", ">= 20 s", all, all.MedianBossLifetime(), 20.0, kInf, false,
        all.bossVisits);
    add("boss: kills a frog in", ">= 50% of its visits", all, all.BossKillShare(), 0.50, kInf, true,
        all.bossVisits);
    add("top two within 15% of points at the clock", ">= 30% of matches", all,
        all.TopTwoCloseShare(), 0.30, kInf, true, all.clockMatches);
}

// The ordered JSON type keeps keys in the order written here, so the file reads in this order.
nlohmann::ordered_json LabStats::Summary() const {
    nlohmann::ordered_json out;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    for (std::size_t r = 0; r < rows_.size(); ++r) {
        const LabRow& row = grid_.rows[r];
        const LabPool& p = rows_[r];
        const auto [lo, hi] = WilsonInterval(p.wins, p.matches);
        // Made an object at once, so a row without bot samples writes {} and not null.
        nlohmann::ordered_json levels = nlohmann::ordered_json::object();
        for (const auto& [level, point] : p.PointsByLevel())
            levels[std::to_string(level)] = std::round(point * 10.0) / 10.0;
        // Rates of a row without matches are written as null, since WinRate and AliveAt would
        // return a misleading 0. The player's survival is a plain median, with survivors entered
        // at their match's length, while the boss lifetime allows for cut-offs.
        rows.push_back(
            {{"name", row.name},
             {"rank", row.rank},
             {"playCount", row.playCount},
             {"autopilot", row.AutopilotName()},
             {"seed", row.seed},
             {"matches", p.matches},
             {"failed", p.failed},
             {"wins", p.wins},
             {"winRate", OrNull(p.matches ? std::optional(p.WinRate()) : std::nullopt)},
             {"winRate95", {OrNull(lo), OrNull(hi)}},
             {"aliveAt20", OrNull(p.matches ? std::optional(p.AliveAt(20.0)) : std::nullopt)},
             {"medianSurvivalSeconds", OrNull(Median(p.survival))},
             {"medianBotDeaths", OrNull(p.MedianBotDeaths())},
             {"levelPointSpearman", OrNull(p.LevelPointSpearman())},
             {"pointsByLevel", levels},
             {"bossCameShare", OrNull(p.BossCameShare())},
             {"bossVisits", p.bossVisits},
             {"medianBossLifetime", OrNull(p.MedianBossLifetime())},
             {"bossKillShare", OrNull(p.BossKillShare())},
             {"topTwoCloseShare", OrNull(p.TopTwoCloseShare())},
             {"medianWallMs", OrNull(Median(p.wallMilliseconds))}});
    }
    out["rows"] = std::move(rows);
    nlohmann::ordered_json goals = nlohmann::ordered_json::array();
    for (const LabGoal& g : goals_)
        goals.push_back({{"measure", g.measure},
                         {"goal", g.goal},
                         {"value", g.value},
                         {"measured", g.measured},
                         {"met", g.met},
                         {"matches", g.matches}});
    out["goals"] = std::move(goals);
    return out;
}

}  // namespace game
