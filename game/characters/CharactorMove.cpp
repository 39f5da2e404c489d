/*
 * Moves a frog by writing a new position to its rigidbody in Move_Update. The heading sits in
 * moveDirection: Move_Start resets it, SetInputPos turns it with the stick, and Move_Update
 * stretches it by speed and frame time, then lets the navigation mesh bend the step. Init finds
 * the body and closes the input gate, so the start delay has to be marked finished before the
 * stick has any effect.
 */
#include "game/characters/CharactorMove.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavSystem.h"
#include "engine/physics/Rigidbody.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/StateAction.h"

namespace game {

PB_COMPONENT(CharactorMove);
PB_STATE_ACTION(CharactorMove, Move_Start);
PB_STATE_ACTION(CharactorMove, Move_Update);
PB_STATE_ACTION(CharactorMove, StartDelayFinish);
PB_STATE_ACTION(CharactorMove, EnableMove);
PB_STATE_ACTION(CharactorMove, DisableMove);

namespace {
constexpr float kSteerDeadZone = 0.1f;
}

bool CharactorMove::canMove() const {
    if (root != nullptr && root->isTut) return false;
    return canMove_;
}

void CharactorMove::Init() {
    if (targetRigid == nullptr && root != nullptr)
        targetRigid = root->gameObject()->GetComponent<engine::Rigidbody>();
    startDelayFinished_ = false;
    moveDirection = engine::Vec3(0.0f);
}

engine::Vec3 CharactorMove::BodyForward() const {
    if (targetRigid != nullptr) return engine::Forward(targetRigid->rotation());
    return root != nullptr ? root->transform().forward() : transform().forward();
}

void CharactorMove::SetInputPos(const engine::Vec3& v) {
    if (!startDelayFinished_) return;
    // Once autoMove is set, a later Move_Start heads along the body instead of standing still.
    // Input of length 0.1 or less takes the body's heading, which also keeps a zero vector out of
    // normalize.
    if (data) data->autoMove.SetValue(true);
    moveDirection = glm::length(v) > kSteerDeadZone ? glm::normalize(v) : BodyForward();
}

void CharactorMove::Move_Start() {
    canMove_ = true;
    moveDirection = data && data->autoMove.Value() ? BodyForward() : engine::Vec3(0.0f);
}

void CharactorMove::Move_Update() {
    if (!canMove() || targetRigid == nullptr || !data) return;
    const engine::Vec3 from = targetRigid->position();
    // A unit heading at moveSpeed 5 over a 0.02 s frame gives a step of 0.1.
    engine::Vec3 to = from + moveDirection * data->moveSpeed.Value() * engine::Time::deltaTime();
    const engine::NavSystem& nav = engine::NavSystem::Main();
    if (nav.hasMesh())
        if (auto walkable = nav.MoveAlongSurface(from, to)) to = *walkable;
    // Moved at once rather than at the next fixed step, so a frame without a fixed step
    // still moves the frog and the contacts of the next step see where it is.
    targetRigid->setPosition(to);
}

}  // namespace game
