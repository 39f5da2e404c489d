// `pondbrawl lab`: the command's source is compiled into this suite directly (see
// SimCommandTest.cpp).
#include "app/LabCommand.cpp"  // NOLINT: see above

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <iterator>
#include <sstream>

#include "game/match/RunState.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Runs the lab command in-process against a temporary folder, with helpers that read the report
// files back for comparison.
class LabCommandTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/pb-lab-XXXXXX";
        dir_ = ::mkdtemp(pattern);
        // The run state outlives a single test in this process, so it is reset before each test as
        // well as after it.
        RunState::ResetAll();
    }
    void TearDown() override {
        RunState::ResetAll();
        fs::remove_all(dir_);
    }

    // Returns the exit code and leaves stdout in output_ and stderr in said_. The argv pointers
    // refer to the strings in args, which must not change once they are collected.
    int Lab(std::vector<std::string> args) {
        args.insert(args.begin(), "lab");
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int rc = RunLabCommand(static_cast<int>(argv.size()), argv.data());
        output_ = ::testing::internal::GetCapturedStdout();
        said_ = ::testing::internal::GetCapturedStderr();
        return rc;
    }

    static std::string Read(const fs::path& file) {
        // Binary mode keeps the bytes as written, so two files compare exactly.
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // A CSV file without one of its columns (the wall time differs from run to run).
    static std::string Without(const std::string& csv, const std::string& column) {
        std::istringstream in(csv);
        std::string line, out;
        // Set by the first line that holds the column's name, normally the header, and then
        // applied to all later lines. While it is -1 no cell is dropped.
        int drop = -1;
        while (std::getline(in, line)) {
            std::vector<std::string> cells;
            std::stringstream cs(line);
            // Splits at each comma with no regard for quotes, so a quoted cell containing a comma
            // would count as two.
            for (std::string c; std::getline(cs, c, ',');) cells.push_back(c);
            if (drop < 0)
                for (std::size_t i = 0; i < cells.size(); ++i)
                    if (cells[i] == column) drop = static_cast<int>(i);
            for (std::size_t i = 0; i < cells.size(); ++i)
                if (static_cast<int>(i) != drop) out += cells[i] + ",";
            out += "\n";
        }
        return out;
    }

    fs::path dir_;
    std::string output_, said_;
};

// Two short rows, played on one worker and on two: the same matches come out, and every
// file of the report is there.
TEST_F(LabCommandTest, TheResultsDoNotDependOnTheNumberOfWorkers) {
    // The grid asks for 2 matches in its first row and 1 in its second, which gives the totals of
    // 3 checked below.
    const fs::path grid = dir_ / "grid.json";
    std::ofstream(grid) << R"({"rows": [{"rank": 1, "autopilot": "careful", "matches": 2},
                                        {"rank": 4, "autopilot": "bot:top", "matches": 1}]})";
    const fs::path one = dir_ / "one", two = dir_ / "two";
    ASSERT_EQ(Lab({"--out", one.string(), "--grid", grid.string(), "--jobs", "1"}), 0) << said_;
    // output_ holds only the latest run, so the first run's text is checked before the second one
    // starts.
    EXPECT_NE(output_.find("| careful autopilot, rank 1-2: wins | 45-65% |"), std::string::npos)
        << output_;
    EXPECT_NE(output_.find("3 matches in "), std::string::npos) << output_;
    ASSERT_EQ(Lab({"--out", two.string(), "--grid", grid.string(), "--jobs", "2"}), 0) << said_;

    // The participants must agree byte for byte; the matches are compared without their wall time,
    // which depends on the machine's load.
    EXPECT_EQ(Read(one / "participants.csv"), Read(two / "participants.csv"));
    EXPECT_EQ(Without(Read(one / "matches.csv"), "wallMs"),
              Without(Read(two / "matches.csv"), "wallMs"));
    const std::string csv = Read(one / "matches.csv");
    // Four newlines are the header and one line for each of the 3 matches.
    EXPECT_EQ(std::count(csv.begin(), csv.end(), '\n'), 4) << csv;
    // The leading newline ties the text to the start of a line, so the same cells in the middle of
    // another line would not count.
    EXPECT_NE(csv.find("\n1,0,2000000,4,10,bot:top,"), std::string::npos) << csv;
    const auto summary = nlohmann::json::parse(Read(one / "summary.json"));
    EXPECT_EQ(summary["rows"].size(), 2u);
    EXPECT_FALSE(summary["goals"].empty());
    const std::string report = Read(one / "report.md");
    EXPECT_NE(report.find("| measure | goal | lab |"), std::string::npos);
    // Without gnuplot the tables still come, and the report says nothing of charts.
    if (report.find("charts/") != std::string::npos) {
        // Once the report mentions any chart, all six images must exist.
        for (const char* png :
             {"win_rate", "survival", "points_by_level", "deaths_per_minute", "boss", "point_gap"})
            EXPECT_TRUE(fs::exists(one / "charts" / (std::string(png) + ".png"))) << png;
    }
}

// Errors in the options and in the grid file give the same exit code, 2, and are told apart by the
// message on stderr.
TEST_F(LabCommandTest, ABadCommandLineOrGridRunsNothing) {
    const fs::path grid = dir_ / "bad.json";
    // The grid is valid JSON with a rank out of range, so the refusal has to come from checking
    // the values, and its message gives the row and the field.
    std::ofstream(grid) << R"({"rows": [{"rank": 99}]})";
    const struct {
        std::vector<std::string> args;
        const char* says;
    } cases[] = {
        {{"--matches", "3"}, "--out"},
        {{"--out", (dir_ / "x").string(), "--jobs", "0"}, "[1, 256]"},
        {{"--out", (dir_ / "x").string(), "--grid", grid.string()}, "rows[0].rank is 99"},
        {{"--out", (dir_ / "x").string(), "--grid", (dir_ / "none.json").string()}, "cannot read"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Lab(c.args), 2) << c.args[0];
        EXPECT_NE(said_.find(c.says), std::string::npos) << said_;
        // No case may leave match results behind. The three cases with an output folder share "x",
        // so a file written by one would also fail those after it.
        EXPECT_FALSE(fs::exists(dir_ / "x" / "matches.csv"));
    }
}

}  // namespace
}  // namespace game
