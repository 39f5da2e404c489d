#pragma once
// The files of a lab run in its folder: matches.csv (one row a match), participants.csv
// (one row a frog of a match), summary.json (LabStats::Summary), report.md (the goal
// table, the rows, the charts) and the charts as PNG in charts/, drawn by gnuplot from the
// data files beside them.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/lab/LabStats.h"

namespace game {

class LabReport {
  public:
    // `results[r][i]` as for LabStats; `command` is the line that made the run.
    LabReport(const LabStats& stats, const std::vector<std::vector<nlohmann::json>>& results,
              std::string command);

    // Writes the CSV files and summary.json; false (with `error`) when a file cannot be
    // written.
    bool WriteTables(const std::string& dir, std::string* error) const;
    // Writes report.md, pointing at the charts when they were drawn.
    bool WriteMarkdown(const std::string& dir, bool withCharts, std::string* error) const;
    // Writes the charts' data and scripts and runs gnuplot on them; false (with `error`)
    // when gnuplot is missing or fails (the tables stay).
    bool DrawCharts(const std::string& dir, std::string* error) const;
    // The goal table as Markdown.
    std::string GoalTable() const;

    static std::string CsvField(const std::string& text);

  private:
    std::string Markdown(bool withCharts) const;

    const LabStats& stats_;
    const std::vector<std::vector<nlohmann::json>>& results_;
    std::string command_;
};

}  // namespace game
