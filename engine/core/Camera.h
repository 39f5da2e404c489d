#pragma once
// A perspective (or orthographic) camera looking along its object's forward axis (+Z).
// Screen points are in pixels from the bottom-left corner; their z is the distance in
// front of the camera (negative behind it).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Camera : public Component {
  public:
    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    bool orthographic = false;
    float orthographicSize = 5.0f;  // half the view's height, world units
    Color backgroundColor{0.35f, 0.65f, 0.85f, 1.0f};
    int depth = 0;  // cameras draw in increasing depth

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("fieldOfView", &Camera::fieldOfView, {1, 179});
        f.Field("nearClipPlane", &Camera::nearClipPlane, {0.001, 1000});
        f.Field("farClipPlane", &Camera::farClipPlane, {0.01, 100000});
        f.Field("orthographic", &Camera::orthographic);
        f.Field("orthographicSize", &Camera::orthographicSize, {0.001, 10000});
        f.Field("backgroundColor", &Camera::backgroundColor);
        f.Field("depth", &Camera::depth);
    }

    float aspect() const;
    Vec3 WorldToViewportPoint(const Vec3& world) const;
    Vec3 WorldToScreenPoint(const Vec3& world) const;
    // A point at depth z (distance in front of the camera) under a screen point.
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;
    Vec3 ViewportToWorldPoint(const Vec3& viewport) const;

    Mat4 ViewMatrix() const;        // world to camera (x right, y up, z forward)
    Mat4 ProjectionMatrix() const;  // for renderers: OpenGL clip space

    // The camera tagged "MainCamera" of the loaded scenes, else the first one found.
    static Camera* main();

    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

  private:
    // The cameras that run, so main() need not walk the scenes every frame.
    static inline std::vector<Camera*> running_;
};

}  // namespace engine
