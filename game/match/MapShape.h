#pragma once
// One piece of a map's geometry as content writes it: a flat outline on the ground plane
// (x, z; y is up). Ground pieces are where frogs walk (overlapping pieces join); obstacle
// pieces are rocks, logs and pools that nobody walks through. The renderer draws the same
// pieces, so they stay descriptive: a kind, a surface, a height.
//
//   {"shape": "circle",  "center": [0, 0], "radius": 9, "segments": 40}
//   {"shape": "ring",    "center": [0, 0], "innerRadius": 4, "outerRadius": 11}
//   {"shape": "rect",    "center": [0, 6], "size": [2, 8], "rotation": 30}
//   {"shape": "polygon", "points": [[0, 0], [4, 0], [2, 3]]}
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavGeometry.h"

namespace game {

struct MapShape {
    std::string shape;                 // "circle", "ring", "rect" or "polygon"
    engine::Vec2 center{0.0f};         // circle, ring, rect: (x, z) in world units
    float radius = 0.0f;               // circle
    float innerRadius = 0.0f;          // ring: the water inside
    float outerRadius = 0.0f;          // ring
    engine::Vec2 size{0.0f};           // rect: whole width (x) and depth (z) before rotation
    float rotation = 0.0f;             // rect: degrees about the up axis, +z towards +x
    int segments = 32;                 // circle, ring: sides of the outline
    std::vector<engine::Vec2> points;  // polygon: a simple outline, either winding
    std::string surface;               // look of a ground piece ("grass", "sand", "planks" ...)
    std::string kind;                  // look of an obstacle ("rock", "log", "pool" ...)
    float height = 0.0f;               // obstacle: how tall the renderer draws it (world units)

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("shape", &MapShape::shape);
        f.Field("center", &MapShape::center, {-1000, 1000});
        f.Field("radius", &MapShape::radius, {0, 1000});
        f.Field("innerRadius", &MapShape::innerRadius, {0, 1000});
        f.Field("outerRadius", &MapShape::outerRadius, {0, 1000});
        f.Field("size", &MapShape::size, {0, 1000});
        f.Field("rotation", &MapShape::rotation);
        f.Field("segments", &MapShape::segments, {0, 512});
        f.Field("points", &MapShape::points, {-1000, 1000});
        f.Field("surface", &MapShape::surface);
        f.Field("kind", &MapShape::kind);
        f.Field("height", &MapShape::height, {0, 100});
    }

    // Empty when the piece can be built; otherwise "field: what is wrong".
    std::string Validate() const;

    // Adds the piece's triangles at height y. Non-walkable triangles block the ground
    // beneath them (see NavGeometry).
    void AppendTo(engine::NavGeometry& geometry, float y, bool walkable) const;

    // Smallest and largest x and z the piece covers.
    void ExtendBounds(engine::Vec2& min, engine::Vec2& max) const;
};

// Splits a simple polygon (no crossing edges, either winding) into triangles; three
// indices into points per triangle. Empty when the outline is degenerate.
std::vector<int> TriangulatePolygon(const std::vector<engine::Vec2>& points);

}  // namespace game
