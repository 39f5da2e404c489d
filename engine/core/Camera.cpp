#include "engine/core/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"

namespace engine {

PB_COMPONENT(Camera);

float Camera::aspect() const {
    return static_cast<float>(Screen::width()) / static_cast<float>(Screen::height());
}

Vec3 Camera::WorldToViewportPoint(const Vec3& world) const {
    const Transform& t = transform();
    const Vec3 p = glm::inverse(t.rotation()) * (world - t.position());
    float x, y;
    if (orthographic) {
        x = p.x / (orthographicSize * aspect());
        y = p.y / orthographicSize;
    } else {
        const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        const float z = std::abs(p.z) < 1e-6f ? (p.z < 0 ? -1e-6f : 1e-6f) : p.z;
        x = (p.x / z) / (tanHalf * aspect());
        y = (p.y / z) / tanHalf;
    }
    return Vec3((x + 1.0f) * 0.5f, (y + 1.0f) * 0.5f, p.z);
}

Vec3 Camera::WorldToScreenPoint(const Vec3& world) const {
    const Vec3 v = WorldToViewportPoint(world);
    return Vec3(v.x * static_cast<float>(Screen::width()),
                v.y * static_cast<float>(Screen::height()), v.z);
}

Vec3 Camera::ViewportToWorldPoint(const Vec3& viewport) const {
    const float x = viewport.x * 2.0f - 1.0f;
    const float y = viewport.y * 2.0f - 1.0f;
    Vec3 local;
    if (orthographic) {
        local = Vec3(x * orthographicSize * aspect(), y * orthographicSize, viewport.z);
    } else {
        const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        local = Vec3(x * tanHalf * aspect() * viewport.z, y * tanHalf * viewport.z, viewport.z);
    }
    return transform().position() + transform().rotation() * local;
}

Vec3 Camera::ScreenToWorldPoint(const Vec3& screen) const {
    return ViewportToWorldPoint(Vec3(screen.x / static_cast<float>(Screen::width()),
                                     screen.y / static_cast<float>(Screen::height()), screen.z));
}

Mat4 Camera::ViewMatrix() const {
    const Transform& t = transform();
    return glm::mat4_cast(glm::inverse(t.rotation())) * glm::translate(Mat4(1.0f), -t.position());
}

Mat4 Camera::ProjectionMatrix() const {
    // Camera space looks down +Z; OpenGL clip space looks down -Z, so z is flipped.
    Mat4 flip(1.0f);
    flip[2][2] = -1.0f;
    Mat4 proj =
        orthographic
            ? glm::ortho(-orthographicSize * aspect(), orthographicSize * aspect(),
                         -orthographicSize, orthographicSize, nearClipPlane, farClipPlane)
            : glm::perspective(glm::radians(fieldOfView), aspect(), nearClipPlane, farClipPlane);
    return proj * flip;
}

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Scene* scene : {&SceneManager::ActiveScene(), &SceneManager::PersistentScene()})
        for (GameObject* root : scene->GetRootGameObjects())
            for (Camera* c : root->GetComponentsInChildren<Camera>()) {
                if (c->gameObject()->CompareTag("MainCamera") && c->isActiveAndEnabled()) return c;
                if (first == nullptr && c->isActiveAndEnabled()) first = c;
            }
    return first;
}

}  // namespace engine
