#pragma once
// A collider's shape placed in the world: what the narrow phase and the ray casts use.
#include "engine/physics/Aabb.h"
#include "engine/physics/ColliderShape.h"

namespace engine {

struct WorldShape {
    ShapeType type = ShapeType::Sphere;
    Vec3 center{0.0f};    // sphere and box centre, capsule mid point
    Vec3 segmentA{0.0f};  // capsule core segment; both equal center for a sphere
    Vec3 segmentB{0.0f};
    float radius = 0.0f;             // sphere and capsule
    Quat rotation = QuatIdentity();  // box
    Vec3 halfExtents{0.0f};          // box

    // Scale follows the usual rule for shapes that cannot shear: a sphere takes the
    // largest scale, a capsule's radius the larger of its two cross axes, a box each axis.
    static WorldShape Make(const ColliderShape& shape, const Pose& frame);

    Aabb Bounds() const;
};

}  // namespace engine
