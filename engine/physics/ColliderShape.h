#pragma once
// The shape of a collider in its own frame. Sizes are in the frame's units before its
// scale: a frame scaled by 2 doubles every size, the way a growing frog's collider grows.
#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

enum class ShapeType : std::uint8_t { Sphere, Capsule, Box };

// The frame axis a capsule's length runs along.
enum class CapsuleAxis : std::uint8_t { X = 0, Y = 1, Z = 2 };

// Position, rotation and scale of a collider's frame.
struct Pose {
    Vec3 position{0.0f};
    Quat rotation = QuatIdentity();
    Vec3 scale{1.0f};
};

struct ColliderShape {
    ShapeType type = ShapeType::Sphere;
    Vec3 center{0.0f};    // offset of the shape in its frame
    float radius = 0.5f;  // sphere and capsule
    float height = 2.0f;  // capsule: whole length, both caps included
    CapsuleAxis axis = CapsuleAxis::Y;
    Vec3 halfExtents{0.5f};  // box, along the frame's axes

    static ColliderShape Sphere(float radius, const Vec3& center = Vec3(0.0f)) {
        ColliderShape s;
        s.type = ShapeType::Sphere;
        s.radius = radius;
        s.center = center;
        return s;
    }
    static ColliderShape Capsule(float radius, float height, CapsuleAxis axis = CapsuleAxis::Y,
                                 const Vec3& center = Vec3(0.0f)) {
        ColliderShape s;
        s.type = ShapeType::Capsule;
        s.radius = radius;
        s.height = height;
        s.axis = axis;
        s.center = center;
        return s;
    }
    static ColliderShape Box(const Vec3& halfExtents, const Vec3& center = Vec3(0.0f)) {
        ColliderShape s;
        s.type = ShapeType::Box;
        s.halfExtents = halfExtents;
        s.center = center;
        return s;
    }

    // Negative sizes are meaningless; they become 0 and the caller is told by the result.
    bool Sanitize();

    bool operator==(const ColliderShape&) const = default;
};

}  // namespace engine
