/*
 * Converts points between world, viewport and screen space, builds the matrices for rendering, and
 * picks the main camera. The point conversions work in camera space from the object's position and
 * rotation, and the screen versions only scale the viewport ones by the size in pixels. Enabled
 * cameras enter themselves in a shared list of raw pointers, which main() searches, so each must
 * leave it before it is destroyed.
 */
#include "engine/core/Camera.h"

#include <algorithm>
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
    // Undoes the position first, then the rotation; the object's scale plays no part.
    const Vec3 p = glm::inverse(t.rotation()) * (world - t.position());
    float x, y;
    if (orthographic) {
        x = p.x / (orthographicSize * aspect());
        y = p.y / orthographicSize;
    } else {
        const float tanHalf = std::tan(glm::radians(fieldOfView) * 0.5f);
        // Keeps the divisor away from zero for a point in the camera's plane, without changing its
        // sign. The returned z is still the unadjusted p.z.
        const float z = std::abs(p.z) < 1e-6f ? (p.z < 0 ? -1e-6f : 1e-6f) : p.z;
        x = (p.x / z) / (tanHalf * aspect());
        // With a 90 degree field of view tanHalf is 1, so a point at y 5, z 10 gives 0.5 here and
        // 0.75 in the viewport.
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
        // The view widens in proportion to depth, so multiplying by z reverses the perspective
        // divide; at z 0 every viewport point lands on the camera itself.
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
    // The flip stands on the right, so it acts on the camera-space point before the projection
    // does.
    return proj * flip;
}

void Camera::OnEnable() {
    running_.push_back(this);
}

void Camera::OnDisable() {
    std::erase(running_, this);
}

Camera::~Camera() {
    // Erasing a pointer that OnDisable() already took out does nothing, so both may run.
    std::erase(running_, this);
}

namespace {

// Where an object comes in a walk of the active scene, then the persistent one, each root
// after root, parents before children: the scene's place, then sibling indices from the root.
std::vector<int> WalkOrder(const GameObject& object) {
    // Built from the object up to its root and then reversed: the third child of the second root
    // in the active scene gives {0, 1, 2}. A parent's list is a prefix of its child's, so it
    // compares as smaller.
    std::vector<int> order;
    for (const Transform* t = &object.transform(); t; t = t->parent())
        order.push_back(t->GetSiblingIndex());
    order.push_back(object.scene() == &SceneManager::ActiveScene() ? 0 : 1);
    std::reverse(order.begin(), order.end());
    return order;
}

}  // namespace

Camera* Camera::main() {
    Camera* best = nullptr;
    bool bestTagged = false;
    std::vector<int> bestOrder;
    for (Camera* c : running_) {
        if (!c->isActiveAndEnabled()) continue;
        const GameObject& object = *c->gameObject();
        const Scene* scene = object.scene();
        if (scene != &SceneManager::ActiveScene() && scene != &SceneManager::PersistentScene())
            continue;
        const bool tagged = object.CompareTag("MainCamera");
        // Once a tagged camera is held, untagged ones are out whatever their place.
        if (best != nullptr && bestTagged && !tagged) continue;
        if (best == nullptr) {
            best = c;
            bestTagged = tagged;
            continue;
        }
        // Worked out only when a second candidate turns up, so a single camera costs no hierarchy
        // walk.
        if (bestOrder.empty()) bestOrder = WalkOrder(*best->gameObject());
        std::vector<int> order = WalkOrder(object);
        // A tag beats position; between cameras alike in tag the earlier in the walk wins, so the
        // order in which they were enabled does not decide between different objects.
        if ((tagged && !bestTagged) || order < bestOrder) {
            best = c;
            bestTagged = tagged;
            bestOrder = std::move(order);
        }
    }
    return best;
}

}  // namespace engine
