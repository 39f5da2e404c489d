/*
 * Ties a collider's life to its slot in the physics world: enabling registers it, disabling keeps
 * the slot but switches it off, and destruction gives it up.
 */
#include "engine/physics/Collider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

void Collider::FindRigidbody() const {
    rigidbody_ = gameObject()->GetComponentInParent<Rigidbody>();
    rigidbodyVersion_ = GameObject::HierarchyVersion();
}

Aabb Collider::bounds() const {
    // The epoch is compared first, since an id from before a Reset could match a slot of the new
    // world.
    if (epoch_ != Physics::Epoch() || !Physics::World().IsValid(id_)) return {};
    return Physics::World().ShapeInWorld(id_).Bounds();
}

void Collider::OnEnable() {
    Physics::Register(this);
}

void Collider::OnDisable() {
    inWorld_ = false;
    if (epoch_ == Physics::Epoch() && Physics::World().IsValid(id_))
        Physics::World().SetEnabled(id_, false);
}

void Collider::OnDestroy() {
    Physics::Unregister(this);
}

Collider::~Collider() {
    Physics::Unregister(this);
}

}  // namespace engine
