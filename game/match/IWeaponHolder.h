#pragma once
// What a weapon needs to know of the frog module that holds it: where to hang, and how
// far to fall when its frog dies. The frog's weapon module implements it.
namespace engine {
class Component;
}

namespace game {

class IWeaponHolder {
  public:
    virtual ~IWeaponHolder() = default;
    // The component the weapon hangs on (its object's transform is the weapon's parent).
    virtual engine::Component& HolderComponent() = 0;
    // A boss's weapon stays on the map as a pickup when the boss dies.
    virtual bool HolderIsBoss() const = 0;
    // The holder's jump distance (world units): a dropped weapon lands twice that away.
    virtual float HolderJumpDistance() const = 0;
};

}  // namespace game
