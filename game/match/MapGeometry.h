#pragma once
// The shape of a map, read from a JSON file under content/Maps/Geometry/. Everything that
// is not ground is water; frogs walk on the ground pieces, never through obstacles. The
// navigation mesh is baked from it, and the renderer draws the same description:
//
//   {"ground":      [MapShape ...],        pieces frogs walk on, joined where they overlap
//    "obstacles":   [MapShape ...],        rocks, logs, pools: holes in the walkable area
//    "water":       {"color": "#2b7bb9", "level": -0.3, "extent": 30},
//    "decorations": [{"kind": "reed", "position": [x, z], "scale": 1, "rotation": 0}],
//    "navigation":  {"agentRadius": 0.3, ...}}   optional bake settings (NavBuildSettings)
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/navigation/NavBuildSettings.h"
#include "engine/navigation/NavGeometry.h"
#include "game/match/MapShape.h"

namespace game {

struct MapWater {
    engine::Color color{0.17f, 0.48f, 0.73f, 1.0f};
    float level = -0.3f;   // height of the water surface under the ground's edge
    float extent = 30.0f;  // half-width of the water square drawn around the map

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("color", &MapWater::color);
        f.Field("level", &MapWater::level, {-100, 100});
        f.Field("extent", &MapWater::extent, {0, 1000});
    }
};

struct MapDecoration {
    std::string kind;             // "reed", "lily", "flower", "stump" ...
    engine::Vec2 position{0.0f};  // (x, z)
    float scale = 1.0f;
    float rotation = 0.0f;  // degrees about the up axis

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("kind", &MapDecoration::kind);
        f.Field("position", &MapDecoration::position, {-1000, 1000});
        f.Field("scale", &MapDecoration::scale, {0, 100});
        f.Field("rotation", &MapDecoration::rotation);
    }
};

struct MapGeometry {
    std::vector<MapShape> ground;
    std::vector<MapShape> obstacles;
    MapWater water;
    std::vector<MapDecoration> decorations;
    engine::NavBuildSettings navigation;

    // Height of the blocking tops that stand for obstacles in the bake: low enough that
    // no frog fits under them, high enough not to count as a step.
    static constexpr float kObstacleBlockHeight = 0.5f;

    // Reads a geometry document. On failure returns nothing and sets *error to
    // "field: what was expected" (for example "ground[2].radius: expected a number > 0").
    static std::optional<MapGeometry> FromJson(const nlohmann::json& json, std::string* error);
    // Reads content/<resourcePath>.json; the error names the file too.
    static std::optional<MapGeometry> Load(const std::string& resourcePath, std::string* error);

    // The triangles the navigation mesh is baked from.
    engine::NavGeometry ToNavGeometry() const;

    // Box around the ground pieces (x, z).
    void GroundBounds(engine::Vec2& min, engine::Vec2& max) const;
};

}  // namespace game
