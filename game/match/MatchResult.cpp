/*
 * Turns the record of one finished or abandoned match into a place on the board, a JSON line or a
 * text for people, and adds such records up over many matches. MatchRun::Result fills the record
 * and sorts the participants, best point first and bosses last. PlayerPlace, and through it
 * Summary, reads the place straight from that order, so a list in another order gives wrong
 * places. MatchTally keeps sums instead of the records and works out losses and the average when
 * its line is asked for.
 */
#include "game/match/MatchResult.h"

#include <cmath>
#include <cstdio>

#include <nlohmann/json.hpp>

namespace game {
namespace {

// These words are values in the JSON, so changing one changes what its readers must match. The
// switch has no default, which lets a compiler that checks enum switches point out a newly added
// MatchEnd.
const char* EndName(MatchEnd end) {
    switch (end) {
        case MatchEnd::Clock:
            return "clock";
        case MatchEnd::PlayerDied:
            return "playerDied";
        case MatchEnd::None:
            break;
    }
    return "unfinished";
}

// Places 1 to 10 come out as words, later ones as digits with a suffix. The last two digits are
// tested first because 11 to 13 break the pattern of the last digit: 21 gives "21st", but 111
// leaves 11 and gives "111th".
std::string Ordinal(int n) {
    static const char* const kWords[] = {"first", "second",  "third",  "fourth", "fifth",
                                         "sixth", "seventh", "eighth", "ninth",  "tenth"};
    if (n >= 1 && n <= 10) return kWords[n - 1];
    const int tens = n % 100;
    const char* suffix = tens >= 11 && tens <= 13 ? "th"
                         : n % 10 == 1            ? "st"
                         : n % 10 == 2            ? "nd"
                         : n % 10 == 3            ? "rd"
                                                  : "th";
    return std::to_string(n) + suffix;
}

std::string Seconds(double s) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f s", s);
    return text;
}

// Match clock values to the millisecond.
double Rounded(double seconds) {
    // For example, 12.34567 becomes 12345.67, rounds to 12346 and comes back as 12.346.
    return std::round(seconds * 1000.0) / 1000.0;
}

}  // namespace

// The pointer leads into `participants`, so it holds only until that vector changes or the result
// goes away. Null when no player is listed.
const MatchParticipant* MatchResult::Player() const {
    for (const MatchParticipant& p : participants)
        if (p.isPlayer) return &p;
    return nullptr;
}

// Counts the frogs down to the player in list order, so equal points take the place their order
// gives them. With frogs at 9 and 7 points and the player second, the answer is 2.
int MatchResult::PlayerPlace() const {
    int place = 0;
    for (const MatchParticipant& p : participants) {
        if (p.isBoss) continue;  // never on the board
        ++place;
        if (p.isPlayer) return place;
    }
    return 0;
}

// An ordered_json keeps the keys in the order they are set here, where the plain json type would
// sort them by name.
std::string MatchResult::ToJson(bool withWallTime) const {
    nlohmann::ordered_json j;
    j["seed"] = seed;
    j["tutorial"] = tutorial;
    j["map"] = mapIndex;
    j["end"] = EndName(end);
    // Only the clock crowns a winner.
    j["winner"] = end == MatchEnd::Clock ? nlohmann::ordered_json(winner) : nullptr;
    j["playerWon"] = playerWon;
    j["matchSeconds"] = Rounded(matchSeconds);
    // Wall time differs between two runs of the same seed, so their lines can be compared only
    // without it. It keeps one decimal: 123.456 becomes 123.5.
    if (withWallTime) j["wallMs"] = std::round(wallMilliseconds * 10.0) / 10.0;
    // Made as an array from the start, so a match without participants writes [] and not null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const MatchParticipant& p : participants) {
        nlohmann::ordered_json e = {{"name", p.name},
                                    {"frogID", static_cast<int>(p.frogID)},
                                    {"weaponID", static_cast<int>(p.weaponID)},
                                    {"point", p.point},
                                    {"kills", p.kills},
                                    {"deaths", p.deaths},
                                    {"alive", p.alive},
                                    {"isPlayer", p.isPlayer},
                                    {"isBoss", p.isBoss},
                                    {"botLevel", p.botLevel},
                                    {"combos", p.combos},
                                    {"bestCombo", p.bestCombo}};
        // A negative time marks a frog that never died, and such a frog gets neither key. A death
        // at exactly 0.0 still counts.
        if (p.lastDeathSeconds >= 0.0) {
            e["lastDeathSeconds"] = Rounded(p.lastDeathSeconds);
            e["lastKiller"] = p.lastKiller.empty() ? nlohmann::ordered_json(nullptr)
                                                   : nlohmann::ordered_json(p.lastKiller);
        }
        list.push_back(std::move(e));
    }
    j["participants"] = std::move(list);
    nlohmann::ordered_json deathList = nlohmann::ordered_json::array();
    for (const MatchDeath& d : deaths)
        deathList.push_back({{"seconds", Rounded(d.seconds)},
                             {"victim", d.victim},
                             {"killer", d.killer.empty() ? nlohmann::ordered_json(nullptr)
                                                         : nlohmann::ordered_json(d.killer)},
                             {"victimIsBoss", d.victimIsBoss},
                             {"killerIsBoss", d.killerIsBoss}});
    j["deaths"] = std::move(deathList);
    nlohmann::ordered_json bossList = nlohmann::ordered_json::array();
    // Unlike a participant's death time, a boss's deathSeconds key is present in each entry and is
    // null while the boss lived.
    for (const BossVisit& b : bosses)
        bossList.push_back({{"spawnSeconds", Rounded(b.spawnSeconds)},
                            {"deathSeconds", b.deathSeconds >= 0.0
                                                 ? nlohmann::ordered_json(Rounded(b.deathSeconds))
                                                 : nlohmann::ordered_json(nullptr)},
                            {"kills", b.kills}});
    j["bosses"] = std::move(bossList);
    j["totals"] = {{"foodsEaten", foodsEaten},
                   {"kills", kills},
                   {"bossesSpawned", bossesSpawned},
                   {"specialFoodsEaten", specialFoodsEaten}};
    // Called without an indent, dump puts everything on one line. It throws on text that is not
    // valid UTF-8, which matters for the names.
    return j.dump();
}

std::string MatchResult::Summary() const {
    std::string how;
    const MatchParticipant* player = Player();
    switch (end) {
        case MatchEnd::Clock:
            how = playerWon
                      ? "WIN, first at the clock"
                      : "LOSE, " + Ordinal(PlayerPlace()) + " at the clock (" + winner + " won)";
            break;
        // The time comes from the player's own last death; the match clock stands in when no
        // player is listed.
        case MatchEnd::PlayerDied:
            how = "LOSE, killed at " +
                  Seconds(player != nullptr ? player->lastDeathSeconds : matchSeconds);
            if (player != nullptr && !player->lastKiller.empty())
                how += " by " + player->lastKiller;
            break;
        case MatchEnd::None:
            how = "UNFINISHED";
            break;
    }
    // One buffer serves the head line and then each row, so its text is copied into `out` before
    // the next write. snprintf stops at 255 characters and cuts what is longer.
    char line[256];
    std::snprintf(line, sizeof line,
                  "seed %llu  %smap %d  %s  (%.1f s of match in %.0f ms; foods %d, kills %d, "
                  "bosses %d, specials %d)",
                  static_cast<unsigned long long>(seed), tutorial ? "tutorial, then " : "",
                  mapIndex, how.c_str(), matchSeconds, wallMilliseconds, foodsEaten, kills,
                  bossesSpawned, specialFoodsEaten);
    std::string out = line;
    for (const MatchParticipant& p : participants) {
        // A boss has no place on the board, so a dash padded to the six characters of the points
        // column stands in for its points.
        const std::string point = p.isBoss ? std::string("     -") : std::to_string(p.point);
        std::snprintf(line, sizeof line, "\n  %-20s %6s pts  %2d kills  %2d deaths%s%s%s",
                      p.name.c_str(), point.c_str(), p.kills, p.deaths, p.alive ? "" : "  dead",
                      p.isPlayer ? "  (you)" : "", p.isBoss ? "  (boss)" : "");
        out += line;
    }
    return out;
}

// An unfinished match counts only in matches_ and unfinished_; the early return keeps its kills
// and seconds out of the totals and the average. deaths_ counts matches that the player's death
// ended, not single deaths.
void MatchTally::Add(const MatchResult& r) {
    ++matches_;
    if (!r.finished()) {
        ++unfinished_;
        return;
    }
    if (r.playerWon) ++wins_;
    if (r.end == MatchEnd::PlayerDied) ++deaths_;
    if (const MatchParticipant* p = r.Player()) playerKills_ += p->kills;
    kills_ += r.kills;
    seconds_ += r.matchSeconds;
}

// Losses are the finished matches that were not won: 5 matches with 1 unfinished and 3 wins give 4
// finished and "1 loss". With nothing finished the average is 0.0, which avoids a division by
// zero.
std::string MatchTally::Line() const {
    const int finished = matches_ - unfinished_;
    char line[256];
    std::snprintf(line, sizeof line,
                  "%d match%s: %d win%s, %d loss%s (%d killed), average %.1f s, player kills %d, "
                  "all kills %d",
                  matches_, matches_ == 1 ? "" : "es", wins_, wins_ == 1 ? "" : "s",
                  finished - wins_, finished - wins_ == 1 ? "" : "es", deaths_,
                  finished > 0 ? seconds_ / finished : 0.0, playerKills_, kills_);
    std::string out = line;
    if (unfinished_ > 0) out += ", " + std::to_string(unfinished_) + " unfinished";
    return out;
}

}  // namespace game
