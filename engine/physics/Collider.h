#pragma once
// Base of the collider components. The shape comes from the derived type's fields; the
// tag and layer are the object's. A collider takes part while it is enabled and its object
// active; disabling it ends its contacts (their exits come with the next fixed step).
// Field changes reach the world at the next fixed step or query.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Aabb.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

class Collider : public Component {
  public:
    bool isTrigger = false;
    Vec3 center{0.0f};  // offset of the shape in the object's frame

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("isTrigger", &Collider::isTrigger);
        f.Field("center", &Collider::center, {-1000, 1000});
    }

    // The shape in the object's frame, before the object's scale.
    virtual ColliderShape Shape() const = 0;

    // The nearest Rigidbody on this object or above it, or none. Asked for every collider
    // every step, so the kept answer is read here.
    Rigidbody* attachedRigidbody() const {
        if (gameObject() == nullptr) return nullptr;
        if (rigidbodyVersion_ != GameObject::HierarchyVersion()) FindRigidbody();
        return rigidbody_ != nullptr && !rigidbody_->destroyRequested() ? rigidbody_ : nullptr;
    }
    // World bounds as of the last sync (a disabled collider is not synced: it keeps those
    // it had when disabled); empty bounds at the origin when not registered.
    Aabb bounds() const;
    ColliderId colliderId() const { return id_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    ~Collider() override;

  private:
    friend class Physics;
    ColliderId id_;
    unsigned epoch_ = 0;
    // attachedRigidbody, cached until the hierarchy changes. Every destroy and every free
    // of a component or object changes the hierarchy version first, so the pointer is
    // never read after its body is gone.
    mutable std::uint64_t rigidbodyVersion_ = ~std::uint64_t{0};
    mutable Rigidbody* rigidbody_ = nullptr;
    void FindRigidbody() const;
    // The trigger hooks (a bit per contact phase) that a component on this object or on
    // its body's object may still want, as of a hierarchy version: a base hook marks
    // itself unwanted the first time it runs, and a delivery that found nobody wanting
    // its phase clears the bit, so contacts nobody hears cost no walk of the components.
    std::uint64_t hooksVersion_ = ~std::uint64_t{0};
    std::uint8_t hooks_ = 0;
    bool warnedLayer_ = false;
    // Enabled in the world: only these are synced each step; enabling syncs at once.
    bool inWorld_ = false;
    // The transform stamp its pose was last copied to the world at: of the object and all
    // above it when it stands alone, of those below the body's object when a body carries it.
    std::uint64_t syncedStamp_ = 0;
    Vec3 sentBodyScale_{1.0f};
    // The fields as last handed to the world; a sync hands over only what differs.
    bool fieldsSent_ = false;
    BodyId sentBody_;
    std::string sentTag_;
    ColliderShape sentShape_;
    bool sentTrigger_ = false;
    int sentLayer_ = 0;
};

}  // namespace engine
