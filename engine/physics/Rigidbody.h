#pragma once
// A kinematic body: it carries the colliders on its object and below, and goes where it is
// moved. MovePosition and MoveRotation take effect in the next fixed step (the last request
// of each kind wins); setting position or rotation moves the object at once.
#include <cstdint>
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/PhysicsTypes.h"

namespace engine {

class Rigidbody : public Component {
  public:
    // Kept for content; every body is moved kinematically.
    bool isKinematic = true;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("isKinematic", &Rigidbody::isKinematic);
    }

    void MovePosition(const Vec3& position) { pendingPosition_ = position; }
    void MoveRotation(const Quat& rotation) { pendingRotation_ = rotation; }
    Vec3 position() const;
    Quat rotation() const;
    void setPosition(const Vec3& position);
    void setRotation(const Quat& rotation);

    BodyId bodyId() const { return id_; }

    void OnEnable() override;
    void OnDestroy() override;
    ~Rigidbody() override;

  private:
    friend class Physics;
    BodyId id_;
    unsigned epoch_ = 0;
    std::optional<Vec3> pendingPosition_;
    std::optional<Quat> pendingRotation_;
    // The object's transform stamp when its pose was last copied to the world (0: never).
    std::uint64_t syncedStamp_ = 0;
};

}  // namespace engine
