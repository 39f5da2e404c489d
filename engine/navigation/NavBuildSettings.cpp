/*
 * Reads and checks bake settings through one table that ties each JSON key to a member and its
 * inclusive limits. FromJson starts from the defaults, overwrites the fields it finds and
 * validates the whole, so the caller gets a complete set or nullopt with a message. A new setting
 * needs a row in the table, or it is neither read nor range-checked.
 */
#include "engine/navigation/NavBuildSettings.h"

#include <cmath>
#include <nlohmann/json.hpp>

namespace engine {

namespace {

struct Field {
    const char* name;
    float NavBuildSettings::*member;
    float min;
    float max;
};

constexpr float kNoMax = 1.0e9f;

constexpr Field kFields[] = {
    {"cellSize", &NavBuildSettings::cellSize, 0.001f, 10.0f},
    {"cellHeight", &NavBuildSettings::cellHeight, 0.001f, 10.0f},
    {"agentRadius", &NavBuildSettings::agentRadius, 0.0f, kNoMax},
    {"agentHeight", &NavBuildSettings::agentHeight, 0.0f, kNoMax},
    {"agentMaxClimb", &NavBuildSettings::agentMaxClimb, 0.0f, kNoMax},
    {"agentMaxSlope", &NavBuildSettings::agentMaxSlope, 0.0f, 90.0f},
    {"minRegionArea", &NavBuildSettings::minRegionArea, 0.0f, kNoMax},
    {"mergeRegionArea", &NavBuildSettings::mergeRegionArea, 0.0f, kNoMax},
    {"maxEdgeLength", &NavBuildSettings::maxEdgeLength, 0.0f, kNoMax},
    {"maxEdgeError", &NavBuildSettings::maxEdgeError, 0.1f, 3.0f},
    {"detailSampleDistance", &NavBuildSettings::detailSampleDistance, 0.0f, kNoMax},
    {"detailSampleMaxError", &NavBuildSettings::detailSampleMaxError, 0.0f, kNoMax},
};

}  // namespace

std::string NavBuildSettings::Validate() const {
    for (const Field& f : kFields) {
        const float v = this->*f.member;
        // NaN compares false against both limits, so only the isfinite test catches it. The limits
        // themselves pass: a slope of exactly 90 is accepted.
        if (!std::isfinite(v) || v < f.min || v > f.max)
            return std::string(f.name) + " is " + std::to_string(v) + ", outside [" +
                   std::to_string(f.min) + ", " + std::to_string(f.max) + "]";
    }
    // The table looks at one field at a time, so this relation is checked apart: with a cellHeight
    // of 0.05, an agentHeight of 0.04 passes its row but fails here.
    if (agentHeight < cellHeight) return "agentHeight is lower than cellHeight";
    return {};
}

std::optional<NavBuildSettings> NavBuildSettings::FromJson(const nlohmann::json& json,
                                                           std::string* error) {
    auto fail = [&](std::string message) -> std::optional<NavBuildSettings> {
        if (error) *error = std::move(message);
        return std::nullopt;
    };
    if (!json.is_object()) return fail("navigation settings are not an object");
    NavBuildSettings s;
    for (const Field& f : kFields) {
        const auto it = json.find(f.name);
        // A missing key keeps its default, but a key that is present with null is refused as not a
        // number.
        if (it == json.end()) continue;
        if (!it->is_number()) return fail(std::string(f.name) + " is not a number");
        s.*f.member = it->get<float>();
    }
    // Validation waits until all fields are read, because the height check compares two of them.
    if (std::string problem = s.Validate(); !problem.empty()) return fail(problem);
    return s;
}

}  // namespace engine
