/*
 * Writes the results of a lab run as CSV, JSON, Markdown and gnuplot charts. WriteTables walks the
 * raw match results for the CSV files, while the summary, the report and the charts take their
 * numbers from LabStats. DrawCharts writes data files and one script into the charts folder, then
 * starts gnuplot there and waits for it. The Markdown links the images by the names in kCharts, so
 * these have to agree with the output names in the script. File writes go through Save, and a
 * failure comes back as false with a message.
 */
#include "game/lab/LabReport.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

// Passed on to gnuplot so that it runs with this process's environment.
extern char** environ;

namespace game {
namespace {

using nlohmann::json;
namespace fs = std::filesystem;

struct Chart {
    const char* file;
    const char* title;
};
// Each file name must equal a "set output" name in DrawCharts without its .png, or the report
// links to an image that is not there. The order here is the order in the report.
const Chart kCharts[] = {
    {"win_rate", "Win rate by rank and autopilot"},
    {"survival", "Survival of the player's frog"},
    {"points_by_level", "Points by bot level"},
    {"deaths_per_minute", "Deaths per minute over the clock"},
    {"boss", "Boss lifetime and kills"},
    {"point_gap", "Point gap between first and second"},
};

// A missing key, a null or a value of another type gives the fallback, so one incomplete match
// does not stop the tables.
double Num(const json& j, const char* key, double fallback = 0.0) {
    const auto it = j.find(key);
    return it != j.end() && it->is_number() ? it->get<double>() : fallback;
}

std::string Text(const json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : "";
}

std::string Bool(const json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_boolean() && it->get<bool>() ? "1" : "0";
}

std::string Num3(double v) {
    char t[40];
    std::snprintf(t, sizeof t, "%.3f", v);
    return t;
}

bool Save(const fs::path& file, const std::string& text, std::string* error) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    // Closed before the test, because buffered text may fail to reach the disk only at the final
    // flush. A failed open leaves the stream in error too, so this one check covers it.
    out.close();
    if (!out) {
        if (error) *error = "cannot write " + file.string();
        return false;
    }
    return true;
}

// A gnuplot string in single quotes (a quote inside is doubled).
std::string Quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("''") : std::string(1, c);
    return out + "'";
}

// Runs gnuplot on `script` inside `dir`; no shell is involved.
bool RunGnuplot(const fs::path& dir, const std::string& script, std::string* error) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // Changes the folder of the child alone. The script names its data files and images without a
    // path, so they resolve inside `dir` while this process stays where it is.
    posix_spawn_file_actions_addchdir_np(&actions, dir.c_str());
    // argv needs writable char pointers, so the texts are held in strings that live until the
    // spawn has returned.
    std::string program = "gnuplot", arg = script;
    char* argv[] = {program.data(), arg.data(), nullptr};
    pid_t pid = -1;
    const int rc = posix_spawnp(&pid, "gnuplot", &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    // posix_spawnp returns the error number itself, which is why rc and not errno goes to
    // strerror.
    if (rc != 0) {
        if (error)
            *error = std::string("gnuplot cannot be started (") + std::strerror(rc) +
                     "); install gnuplot-nox (scripts/install-deps.sh)";
        return false;
    }
    int status = 0;
    // A signal can interrupt the wait before the child ends; only then is it repeated.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // The exit code has a meaning only after a normal exit, so that is tested first. A gnuplot
    // killed by a signal counts as failed.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        if (error) *error = "gnuplot failed on " + (dir / script).string();
        return false;
    }
    return true;
}

// Repeated after each "reset" in the script, since that command drops the border, grid and key
// settings.
const char* kStyle =
    "set terminal pngcairo size 960,560 font 'DejaVu Sans,12' linewidth 2\n"
    "set border lw 1\nset grid ytics lc rgb '#dddddd' lw 1\nset key below noenhanced\n";

}  // namespace

// Keeps references to the statistics and the results, so both must outlive the report; the command
// is its own copy.
LabReport::LabReport(const LabStats& stats, const std::vector<std::vector<json>>& results,
                     std::string command)
    : stats_(stats), results_(results), command_(std::move(command)) {}

// Quotes are added only where a comma, a quote or a line break would split the field. For example,
// the text a "b", c becomes "a ""b"", c".
std::string LabReport::CsvField(const std::string& text) {
    if (text.find_first_of(",\"\n\r") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) out += c == '"' ? std::string("\"\"") : std::string(1, c);
    return out + "\"";
}

bool LabReport::WriteTables(const std::string& dir, std::string* error) const {
    const LabGrid& grid = stats_.grid();
    std::ostringstream matches, frogs;
    matches << "row,index,seed,rank,playCount,autopilot,map,end,playerWon,matchSeconds,wallMs,"
               "playerPoint,playerKills,playerPlace,playerDeathSeconds,kills,foodsEaten,bosses,"
               "combos\n";
    frogs << "row,index,seed,name,isPlayer,isBoss,botLevel,point,kills,deaths,alive,combos,"
             "bestCombo,lastDeathSeconds,lastKiller\n";
    // Stops at the shorter of results and grid rows, as a line needs both.
    for (std::size_t r = 0; r < results_.size() && r < grid.rows.size(); ++r) {
        const LabRow& row = grid.rows[r];
        for (std::size_t i = 0; i < results_[r].size(); ++i) {
            const json& m = results_[r][i];
            // Row, index and seed open the lines of both CSV files, so a frog can be joined to its
            // match and the match replayed from its seed.
            const std::string head = std::to_string(r) + "," + std::to_string(i) + "," +
                                     std::to_string(row.SeedOf(static_cast<int>(i)));
            matches << head << "," << row.rank << "," << row.playCount << ","
                    << CsvField(row.AutopilotName()) << ",";
            // A result that is not an object is a match that gave none. It keeps its line, with
            // "failed" in the end column and blanks after it, and adds no frogs.
            if (!m.is_object()) {
                matches << ",failed,,,,,,,,,,,\n";
                continue;
            }
            const json empty = json::object();
            // Without a player in the list this stays on the empty object, and the lookups below
            // give their fallbacks. It points into the match otherwise, so nothing is copied.
            const json* player = &empty;
            int place = 0, seen = 0;
            const json& list = m.contains("participants") ? m["participants"] : empty;
            for (const json& p : list) {
                // The place is the player's position in the list without bosses, so it rests on
                // the list being in board order. With a boss first, then a bot, then the player,
                // the place is 2.
                if (!p.value("isBoss", false)) ++seen;
                if (p.value("isPlayer", false)) {
                    player = &p;
                    place = seen;
                }
            }
            // -1 stands for no recorded death and becomes a blank field, which keeps it apart from
            // a death at 0.000.
            const double death = Num(*player, "lastDeathSeconds", -1.0);
            matches << static_cast<int>(Num(m, "map", -1)) << "," << Text(m, "end") << ","
                    << Bool(m, "playerWon") << "," << Num3(Num(m, "matchSeconds")) << ","
                    << Num3(Num(m, "wallMs")) << "," << static_cast<int>(Num(*player, "point"))
                    << "," << static_cast<int>(Num(*player, "kills")) << "," << place << ","
                    << (death >= 0.0 ? Num3(death) : std::string()) << ","
                    << static_cast<int>(Num(m["totals"], "kills")) << ","
                    << static_cast<int>(Num(m["totals"], "foodsEaten")) << ","
                    << (m.contains("bosses") ? m["bosses"].size() : 0) << ","
                    << static_cast<int>(Num(*player, "combos")) << "\n";
            for (const json& p : list) {
                const double last = Num(p, "lastDeathSeconds", -1.0);
                frogs << head << "," << CsvField(Text(p, "name")) << "," << Bool(p, "isPlayer")
                      << "," << Bool(p, "isBoss") << "," << static_cast<int>(Num(p, "botLevel"))
                      << "," << static_cast<int>(Num(p, "point")) << ","
                      << static_cast<int>(Num(p, "kills")) << ","
                      << static_cast<int>(Num(p, "deaths")) << "," << Bool(p, "alive") << ","
                      << static_cast<int>(Num(p, "combos")) << ","
                      << static_cast<int>(Num(p, "bestCombo")) << ","
                      << (last >= 0.0 ? Num3(last) : std::string()) << ","
                      << CsvField(Text(p, "lastKiller")) << "\n";
            }
        }
    }
    const fs::path out(dir);
    // Stops at the first file that fails, so `error` names that one; files written before it stay.
    return Save(out / "matches.csv", matches.str(), error) &&
           Save(out / "participants.csv", frogs.str(), error) &&
           Save(out / "summary.json", stats_.Summary().dump(2) + "\n", error);
}

std::string LabReport::GoalTable() const {
    std::string out = "| measure | goal | lab | met | matches |\n|---|---|---|---|---|\n";
    for (const LabGoal& g : stats_.goals())
        out += "| " + g.measure + " | " + g.goal + " | " + g.value + " | " +
               (g.measured ? (g.met ? "yes" : "no") : "not measured") + " | " +
               std::to_string(g.matches) + " |\n";
    return out;
}

std::string LabReport::Markdown(bool withCharts) const {
    std::string md = "# Balance lab\n\n`" + command_ + "`\n\n## Goals\n\n" + GoalTable();
    md +=
        "\n## Rows\n\n| row | matches | wins | alive at 20 s | median survival | median bot "
        "deaths | level/points Spearman | boss came (>= 45 s) | top two within 15% |\n"
        "|---|---|---|---|---|---|---|---|---|\n";
    // Taken from the same summary that goes to summary.json, so the report and that file agree.
    // Fields are looked up by name, so key order does not matter.
    const json summary = stats_.Summary();
    const auto pct = [](const json& v) {
        // Keeps five characters and cuts the rest without rounding: a share of 0.5 gives 50.00%,
        // and 1 gives 100.0%. A null, meaning not measured, gives a dash.
        return v.is_number() ? Num3(v.get<double>() * 100.0).substr(0, 5) + "%" : std::string("-");
    };
    const auto fix = [](const json& v) {
        return v.is_number() ? Num3(v.get<double>()).substr(0, 5) : std::string("-");
    };
    for (const json& r : summary["rows"])
        md += "| " + Text(r, "name") + " | " + std::to_string(r["matches"].get<int>()) + " | " +
              pct(r["winRate"]) + " | " + pct(r["aliveAt20"]) + " | " +
              fix(r["medianSurvivalSeconds"]) + " s | " + fix(r["medianBotDeaths"]) + " | " +
              fix(r["levelPointSpearman"]) + " | " + pct(r["bossCameShare"]) + " | " +
              pct(r["topTwoCloseShare"]) + " |\n";
    // Without the drawn images the links would lead nowhere, so the whole section is left out.
    if (withCharts) {
        md += "\n## Charts\n";
        for (const Chart& c : kCharts)
            md += std::string("\n### ") + c.title + "\n\n![" + c.title + "](charts/" + c.file +
                  ".png)\n";
    }
    return md;
}

bool LabReport::WriteMarkdown(const std::string& dir, bool withCharts, std::string* error) const {
    return Save(fs::path(dir) / "report.md", Markdown(withCharts), error);
}

bool LabReport::DrawCharts(const std::string& dir, std::string* error) const {
    const fs::path charts = fs::path(dir) / "charts";
    std::error_code ec;
    // A folder that already exists is not an error, so a second run into the same place works.
    fs::create_directories(charts, ec);
    if (ec) {
        if (error) *error = "cannot create " + charts.string() + ": " + ec.message();
        return false;
    }
    const LabGrid& grid = stats_.grid();
    const std::vector<LabPool>& rows = stats_.rows();
    // All rows together, for the charts that do not compare rows: points by level, the boss and
    // the point gap.
    LabPool all;
    for (const LabPool& p : rows) all.Merge(p);

    std::ostringstream win, survival, levels, deaths, lifetimes, kills, gaps, script;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        const auto [lo, hi] = WilsonInterval(rows[r].wins, rows[r].matches);
        // Columns are index, label, win rate, and the low and high ends of the interval, as the
        // script's 1:3:4:5 expects. The label holds a space, and the double quotes make gnuplot
        // read it as one column.
        win << r << " \"r" << grid.rows[r].rank << " " << grid.rows[r].AutopilotName() << "\""
            << " " << rows[r].WinRate() * 100 << " " << lo * 100 << " " << hi * 100 << "\n";
    }
    // Column 1 is the second and column r + 2 belongs to row r, which is what `lines` below counts
    // on. The last second is included.
    for (int t = 0; t <= LabPool::kClockSeconds; ++t) {
        survival << t;
        for (const LabPool& p : rows) survival << " " << p.AliveAt(t) * 100;
        survival << "\n";
    }
    for (const auto& [level, point] : all.PointsByLevel()) levels << level << " " << point << "\n";
    for (int b = 0; b < LabPool::kBins; ++b) {
        // The x value is the middle of the bin, so a point sits over the time it stands for.
        deaths << (b + 0.5) * LabPool::kBinSeconds;
        for (const LabPool& p : rows)
            deaths << " " << p.DeathsPerMinute()[static_cast<std::size_t>(b)];
        deaths << "\n";
    }
    for (double l : all.bossLifetimes) lifetimes << l << "\n";
    for (int k : all.bossKills) kills << k << "\n";
    for (double g : all.gaps) gaps << g * 100 << "\n";
    // Leaves a line in the file when there was nothing to count; gnuplot treats NaN as a missing
    // point.
    if (all.bossLifetimes.empty()) lifetimes << "NaN\n";
    if (all.bossKills.empty()) kills << "NaN\n";
    if (all.gaps.empty()) gaps << "NaN\n";
    // One line a row: column r + 2 of `file`.
    const auto lines = [&](const char* file, const char* style) {
        std::string plot = "plot ";
        // The first curve names the file and the later ones use '', gnuplot's short form for the
        // same file. Two rows named a and b give: plot 'survival.dat' using 1:2 with lines title
        // 'a', '' using 1:3 with lines title 'b'.
        for (std::size_t r = 0; r < grid.rows.size(); ++r)
            plot += std::string(r ? ", " : "") + (r ? "''" : Quoted(file)) +
                    " using 1:" + std::to_string(r + 2) + " with " + style + " title " +
                    Quoted(grid.rows[r].name);
        return plot + "\n";
    };

    script << kStyle;
    script << "set output 'win_rate.png'\nset title 'Win rate by rank and autopilot (95% "
              "interval)'\nset ylabel 'wins (%)'\nset yrange [0:100]\nset style fill solid 0.6\n"
              "set boxwidth 0.6\nset xtics rotate by -30 noenhanced\nunset key\n"
              "plot 'win_rate.dat' using 1:3:xtic(2) with boxes lc rgb '#3a86c8', '' using "
              "1:3:4:5 with yerrorbars lc rgb '#222222' pt 0\n";
    // Clears the ranges, labels and arrows of the chart before; without it the marker at 20 s, for
    // one, would show up in later charts.
    script << "reset\n" << kStyle;
    script << "set output 'survival.png'\nset title 'Player frog alive at each second of the "
              "clock'\nset xlabel 'match clock (s)'\nset ylabel 'alive (%)'\nset yrange [0:100]\n"
              "set xrange [0:75]\nset key noenhanced\nset arrow from 20,0 to 20,100 nohead dt 2 "
              "lc rgb '#888888'\n"
           << lines("survival.dat", "lines");
    script << "reset\n" << kStyle;
    script << "set output 'points_by_level.png'\nset title 'Mean points of the bots at the clock "
              "by bot level'\nset xlabel 'bot level'\nset ylabel 'points'\nset style fill "
              "solid 0.6\nset boxwidth 0.6\nunset key\nset yrange [0:*]\n"
              "plot 'points_by_level.dat' using 1:2 with boxes lc rgb '#4caf50'\n";
    script << "reset\n" << kStyle;
    script << "set output 'deaths_per_minute.png'\nset title 'Deaths per minute (all frogs of a "
              "match)'\nset xlabel 'match clock (s)'\nset ylabel 'deaths / min'\nset xrange "
              "[0:75]\nset yrange [0:*]\nset key noenhanced\n"
           << lines("deaths_per_minute.dat", "linespoints");
    script << "reset\n" << kStyle;
    // bin(x) maps a value to the middle of its 5-wide bin, 12 to 12.5, and "smooth frequency" adds
    // up the ones that share an x, which makes a histogram. The bins are 5 s wide here. The
    // multiplot must be closed before the next chart sets its output.
    script << "set output 'boss.png'\nset multiplot layout 1,2 title 'Boss: " << all.bossVisits
           << " visits'\nunset key\nset style fill solid 0.6\n"
              "set title 'lifetime'\nset xlabel 'seconds from arrival to death or the match''s "
              "end'\nset ylabel "
              "'visits'\nbin(x) = 5*floor(x/5)+2.5\nset boxwidth 4.5\nset xrange [0:55]\n"
              "set yrange [0:*]\n"
              "plot 'boss_lifetime.dat' using (bin($1)):(1) smooth frequency with boxes lc rgb "
              "'#c0392b'\nset title 'frogs killed per visit'\nset xlabel 'kills'\nset xrange "
              "[-0.5:*]\nset boxwidth 0.7\nplot 'boss_kills.dat' using ($1):(1) smooth frequency "
              "with boxes lc rgb '#8e44ad'\nunset multiplot\n";
    script << "reset\n" << kStyle;
    // The same binning on percentages, as the gaps were multiplied by 100 above. The arrow at 15
    // marks the limit of the "top two within 15%" goal.
    script << "set output 'point_gap.png'\nset title 'Point gap between first and second at the "
              "clock'\nset xlabel 'gap (% of the leader''s points)'\nset ylabel 'matches'\n"
              "unset key\nset style fill solid 0.6\nbin(x) = 5*floor(x/5)+2.5\nset boxwidth 4.5\n"
              "set xrange [0:100]\nset yrange [0:*]\nset arrow from 15, graph 0 to 15, graph 1 "
              "nohead dt 2 lc rgb '#888888'\nplot 'point_gap.dat' using (bin($1)):(1) smooth "
              "frequency with boxes lc rgb '#f39c12'\n";

    // The script is saved last and gnuplot starts only if everything was written, so it never
    // draws from a half-written set.
    const bool saved = Save(charts / "win_rate.dat", win.str(), error) &&
                       Save(charts / "survival.dat", survival.str(), error) &&
                       Save(charts / "points_by_level.dat",
                            levels.str().empty() ? "NaN NaN\n" : levels.str(), error) &&
                       Save(charts / "deaths_per_minute.dat", deaths.str(), error) &&
                       Save(charts / "boss_lifetime.dat", lifetimes.str(), error) &&
                       Save(charts / "boss_kills.dat", kills.str(), error) &&
                       Save(charts / "point_gap.dat", gaps.str(), error) &&
                       Save(charts / "charts.gp", script.str(), error);
    return saved && RunGnuplot(charts, "charts.gp", error);
}

}  // namespace game
