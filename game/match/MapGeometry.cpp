/*
 * Reads a map description from JSON, checks it, and turns it into navigation triangles and ground
 * bounds. Load finds the file and hands its document to FromJson, which stops at the first problem
 * and reports it as a field path with a reason. Only a document that passes each check yields a
 * geometry, so callers do not see a half-read one.
 */
#include "game/match/MapGeometry.h"

#include <limits>

#include "engine/core/JsonValue.h"
#include "engine/core/Resources.h"

namespace game {

namespace {

// A new top-level field must be added here as well as read below, or FromJson refuses documents
// that use it.
const char* const kKeys[] = {"ground", "obstacles", "water", "decorations", "navigation"};

template <class T>
bool ReadMember(const nlohmann::json& json, const char* key, T& out, std::string* error) {
    auto it = json.find(key);
    // An absent field is no error: the member keeps its default.
    if (it == json.end()) return true;
    try {
        engine::FromJsonValue(*it, out);
    } catch (const engine::JsonValueError& e) {
        *error = e.Within(key).what();
        return false;
    }
    return true;
}

// Validate returns text that begins with the faulty field, or an empty string when the shape is
// fine; the list name and position go in front of it.
bool CheckShapes(const std::vector<MapShape>& shapes, const char* key, std::string* error) {
    for (std::size_t i = 0; i < shapes.size(); ++i)
        if (std::string problem = shapes[i].Validate(); !problem.empty()) {
            *error = std::string(key) + "[" + std::to_string(i) + "]." + problem;
            return false;
        }
    return true;
}

}  // namespace

std::optional<MapGeometry> MapGeometry::FromJson(const nlohmann::json& json, std::string* error) {
    std::string scratch;
    // Callers may pass null; the text then goes to a local string, so the code below can write
    // without testing.
    if (error == nullptr) error = &scratch;
    if (!json.is_object()) {
        *error = "expected an object with \"ground\"";
        return std::nullopt;
    }
    for (auto it = json.begin(); it != json.end(); ++it) {
        bool known = false;
        // Unknown names are refused, so a misspelt "obstacle" is reported instead of leaving the
        // map without obstacles.
        for (const char* k : kKeys) known = known || it.key() == k;
        if (!known) {
            *error = it.key() + ": no such field";
            return std::nullopt;
        }
    }
    MapGeometry g;
    if (!json.contains("ground")) {
        *error = "ground: expected a list of ground pieces";
        return std::nullopt;
    }
    if (!ReadMember(json, "ground", g.ground, error) ||
        !ReadMember(json, "obstacles", g.obstacles, error) ||
        !ReadMember(json, "water", g.water, error) ||
        !ReadMember(json, "decorations", g.decorations, error))
        return std::nullopt;
    // A present but empty list passes the test above and is caught here.
    if (g.ground.empty()) {
        *error = "ground: expected at least one ground piece";
        return std::nullopt;
    }
    if (!CheckShapes(g.ground, "ground", error) || !CheckShapes(g.obstacles, "obstacles", error))
        return std::nullopt;
    if (auto it = json.find("navigation"); it != json.end()) {
        std::string why;
        auto settings = engine::NavBuildSettings::FromJson(*it, &why);
        if (!settings) {
            *error = "navigation." + why;
            return std::nullopt;
        }
        g.navigation = *settings;
    }
    return g;
}

std::optional<MapGeometry> MapGeometry::Load(const std::string& resourcePath, std::string* error) {
    std::string scratch;
    if (error == nullptr) error = &scratch;
    const std::string file = engine::Resources::PathOf(resourcePath).string();
    auto json = engine::Resources::LoadJson(resourcePath);
    if (!json) {
        *error = file + ": missing or not valid JSON";
        return std::nullopt;
    }
    auto geometry = FromJson(*json, error);
    // FromJson has already filled the text; the file name goes in front of it.
    if (!geometry) *error = file + ": " + *error;
    return geometry;
}

engine::NavGeometry MapGeometry::ToNavGeometry() const {
    engine::NavGeometry g;
    // Ground lies at height 0 and obstacle tops at 0.5; the last argument tells the two kinds
    // apart.
    for (const MapShape& s : ground) s.AppendTo(g, 0.0f, true);
    for (const MapShape& s : obstacles) s.AppendTo(g, kObstacleBlockHeight, false);
    return g;
}

void MapGeometry::GroundBounds(engine::Vec2& min, engine::Vec2& max) const {
    // An inverted box, so the first shape replaces both corners.
    min = engine::Vec2(std::numeric_limits<float>::max());
    max = engine::Vec2(std::numeric_limits<float>::lowest());
    for (const MapShape& s : ground) s.ExtendBounds(min, max);
    // With no ground the box would stay inverted; it collapses to the origin.
    if (ground.empty()) min = max = engine::Vec2(0.0f);
}

}  // namespace game
