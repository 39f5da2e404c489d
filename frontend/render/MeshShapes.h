#pragma once
// Low-poly primitives the art builders assemble. Sizes are in metres, centred on the
// origin unless the function says otherwise; the up axis is +Y.
#include <vector>

#include "frontend/render/Mesh.h"

namespace frontend::shapes {

Mesh Box(const engine::Vec3& size, const engine::Color& color);
// A UV sphere with `segments` around and `rings` from pole to pole.
Mesh Sphere(float radius, int segments, int rings, const engine::Color& color);
// A geodesic sphere: 20 faces, each split in four per subdivision; facets of even size
// read as cut gems rather than the stacked bands of a UV sphere.
Mesh IcoSphere(float radius, int subdivisions, const engine::Color& color);
// Base at y = 0, top at y = height; a top radius of 0 makes a cone.
Mesh Cylinder(float bottomRadius, float topRadius, float height, int segments,
              const engine::Color& color, bool caps = true);
// Lies in the XZ plane; `arc` radians of it starting at +X, around +Y.
Mesh Torus(float radius, float tube, int segments, int sides, const engine::Color& color,
           float arc = 6.2831853f);
// A flat disc facing +Y.
Mesh Disc(float radius, int segments, const engine::Color& centre, const engine::Color& rim);
// A flat ring facing +Y between two radii over `arc` radians; alpha may fade along the arc.
Mesh Annulus(float inner, float outer, int segments, float arc, const engine::Color& start,
             const engine::Color& end);
// A polygon outline on the XZ plane (x, z pairs, any winding, may be concave) extruded
// from bottomY to topY.
Mesh Prism(const std::vector<engine::Vec2>& outline, float bottomY, float topY,
           const engine::Color& top, const engine::Color& side, bool bottomCap = false,
           bool topCap = true);
// A star in the XY plane facing +Z, `depth` thick.
Mesh Star(int points, float outer, float inner, float depth, const engine::Color& color);
// Indices of triangles covering a simple polygon (ear clipping); counter-clockwise input.
std::vector<int> Triangulate(const std::vector<engine::Vec2>& polygon);

}  // namespace frontend::shapes
