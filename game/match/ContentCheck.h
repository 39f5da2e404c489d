#pragma once
// Loads every content file and template and checks what the game relies on: every JSON
// file parses, every registered template file loads, items carry what their kind needs
// (a food its type, a weapon its hit colliders and the values of its catalogue record),
// every ItemID the game emits has a template, and every map has a geometry whose
// navigation mesh bakes. Problems name the file, the template and the field.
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
};

}  // namespace game
