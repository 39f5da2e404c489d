/*
 * Reads and writes the pose straight through the object's transform, and ties the body's
 * registration with Physics to its enabling and destruction.
 */
#include "engine/physics/Rigidbody.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics.h"

namespace engine {
PB_COMPONENT(Rigidbody);

Vec3 Rigidbody::position() const {
    return transform().position();
}

Quat Rigidbody::rotation() const {
    return transform().rotation();
}

void Rigidbody::setPosition(const Vec3& position) {
    pendingPosition_.reset();  // a teleport overrides an earlier move request
    transform().setPosition(position);
}

void Rigidbody::setRotation(const Quat& rotation) {
    pendingRotation_.reset();
    transform().setRotation(rotation);
}

void Rigidbody::OnEnable() {
    Physics::Register(this);
}

void Rigidbody::OnDestroy() {
    Physics::Unregister(this);
}

Rigidbody::~Rigidbody() {
    // Covers destruction without a prior OnDestroy; after one, this is a second Unregister for the
    // same body.
    Physics::Unregister(this);
}

}  // namespace engine
