#pragma once
// What a navigation mesh is built from: the triangles of the ground a frog may walk on,
// plus obstacles. Water and holes are simply left out of the triangles; a rock is either a
// hole too or an obstacle box, which makes every ground cell inside it unwalkable (the
// agent radius is then kept clear around it as around any border).
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavTypes.h"

namespace engine {

struct NavGeometry {
    std::vector<Vec3> vertices;
    // Three indices into vertices per triangle. Either winding: the builder walks both.
    std::vector<std::uint32_t> indices;
    // One flag per triangle; false marks a triangle that blocks but is never walked on (a
    // rock's top). Empty means every triangle flat enough to stand on is walkable.
    std::vector<bool> walkable;
    // Boxes whose inside is never walkable.
    std::vector<NavBounds> obstacles;

    bool operator==(const NavGeometry&) const = default;

    std::size_t TriangleCount() const { return indices.size() / 3; }

    // Appends one triangle with its own three vertices, keeping the flag list in step.
    void AddTriangle(const Vec3& a, const Vec3& b, const Vec3& c, bool isWalkable = true);
    // Appends a flat rectangle (two triangles) at height y from (minX, minZ) to
    // (maxX, maxZ).
    void AddQuad(float minX, float minZ, float maxX, float maxZ, float y = 0.0f,
                 bool isWalkable = true);
    // Appends a ring of segments quads between two radii around (centerX, centerZ);
    // innerRadius 0 gives a disc.
    void AddRing(float centerX, float centerZ, float innerRadius, float outerRadius, int segments,
                 float y = 0.0f, bool isWalkable = true);
    // Adds an obstacle box from min to max.
    void AddObstacle(const Vec3& min, const Vec3& max) { obstacles.push_back({min, max}); }
};

}  // namespace engine
