#pragma once
// Ray against one world shape. A ray that starts inside a shape does not hit it, so a
// cast from inside a body reports what lies beyond it.
#include <optional>

#include "engine/physics/WorldShape.h"

namespace engine {

struct ShapeHit {
    float distance = 0.0f;  // along the ray, world units
    Vec3 normal{0.0f};      // unit surface normal at the hit, facing the ray's origin side
};

// direction must be unit length; maxDistance >= 0.
std::optional<ShapeHit> RaycastShape(const WorldShape& shape, const Vec3& origin,
                                     const Vec3& direction, float maxDistance);

}  // namespace engine
