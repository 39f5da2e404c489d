#pragma once
// A perspective camera placed by position and rotation; looks along its local +Z
// (the engine's forward), up is +Y.
#include "engine/core/Math.h"

namespace frontend {

struct Camera {
    engine::Vec3 position{0.0f, 10.0f, -10.0f};
    engine::Quat rotation = engine::QuatIdentity();
    float fovYDegrees = 40.0f;
    float nearPlane = 0.1f;   // metres
    float farPlane = 200.0f;  // metres

    void LookAt(const engine::Vec3& target);
    engine::Mat4 View() const;
    engine::Mat4 Projection(float aspect) const;
    // Pixel position (origin top-left, y down) of a world point on a screen of the given
    // size; z of the result < 0 when the point is behind the camera.
    engine::Vec3 WorldToScreen(const engine::Vec3& world, float width, float height) const;
    bool operator==(const Camera&) const = default;
};

}  // namespace frontend
