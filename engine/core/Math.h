#pragma once
// Vector and rotation types of the engine. glm does the arithmetic; these names keep
// engine and game code independent of how it is spelled there.
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

using Vec2 = glm::vec2;
using Vec3 = glm::vec3;
using Vec4 = glm::vec4;
using Quat = glm::quat;
using Mat4 = glm::mat4;

// RGBA, each channel 0..1.
using Color = glm::vec4;

inline Quat QuatIdentity() {
    return Quat(1.0f, 0.0f, 0.0f, 0.0f);
}

// Euler angles in degrees, applied Z, then X, then Y (yaw last), as the game's content
// writes camera and spawn rotations.
inline Quat QuatFromEulerDegrees(const Vec3& degrees) {
    const Vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, Vec3(0, 1, 0)) * glm::angleAxis(r.x, Vec3(1, 0, 0)) *
           glm::angleAxis(r.z, Vec3(0, 0, 1));
}

// Rotation of yaw degrees around the up axis.
inline Quat QuatFromYawDegrees(float yaw) {
    return glm::angleAxis(glm::radians(yaw), Vec3(0, 1, 0));
}

// Forward is +Z, right is +X, up is +Y.
inline Vec3 Forward(const Quat& q) {
    return q * Vec3(0, 0, 1);
}

}  // namespace engine
