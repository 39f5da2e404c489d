#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  public:
    float radius = 0.5f;
    float height = 2.0f;  // whole length, both caps included
    int direction = 1;    // axis of the length: 0 x, 1 y, 2 z

    template <class F>
    static void DescribeFields(F& f) {
        Collider::DescribeFields(f);
        f.Field("radius", &CapsuleCollider::radius, {0, 100});
        f.Field("height", &CapsuleCollider::height, {0, 100});
        f.Field("direction", &CapsuleCollider::direction, {0, 2});
    }
    ColliderShape Shape() const override;
};

}  // namespace engine
