/*
 * A collider that presents itself as a sphere of its own radius around the inherited center.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    float radius = 0.5f;

    template <class F>
    static void DescribeFields(F& f) {
        // The inherited fields are described before radius.
        Collider::DescribeFields(f);
        f.Field("radius", &SphereCollider::radius, {0, 100});
    }
    ColliderShape Shape() const override { return ColliderShape::Sphere(radius, center); }
};

}  // namespace engine
