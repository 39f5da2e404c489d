#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    Vec3 size{1.0f};  // whole edge lengths along the object's axes

    template <class F>
    static void DescribeFields(F& f) {
        Collider::DescribeFields(f);
        f.Field("size", &BoxCollider::size, {0, 1000});
    }
    ColliderShape Shape() const override { return ColliderShape::Box(size * 0.5f, center); }
};

}  // namespace engine
