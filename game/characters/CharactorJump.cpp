/*
 * Turns a jump press into a paid hop: InputJump_Start checks and charges the stamina, then enters
 * Jump, and Jump_Start moves the body with a tween whose completion asks for Jump_Stop. One tween
 * handle is kept, and it is killed on Init, on destruction and before each new hop.
 */
#include "game/characters/CharactorJump.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/navigation/NavSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/StateAction.h"

namespace game {

PB_COMPONENT(CharactorJump);
PB_STATE_ACTION(CharactorJump, InputJump_Start);
PB_STATE_ACTION(CharactorJump, Jump_Start);

void CharactorJump::Init() {
    if (targetRigid == nullptr && root != nullptr)
        targetRigid = root->gameObject()->GetComponent<engine::Rigidbody>();
    // A hop of the previous life must not land this one.
    jumpTween_.Kill();
}

void CharactorJump::OnDestroy() {
    jumpTween_.Kill();
    BaseCharactorModule::OnDestroy();
}

void CharactorJump::InputJump_Start() {
    if (!data) return;
    // Stamina equal to the cost is enough: 20 pays for a jump of 20, 19 does not.
    if (data->stamina.Value() < data->jumpStamina.Value() || GetState() == State::Jump) return;
    ChangeState(State::StaminaChange, State::None, nullptr,
                std::make_shared<StaminaChangeData>(-data->jumpStamina.Value()));
    ChangeState(State::Jump);
}

void CharactorJump::Jump_Start() {
    if (targetRigid == nullptr || !data) return;
    engine::Transform& body = targetRigid->transform();
    const float distance = data->jumpDistance.Value();
    const engine::Vec3 from = body.position();
    engine::Vec3 to = from + body.forward() * distance;
    // The landing stays on the walkable area, like every other move of a frog.
    const engine::NavSystem& nav = engine::NavSystem::Main();
    if (nav.hasMesh())
        if (auto walkable = nav.MoveAlongSurface(from, to)) to = *walkable;
    const float speed = data->jumpSpeed.Value();
    // Time follows the full jumpDistance even when the surface shortened the path: 3 units at
    // speed 6 take 0.5 s. A speed of zero or less gives duration 0 and avoids the division.
    const float duration = speed > 0.0f ? distance / speed : 0.0f;
    jumpTween_.Kill();
    jumpTween_ = engine::TweenJump(body, to, distance, 1, duration);
    // The completion callback captures this, so the tween is tied to the module's lifetime.
    jumpTween_.SetLink(*this);
    jumpTween_.OnComplete([this] { ChangeState(State::Jump_Stop); });
}

}  // namespace game
