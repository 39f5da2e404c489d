#include "engine/physics/ColliderShape.h"

namespace engine {

ColliderShape ColliderShape::Sphere(float radius, const Vec3& center) {
    ColliderShape s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    s.center = center;
    return s;
}

ColliderShape ColliderShape::Capsule(float radius, float height, CapsuleAxis axis,
                                     const Vec3& center) {
    ColliderShape s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    s.height = height;
    s.axis = axis;
    s.center = center;
    return s;
}

ColliderShape ColliderShape::Box(const Vec3& halfExtents, const Vec3& center) {
    ColliderShape s;
    s.type = ShapeType::Box;
    s.halfExtents = halfExtents;
    s.center = center;
    return s;
}

bool ColliderShape::Sanitize() {
    bool changed = false;
    auto fix = [&changed](float& v) {
        if (!(v >= 0.0f)) {  // also catches NaN
            v = 0.0f;
            changed = true;
        }
    };
    fix(radius);
    fix(height);
    fix(halfExtents.x);
    fix(halfExtents.y);
    fix(halfExtents.z);
    return changed;
}

}  // namespace engine
