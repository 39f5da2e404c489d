#include "frontend/render/Camera.h"

#include <glm/gtc/matrix_transform.hpp>

namespace frontend {

using engine::Mat4;
using engine::Vec3;

void Camera::LookAt(const Vec3& target) {
    const Vec3 dir = target - position;
    if (glm::length(dir) < 1e-6f) return;
    // The left-handed look-at turns +Z (the engine's forward) onto the direction.
    rotation = glm::quatLookAtLH(glm::normalize(dir), Vec3(0, 1, 0));
}

Mat4 Camera::View() const {
    const Vec3 forward = rotation * Vec3(0, 0, 1);
    const Vec3 up = rotation * Vec3(0, 1, 0);
    // Left-handed like the engine's world: +X stays on the right of the screen.
    return glm::lookAtLH(position, position + forward, up);
}

Mat4 Camera::Projection(float aspect) const {
    return glm::perspectiveLH_NO(glm::radians(fovYDegrees), aspect, nearPlane, farPlane);
}

Vec3 Camera::WorldToScreen(const Vec3& world, float width, float height) const {
    const engine::Vec4 clip = Projection(width / height) * View() * engine::Vec4(world, 1.0f);
    if (clip.w <= 1e-6f) return Vec3(0.0f, 0.0f, -1.0f);
    const Vec3 ndc = Vec3(clip) / clip.w;
    return Vec3((ndc.x * 0.5f + 0.5f) * width, (0.5f - ndc.y * 0.5f) * height, clip.w);
}

}  // namespace frontend
