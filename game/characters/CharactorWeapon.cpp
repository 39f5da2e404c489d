#include "game/characters/CharactorWeapon.h"

#include <cmath>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/StateAction.h"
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

constexpr float kPoseReached = 1.0f;  // degrees

float AngleDegrees(const engine::Quat& a, const engine::Quat& b) {
    const float d = std::min(std::abs(glm::dot(a, b)), 1.0f);
    return glm::degrees(2.0f * std::acos(d));
}

// AngleDegrees(a, b) < kPoseReached, without the arc cosine away from the border: the
// angle is below 1 degree exactly when |dot| is above cos(0.5 degrees), 0.9999619. Within
// a band of about 200 float steps around it the angle itself decides, so the answer is
// always the one AngleDegrees gives.
bool PoseReached(const engine::Quat& a, const engine::Quat& b) {
    static_assert(kPoseReached == 1.0f, "the band below is worked out for 1 degree");
    constexpr float kSurelyBelow = 0.99997f;  // |dot| above: less than 1 degree apart
    constexpr float kSurelyAbove = 0.99995f;  // |dot| below: more than 1 degree apart
    const float d = std::abs(glm::dot(a, b));
    if (d >= kSurelyBelow) return true;
    if (d <= kSurelyAbove) return false;
    return AngleDegrees(a, b) < kPoseReached;
}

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

void CharactorWeapon::AttachWeapon(WeaponItem& newWeapon) {
    DetachWeapon();
    newWeapon.Attach(*this);
    const bool right = newWeapon.weaponPosition == WeaponPosition::Right;
    rotateUp = AboutX(right ? -newWeapon.rotateAngleUp : newWeapon.rotateAngleUp);
    rotateDown = AboutX(right ? newWeapon.rotateAngleDown : -newWeapon.rotateAngleDown);
    rotateSpeed = newWeapon.rotateSpeed;
    weapon_ = &newWeapon;
    RotateWeapon();
}

void CharactorWeapon::DetachWeapon() {
    if (WeaponItem* w = weapon_.Get()) {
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
    if (!gameObject()->activeInHierarchy()) return;
    swing_ = StartCoroutine(IE_Swing(), "WeaponSwing");
}

engine::Routine CharactorWeapon::IE_Swing() {
    targetRotate = rotateUp;
    for (;;) {
        WeaponItem* w = weapon_.Get();
        if (w == nullptr) co_return;
        engine::Transform& t = w->transform();
        const float k = std::clamp(rotateSpeed * engine::Time::fixedDeltaTime(), 0.0f, 1.0f);
        t.setLocalRotation(glm::slerp(t.localRotation(), targetRotate, k));
        if (PoseReached(t.localRotation(), rotateUp)) {
            w->ActiveTrail(false);
            targetRotate = rotateDown;
        } else if (PoseReached(t.localRotation(), rotateDown)) {
            w->ActiveTrail(true);
            targetRotate = rotateUp;
        }
        co_await engine::NextFrame{};
    }
}

void CharactorWeapon::OnCollectDone() {
    const auto* collect = AsData<CollectTransferData>(GetTransferData(State::Collect_Done));
    auto* weapon = collect ? dynamic_cast<WeaponItem*>(collect->targetItem.Get()) : nullptr;
    if (weapon == nullptr) return;
    AttachWeapon(*weapon);
    ActiveWeapon();
}

void CharactorWeapon::ActiveWeapon() {
    if (WeaponItem* w = weapon_.Get()) w->Active(true);
}

void CharactorWeapon::OnEnd() {
    StopAllCoroutines();
    DetachWeapon();
}

}  // namespace game
