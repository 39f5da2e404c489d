#pragma once
// Plain results of navigation queries. Units are world units; y is up.
#include <array>
#include <cstdint>
#include <span>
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

// Names one polygon of a loaded mesh; 0 is none.
using NavPolyRef = std::uint64_t;

// A point on the walkable surface and the polygon it lies on.
struct NavLocation {
    NavPolyRef polygon = 0;
    Vec3 position{0.0f};
    bool overPolygon = false;  // the query point was straight above or below the polygon
};

// A corridor of polygons found from a start to an end.
struct NavPath {
    std::vector<NavPolyRef> polygons;
    bool complete = false;  // ends on the end's polygon
};

// One move across the surface: where it ended and the polygons it passed, first to last
// (held inline and left unset past passedCount: a move is made for every agent every frame).
struct NavMove {
    static constexpr int kMaxVisited = 16;
    NavLocation end;
    std::array<NavPolyRef, kMaxVisited> passed;
    int passedCount = 0;
    std::span<const NavPolyRef> visited() const {
        return {passed.data(), static_cast<std::size_t>(passedCount)};
    }
};

struct NavRayHit {
    bool hit = false;
    float fraction = 1.0f;  // along the ray, where it met the border
    Vec3 normal{0.0f};      // of the border met
};

// Axis-aligned box around the walkable surface's vertices.
struct NavBounds {
    Vec3 min{0.0f};
    Vec3 max{0.0f};
    bool operator==(const NavBounds&) const = default;
};

// The walkable surface as triangles: three indices into vertices per triangle.
struct NavTriangulation {
    std::vector<Vec3> vertices;
    std::vector<std::uint32_t> indices;
};

}  // namespace engine
