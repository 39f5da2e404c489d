#pragma once
// How trigger contacts leave the physics world. One contact is one pair of colliders,
// reported once per fixed step; the scene binding hands it to both objects' hooks.
#include <cstdint>

#include "engine/physics/PhysicsTypes.h"

namespace engine {

// first < second always, so a pair has one spelling and sorts the same way every run.
// The owners are copied in so an exit can still be routed after a collider is destroyed.
struct TriggerContact {
    ColliderId first;
    ColliderId second;
    OwnerKey firstOwner = 0;
    OwnerKey secondOwner = 0;

    bool SamePair(const TriggerContact& o) const { return first == o.first && second == o.second; }
    // Order of pairs: by first collider, then by second.
    bool operator<(const TriggerContact& o) const {
        return first != o.first ? first < o.first : second < o.second;
    }
};

enum class ContactPhase : std::uint8_t { Enter, Stay, Exit };

struct ContactEvent {
    ContactPhase phase = ContactPhase::Enter;
    TriggerContact contact;
};

// Listeners run inside PhysicsWorld::Step. They may enable, disable, create and destroy
// colliders and move bodies; such changes show in the next step's contacts.
class ContactListener {
  public:
    virtual ~ContactListener() = default;
    virtual void OnTriggerEnter(const TriggerContact& contact) {}
    virtual void OnTriggerStay(const TriggerContact& contact) {}
    virtual void OnTriggerExit(const TriggerContact& contact) {}
};

}  // namespace engine
