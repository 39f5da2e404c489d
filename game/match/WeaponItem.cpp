/*
 * Moves a weapon between a holder, the ground and the pool. Attach hangs it on a holder; Detach
 * lets go and starts a jump, whose completion runs OnDropLanded, which either returns the weapon
 * to the pool or leaves it as a pickup on a glow. Attach, Detach and OnDespawn all kill the
 * running tweens, so a late landing cannot act on a weapon that has moved on. The glow is held
 * weakly and trusted only while the weapon is still below it in the hierarchy.
 */
#include "game/match/WeaponItem.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/TagManager.h"
#include "game/match/ItemSpawn.h"

namespace game {

PB_COMPONENT(WeaponItem);

namespace {

constexpr float kDropHeight = 0.1f;  // a dropped weapon lies just above the ground
constexpr float kDropJumpHeight = 1.0f;

}  // namespace

// Searches the hierarchy once, inactive children included, and keeps raw pointers; colliders or
// trails added or destroyed afterwards are not noticed.
void WeaponItem::CollectParts() {
    if (partsCollected_) return;
    partsCollected_ = true;
    cols_ = gameObject()->GetComponentsInChildren<engine::Collider>(true);
    trails_ = gameObject()->GetComponentsInChildren<WeaponTrail>(true);
}

const std::vector<engine::Collider*>& WeaponItem::cols() {
    CollectParts();
    return cols_;
}

const std::vector<WeaponTrail*>& WeaponItem::trails() {
    CollectParts();
    return trails_;
}

void WeaponItem::OnSpawn() {
    Item::OnSpawn();
    ActiveTrail(false);
    if (!sound_) sound_ = GetComponent<ContentSound>();
}

void WeaponItem::OnDespawn() {
    Item::OnDespawn();
    ActiveTrail(false);
    // A drop jump must not land, and kill, a weapon the pool has handed out again.
    KillTweens();
    LeaveDropFx();
}

void WeaponItem::ActiveTrail(bool isActive) {
    for (WeaponTrail* t : trails()) t->emitting = isActive;
}

void WeaponItem::Active(bool isActive) {
    const std::string& tag = TagManager::Get(TagID::Bullet);
    const int layer = engine::Physics::NameToLayer("Bullet");
    for (engine::Collider* c : cols()) {
        engine::GameObject* o = c->gameObject();
        o->setTag(tag);
        // A negative index means there is no layer of that name, and the object then keeps the one
        // it has.
        if (layer >= 0) o->setLayer(layer);
        c->setEnabled(isActive);
    }
}

void WeaponItem::Attack() {
    // A weapon copied outside the pool never had its spawn hook.
    if (!sound_) sound_ = GetComponent<ContentSound>();
    if (ContentSound* player = sound_.Get()) player->Play(kAttackSound);
}

void WeaponItem::KillTweens() {
    for (engine::TweenHandle& t : tweens_) t.Kill(false);
    tweens_.clear();
}

WeaponDropFx* WeaponItem::OwnedDropFx() const {
    WeaponDropFx* fx = weaponDropFx_.Get();
    // A glow that no longer carries this weapon went back to the pool already and may be
    // somebody else's by now.
    return fx != nullptr && transform().IsChildOf(&fx->transform()) ? fx : nullptr;
}

void WeaponItem::LeaveDropFx() {
    if (WeaponDropFx* fx = OwnedDropFx()) {
        // The weapon leaves before the glow is killed, so it does not go to the pool as the glow's
        // child; it keeps its world pose.
        transform().SetParent(nullptr, true);
        fx->Kill();
    }
    weaponDropFx_.Reset();
}

void WeaponItem::Attach(IWeaponHolder& parent) {
    KillTweens();
    Active(false);
    holder_ = &parent;
    holderLife_ = &parent.HolderComponent();
    isAvailable = false;
    // Looked up before the weapon changes parent: OwnedDropFx tests the parentage and would find
    // nothing after SetParent.
    WeaponDropFx* glow = OwnedDropFx();
    engine::Transform& t = transform();
    t.SetParent(&parent.HolderComponent().transform(), false);
    t.setLocalScale(engine::Vec3(1.0f));
    t.setLocalPosition(engine::Vec3(0.0f));
    t.setLocalRotation(engine::QuatIdentity());
    // After the move: the glow goes back to the pool without the weapon on it.
    if (glow != nullptr) glow->Kill();
    weaponDropFx_.Reset();
}

void WeaponItem::Detach() {
    // The holder's answers are read now, because the references to it are cleared just below.
    IWeaponHolder* holder = charactorWeapon();
    const bool holderIsBoss = holder != nullptr && holder->HolderIsBoss();
    const float jumpDistance = holder != nullptr ? holder->HolderJumpDistance() : 0.0f;
    // A dropped weapon credits nobody: only a held one can kill.
    holder_ = nullptr;
    holderLife_.Reset();

    Active(false);
    ActiveTrail(false);
    engine::Transform& t = transform();
    t.SetParent(nullptr, true);
    t.setLocalScale(engine::Vec3(1.0f));

    const engine::Vec3 at = t.position();
    engine::Vec3 p(at.x, kDropHeight, at.z);
    // Another frog's weapon flies backwards along its own forward axis: a jump distance of 3 lands
    // it 6 units behind. A boss's weapon comes down where it was, so the pickup lies at that spot.
    if (!holderIsBoss) p -= t.forward() * (2.0f * jumpDistance);

    KillTweens();
    const int r = engine::Random::Range(0, 360);
    engine::TweenHandle jump = engine::TweenJump(t, p, kDropJumpHeight, 1, kDropJumpDuration);
    // Both values are captured by copy, since the holder is already forgotten when the jump lands.
    jump.OnComplete([this, holderIsBoss, p] { OnDropLanded(holderIsBoss, p); });
    tweens_.push_back(jump);
    tweens_.push_back(engine::TweenRotation(t, engine::Vec3(0.0f, static_cast<float>(r), 90.0f),
                                            kDropTurnDuration));
}

void WeaponItem::OnDropLanded(bool holderWasBoss, engine::Vec3 landing) {
    // The jump is over and the turn, 1.0 s against 1.2 s, ended before it, so the handles are
    // dropped without a kill.
    tweens_.clear();
    if (!holderWasBoss) {
        Kill();
        return;
    }
    auto* fx = ItemSpawn::Emit<WeaponDropFx>(ItemID::Fx_Weapon_Drop);
    if (fx != nullptr) {
        engine::Transform& ft = fx->transform();
        ft.setLocalScale(engine::Vec3(1.0f));
        ft.setPosition(landing);
        weaponDropFx_ = fx;
        engine::Transform& t = transform();
        t.SetParent(&fx->weaponTf(), false);
        // The tilt about x depends on the hand: Right gets -225 degrees, Left and Center get -45.
        const float tilt = weaponPosition == WeaponPosition::Right ? -225.0f : -45.0f;
        t.setLocalRotation(engine::QuatFromEulerDegrees(engine::Vec3(tilt, 0.0f, 0.0f)));
        t.setLocalPosition(engine::Vec3(0.0f));
    }
    // Set even when no glow could be emitted; the weapon then lies bare where it landed but can
    // still be picked up.
    isAvailable = true;
}

}  // namespace game
