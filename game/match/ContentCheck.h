#pragma once
// Loads every content file and template and checks what the game relies on: every JSON
// file parses, every registered template file loads, items carry what their kind needs
// (a food its type, a weapon its hit colliders and the values of its catalogue record),
// every ItemID the game emits has a template, and every map has a geometry whose
// navigation mesh bakes, and the catalogues and tables a match reads have rows. Problems
// name the file, the template and the field.
//
// It replaces the template library's contents with the registry's templates.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

namespace game {

class ContentCheck {
  public:
    struct MapReport {
        int index = 0;
        std::string templateName;
        std::string mapName;
        std::string geometry;
        int polygons = 0;
        engine::Vec3 boundsMin{0.0f};
        engine::Vec3 boundsMax{0.0f};
        double buildMilliseconds = 0.0;
    };

    struct Report {
        std::vector<std::string> errors;
        std::vector<std::string> warnings;
        std::vector<std::pair<std::string, int>> templatesByKind;  // kind, count
        int templateCount = 0;
        int fileCount = 0;
        std::vector<MapReport> maps;

        bool ok() const { return errors.empty(); }
        nlohmann::ordered_json ToJson() const;
    };

    // The registry file every other file is reached from.
    static constexpr const char* kRegistry = "Content";

    // Checks the content directory in use (engine::Resources::ContentDir()).
    static Report Run();
    // Only what the game cannot play without (the registry and its template files, a map
    // with walkable ground, the catalogues and tables), in the same lines as Run's. The
    // template library is left empty.
    static Report Playable();
    // Playable's errors for the content directory in use, worked out once per directory
    // (the loaders' own log lines are held back): empty when the game can play it.
    static const std::vector<std::string>& UnplayableReasons();
};

}  // namespace game
