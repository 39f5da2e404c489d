#pragma once
// Plain results of navigation queries. Units are world units; y is up.
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

// A point found on the walkable area.
struct NavHit {
    Vec3 position{0.0f};    // on the walkable surface
    float distance = 0.0f;  // from the query point to position
    // SamplePosition: up. FindClosestEdge: horizontal unit vector at right angles to the
    // edge, pointing into the walkable area.
    Vec3 normal{0.0f, 1.0f, 0.0f};
};

// Axis-aligned box around the walkable surface's vertices.
struct NavBounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
};

// The walkable surface as triangles: three indices into vertices per triangle.
struct NavTriangulation {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace engine
