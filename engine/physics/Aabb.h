#pragma once
// Axis-aligned bounds in world space, the currency of the broad phase.
#include "engine/core/Math.h"

namespace engine {

struct Aabb {
    Vec3 min{0.0f};
    Vec3 max{0.0f};

    // Touching bounds count as overlapping, like touching shapes.
    bool Overlaps(const Aabb& o) const {
        return min.x <= o.max.x && o.min.x <= max.x && min.y <= o.max.y && o.min.y <= max.y &&
               min.z <= o.max.z && o.min.z <= max.z;
    }
    bool Contains(const Vec3& p) const {
        return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y && p.z >= min.z &&
               p.z <= max.z;
    }
    Aabb Expanded(float by) const { return {min - Vec3(by), max + Vec3(by)}; }
};

}  // namespace engine
