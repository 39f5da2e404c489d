/*
 * Keeps one weapon attached to the frog and drives its swing with a coroutine. Init and meals both
 * lead to AttachWeapon, which releases the old weapon, takes the swing settings from the new one
 * and restarts the swing. The weapon is held weakly, so each use checks that it still exists.
 */
#include "game/characters/CharactorWeapon.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/StateAction.h"
#include "game/characters/WeaponSwingPath.h"
#include "game/match/ItemSpawn.h"
#include "game/match/WeaponItem.h"

namespace game {

PB_COMPONENT(CharactorWeapon);
PB_STATE_ACTION(CharactorWeapon, OnCollectDone);
PB_STATE_ACTION(CharactorWeapon, ActiveWeapon);
PB_STATE_ACTION(CharactorWeapon, OnEnd);
PB_STATE_ACTION(CharactorWeapon, RotateWeapon);
PB_STATE_ACTION(CharactorWeapon, StopRotateWeapon);

namespace {

engine::Quat AboutX(float degrees) {
    return glm::angleAxis(glm::radians(degrees), engine::Vec3(1, 0, 0));
}

}  // namespace

void CharactorWeapon::Init() {
    if (!data) return;
    auto* weapon = ItemSpawn::Emit<WeaponItem>(data->usingWeapon);
    if (weapon != nullptr) AttachWeapon(*weapon);
}

bool CharactorWeapon::HolderIsBoss() const {
    return root != nullptr && root->isBoss;
}

float CharactorWeapon::HolderJumpDistance() const {
    return data ? data->jumpDistance.Value() : 0.0f;
}

// Detaching comes first, since it clears weapon_ and stops the old swing. RotateWeapon comes last
// because the routine needs weapon_ and both end rotations.
void CharactorWeapon::AttachWeapon(WeaponItem& newWeapon) {
    DetachWeapon();
    newWeapon.Attach(*this);
    const bool right = newWeapon.weaponPosition == WeaponPosition::Right;
    // The sides mirror each other: angles of 60 up and 30 down become -60 and +30 on the right,
    // +60 and -30 otherwise.
    rotateUp = AboutX(right ? -newWeapon.rotateAngleUp : newWeapon.rotateAngleUp);
    rotateDown = AboutX(right ? newWeapon.rotateAngleDown : -newWeapon.rotateAngleDown);
    rotateSpeed = newWeapon.rotateSpeed;
    weapon_ = &newWeapon;
    RotateWeapon();
}

void CharactorWeapon::DetachWeapon() {
    if (WeaponItem* w = weapon_.Get()) {
        // Cleared before Detach, so Weapon() already returns null while the weapon is being
        // released.
        weapon_.Reset();
        // Only a weapon still hanging here is dropped: one already taken elsewhere is not.
        if (w->charactorWeapon() == this) w->Detach();
    }
    weapon_.Reset();
    swing_.Stop();
}

void CharactorWeapon::Attack() {
    if (WeaponItem* w = weapon_.Get()) w->Attack();
}

void CharactorWeapon::RotateWeapon() {
    swing_.Stop();
    // On an inactive object no swing starts; the weapon stays held, and RotateWeapon must be
    // called again later.
    if (!gameObject()->activeInHierarchy()) return;
    swing_ = StartCoroutine(IE_Swing(), "WeaponSwing");
}

// Runs until the weapon is gone or the routine is stopped, starting towards rotateUp. Reaching one
// end makes the other the next target.
engine::Routine CharactorWeapon::IE_Swing() {
    targetRotate = rotateUp;
    WeaponSwingPath path;
    for (;;) {
        WeaponItem* w = weapon_.Get();
        if (w == nullptr) co_return;
        // The rate is capped at 1 so a fast weapon cannot slerp past its target: speed 10 with a
        // 0.02 s step gives 0.2, speed 80 gives 1.
        const WeaponSwingPath::Swing swing{
            rotateUp, rotateDown,
            std::clamp(rotateSpeed * engine::Time::fixedDeltaTime(), 0.0f, 1.0f)};
        switch (path.Advance(w->transform(), targetRotate, swing)) {
            case WeaponSwingPath::Reached::Raised:
                w->ActiveTrail(false);
                targetRotate = rotateDown;
                break;
            case WeaponSwingPath::Reached::Lowered:
                w->ActiveTrail(true);
                targetRotate = rotateUp;
                break;
            case WeaponSwingPath::Reached::None:
                break;
        }
        co_await engine::NextFrame{};
    }
}

void CharactorWeapon::OnCollectDone() {
    const auto* collect = AsData<CollectTransferData>(GetTransferData(State::Collect_Done));
    // Other food fails the cast and leaves the held weapon alone.
    auto* weapon = collect ? dynamic_cast<WeaponItem*>(collect->targetItem.Get()) : nullptr;
    if (weapon == nullptr) return;
    AttachWeapon(*weapon);
    // Unlike the weapon from Init, an eaten one is activated at once.
    ActiveWeapon();
}

void CharactorWeapon::ActiveWeapon() {
    if (WeaponItem* w = weapon_.Get()) w->Active(true);
}

void CharactorWeapon::OnEnd() {
    StopAllCoroutines();
    DetachWeapon();
}

std::span<const CharactorState> CharactorWeapon::DataStates() const {
    static constexpr State kRead[] = {State::Collect_Done};
    return kRead;
}

}  // namespace game
