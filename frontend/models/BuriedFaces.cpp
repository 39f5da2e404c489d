/*
 * Collects convex pieces as sets of outward planes with a bounding box, then copies a mesh without
 * the triangles that one piece encloses. Add the solids before calling Without, in the same
 * coordinates as the mesh.
 */
#include "frontend/models/BuriedFaces.h"

#include <glm/glm.hpp>

namespace frontend {
namespace {

// Corners closer than this to a solid's surface count as on it (metres at frog size 1).
constexpr float kMargin = 1e-4f;

}  // namespace

void BuriedFaces::AddSolid(const Mesh& piece) {
    const auto& v = piece.Vertices();
    // Four triangles of three corners are the fewest that can close a solid.
    if (v.size() < 12) return;
    Solid solid;
    solid.lo = solid.hi = v[0].position;
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        const engine::Vec3 n =
            glm::cross(v[i + 1].position - v[i].position, v[i + 2].position - v[i].position);
        const float len = glm::length(n);
        for (size_t k = 0; k < 3; ++k) {
            solid.lo = glm::min(solid.lo, v[i + k].position);
            solid.hi = glm::max(solid.hi, v[i + k].position);
        }
        // A triangle squeezed to a line has no usable normal; its corners still count for the
        // bounds.
        if (len < 1e-12f) continue;
        const engine::Vec3 unit = n / len;
        solid.planes.push_back({unit, glm::dot(unit, v[i].position)});
    }
    solids_.push_back(std::move(solid));
}

bool BuriedFaces::Inside(const Solid& solid, const engine::Vec3& p) const {
    if (glm::any(glm::lessThan(p, solid.lo)) || glm::any(glm::greaterThan(p, solid.hi)))
        return false;
    // A point on a plane has distance 0, above -0.0001, so it is outside. That keeps a solid's own
    // faces from being dropped.
    for (const Plane& plane : solid.planes)
        if (glm::dot(plane.normal, p) - plane.offset > -kMargin) return false;
    return true;
}

Mesh BuriedFaces::Without(const Mesh& part) const {
    Mesh out;
    const auto& v = part.Vertices();
    auto& kept = out.Vertices();
    kept.reserve(v.size());
    for (size_t i = 0; i + 2 < v.size(); i += 3) {
        bool buried = false;
        for (const Solid& solid : solids_) {
            // One convex solid must hold all three corners; only then is the whole triangle inside
            // it.
            if (Inside(solid, v[i].position) && Inside(solid, v[i + 1].position) &&
                Inside(solid, v[i + 2].position)) {
                buried = true;
                break;
            }
        }
        if (!buried)
            kept.insert(kept.end(), v.begin() + static_cast<long>(i),
                        v.begin() + static_cast<long>(i + 3));
    }
    return out;
}

}  // namespace frontend
