/*
 * Turns a frog's rigidbody a little per Rotate_Update toward a wanted heading. The heading comes
 * from moveDirection, set by the stick or reset to the body's own by Rotate_Start, unless
 * targetEat holds an item, which then wins. RotateEat_Start and RotateEat_Stop set and clear that
 * item, and canRotate holds back Rotate_Update but not the end-of-match turn.
 */
#include "game/characters/CharactorRotate.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/StateAction.h"
#include "game/foundation/Item.h"

namespace game {

PB_COMPONENT(CharactorRotate);
PB_STATE_ACTION(CharactorRotate, Rotate_Start);
PB_STATE_ACTION(CharactorRotate, Rotate_Update);
PB_STATE_ACTION(CharactorRotate, Rotate_Stop);
PB_STATE_ACTION(CharactorRotate, RotateEat_Start);
PB_STATE_ACTION(CharactorRotate, RotateEat_Stop);
PB_STATE_ACTION(CharactorRotate, ForceRotateMove);
PB_STATE_ACTION(CharactorRotate, OnEndGame);
PB_STATE_ACTION(CharactorRotate, EnableRotate);
PB_STATE_ACTION(CharactorRotate, DisableRotate);

namespace {
constexpr float kSteerDeadZone = 0.1f;
constexpr float kTooClose = 0.00001f;
constexpr float kEndGameYaw = 180.0f;  // the yaw the player's frog is spawned with
}  // namespace

void CharactorRotate::Init() {
    if (targetRigid == nullptr && root != nullptr)
        targetRigid = root->gameObject()->GetComponent<engine::Rigidbody>();
    // Forgets a meal left from an earlier life, which would otherwise pull the new heading.
    targetEat.Reset();
    moveDirection = BodyForward();
}

engine::Vec3 CharactorRotate::BodyForward() const {
    if (targetRigid != nullptr) return engine::Forward(targetRigid->rotation());
    return root != nullptr ? root->transform().forward() : transform().forward();
}

engine::Vec3 CharactorRotate::BodyPosition() const {
    if (targetRigid != nullptr) return targetRigid->position();
    return root != nullptr ? root->transform().position() : transform().position();
}

void CharactorRotate::SetInputPos(const engine::Vec3& v) {
    // Releasing the stick stores the heading of this moment, so a turn still under way stops there
    // rather than running on to the old target.
    moveDirection = glm::length(v) > kSteerDeadZone ? glm::normalize(v) : BodyForward();
}

void CharactorRotate::Rotate_Start() {
    moveDirection = BodyForward();
}

void CharactorRotate::Rotate_Update() {
    if (!canRotate || targetRigid == nullptr || !data) return;
    engine::Vec3 wanted = moveDirection;
    // Get gives null once the item is destroyed, so steering takes over again even if
    // RotateEat_Stop has not run.
    if (engine::GameObject* eat = targetEat.Get()) {
        wanted = eat->transform().position() - BodyPosition();
        // Turning only about the up axis: the item rises to the mouth, and a pitched body
        // would carry the frog up or down with its forward direction.
        wanted.y = 0.0f;
        if (glm::length(wanted) < kTooClose) return;
    }
    // A zero heading has no direction to normalize, and the look rotation built from it would be
    // invalid.
    if (glm::length(wanted) < kTooClose) return;
    const engine::Quat look = glm::quatLookAtLH(glm::normalize(wanted), engine::Vec3(0, 1, 0));
    // At rotateSpeed 8 a 0.05 s frame covers 0.4 of the angle left; from 0.125 s up the cap makes
    // the turn complete in one frame.
    const float t = std::clamp(data->rotateSpeed.Value() * engine::Time::deltaTime(), 0.0f, 1.0f);
    targetRigid->setRotation(glm::slerp(targetRigid->rotation(), look, t));
}

void CharactorRotate::RotateEat_Start() {
    const auto* collect = AsData<CollectTransferData>(GetTransferData(State::Collect));
    Item* item = collect ? collect->targetItem.Get() : nullptr;
    if (item == nullptr) {
        engine::Log::Error(gameObject()->name() + " eat data null");
        return;
    }
    targetEat = item->gameObject();
}

void CharactorRotate::ForceRotateMove() {
    ChangeState(State::Rotate);
}

void CharactorRotate::OnEndGame() {
    if (targetRigid == nullptr) return;
    // Set at once, with no slerp and no look at canRotate.
    targetRigid->setRotation(engine::QuatFromYawDegrees(kEndGameYaw));
}

std::span<const CharactorState> CharactorRotate::DataStates() const {
    static constexpr State kRead[] = {State::Collect};
    return kRead;
}

}  // namespace game
