/*
 * Turns a collider's local shape and its pose into world coordinates, then bounds the result. Make
 * stores a sphere as a segment of zero length, so Bounds covers spheres and capsules with one
 * formula and needs a separate path just for boxes.
 */
#include "engine/physics/WorldShape.h"

#include <algorithm>
#include <cmath>

namespace engine {

WorldShape WorldShape::Make(const ColliderShape& shape, const Pose& frame) {
    const Vec3 s = glm::abs(frame.scale);
    WorldShape w;
    w.type = shape.type;
    // A shape centred on its frame skips the turn of a zero offset (the same numbers).
    w.center = shape.center == Vec3(0.0f)
                   ? frame.position
                   : frame.position + frame.rotation * (frame.scale * shape.center);
    w.segmentA = w.center;
    w.segmentB = w.center;
    w.rotation = frame.rotation;
    switch (shape.type) {
        case ShapeType::Sphere:
            w.radius = shape.radius * std::max({s.x, s.y, s.z});
            break;
        case ShapeType::Capsule: {
            const int a = static_cast<int>(shape.axis);
            const float along = s[a];
            // The modulo picks the two axes other than a: for axis 1 they are 2 and 0.
            const float across = std::max(s[(a + 1) % 3], s[(a + 2) % 3]);
            w.radius = shape.radius * across;
            // The height includes both round caps. With height 2, radius 0.5 and unit scale, half
            // is 0.5; a height below the diameter gives 0, which leaves a sphere.
            const float half = std::max(shape.height * along * 0.5f - w.radius, 0.0f);
            Vec3 local(0.0f);
            local[a] = 1.0f;
            const Vec3 dir = frame.rotation * local;
            w.segmentA = w.center - dir * half;
            w.segmentB = w.center + dir * half;
            break;
        }
        case ShapeType::Box:
            w.halfExtents = shape.halfExtents * s;
            break;
    }
    return w;
}

Aabb WorldShape::Bounds() const {
    if (type == ShapeType::Box) {
        const glm::mat3 r = glm::mat3_cast(rotation);
        Vec3 extent(0.0f);
        // r[i] is the box's own axis i in world space; summing the absolute reach of the three
        // gives the tightest axis-aligned box.
        for (int i = 0; i < 3; ++i) extent += glm::abs(r[i]) * halfExtents[i];
        return {center - extent, center + extent};
    }
    const Vec3 lo = glm::min(segmentA, segmentB);
    const Vec3 hi = glm::max(segmentA, segmentB);
    return {lo - Vec3(radius), hi + Vec3(radius)};
}

}  // namespace engine
