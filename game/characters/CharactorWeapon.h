#pragma once
// The weapon a frog holds and swings up and down without pause. It is emitted from the
// record's usingWeapon on every spawn and attached harmless; ActiveWeapon makes it lethal.
// Eating a weapon lying on the map replaces the held one; OnEnd drops it (the frog died).
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/characters/BaseCharactorModule.h"
#include "game/match/IWeaponHolder.h"
#include "game/match/WeaponItem.h"

namespace game {

class CharactorWeapon : public BaseCharactorModule, public IWeaponHolder {
  public:
    engine::Quat targetRotate = engine::QuatIdentity();
    engine::Quat rotateUp = engine::QuatIdentity();
    engine::Quat rotateDown = engine::QuatIdentity();
    float rotateSpeed = 0.0f;  // the swing's slerp rate per fixed step, from the weapon

    template <class F>
    static void DescribeFields(F& f) {
        BaseCharactor::DescribeFields(f);
    }

    WeaponItem* Weapon() const { return weapon_.Get(); }

    void Init() override;

    void AttachWeapon(WeaponItem& newWeapon);
    void DetachWeapon();
    // The held weapon's strike sound.
    void Attack();

    // ---- state actions
    void OnCollectDone();
    void ActiveWeapon();
    void OnEnd();
    void RotateWeapon();
    void StopRotateWeapon() { swing_.Stop(); }

    // ---- IWeaponHolder
    engine::Component& HolderComponent() override { return *this; }
    bool HolderIsBoss() const override;
    float HolderJumpDistance() const override;

  private:
    engine::Routine IE_Swing();
    engine::Weak<WeaponItem> weapon_;
    engine::RoutineHandle swing_;

  protected:
    std::span<const State> DataStates() const override;
};

}  // namespace game
