/*
 * Gives bot tasks one way to steer a frog, whichever mechanism moves it. SetData must come first,
 * as the helpers work on the frog it stores. Movement and jump calls ask EnemyController for legs
 * each time and use them if there are some; otherwise they go through the frog's states and its
 * navigation module.
 */
#include "game/bots/TaskCoroutine.h"

#include <memory>

#include "engine/core/Transform.h"
#include "game/bots/EnemyController.h"
#include "game/bots/FrogTask.h"
#include "game/bots/IBotLegs.h"
#include "game/characters/CharactorNavMeshAgent.h"
#include "game/characters/CharactorWeapon.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/StateTransferData.h"
#include "game/foundation/WaitForSecondsCache.h"

namespace game {

void TaskCoroutine::SetData(MainCharactor* _main, FrogTask* _task) {
    main = _main;
    task = _task;
    // Looked up once, so a navigation module the frog gains later is not seen until SetData runs
    // again.
    charactorNav = main ? main->GetModule<CharactorNavMeshAgent>() : nullptr;
}

engine::Routine TaskCoroutine::IE_Task() {
    co_await engine::NextFrame{};
}

const engine::WaitForSeconds& TaskCoroutine::delay() {
    return WaitForSecondsCache::Get(kDelay);
}

void TaskCoroutine::SetDestination(const engine::Vec3& destination) {
    if (main == nullptr) return;
    if (IBotLegs* legs = EnemyController::LegsOf(*main)) {
        legs->SetDestination(destination);
        return;
    }
    // The destination travels as transfer data, because a state change has no parameter for a
    // point.
    main->ChangeState(CharactorState::EnemySetDestination, CharactorState::None, nullptr,
                      std::make_shared<EnemyDestinationTransferData>(destination));
}

void TaskCoroutine::PressJump() {
    if (main == nullptr) return;
    if (IBotLegs* legs = EnemyController::LegsOf(*main)) {
        legs->PressJump();
        return;
    }
    main->ChangeState(CharactorState::InputJump);
}

// Reports arrival when there is no frog or no navigation, so a task waiting to arrive does not
// wait forever.
bool TaskCoroutine::IsReachDestination() const {
    if (main != nullptr)
        if (IBotLegs* legs = EnemyController::LegsOf(*main)) return legs->IsReachDestination();
    // Without legs of any kind there is nowhere to walk.
    return charactorNav == nullptr || charactorNav->IsReachDestination();
}

engine::Vec3 TaskCoroutine::Position() const {
    return main ? main->transform().position() : engine::Vec3(0.0f);
}

// Null means no frog, no weapon module, or a module whose Weapon returns null.
WeaponItem* TaskCoroutine::HeldWeapon() const {
    if (main == nullptr) return nullptr;
    CharactorWeapon* weapon = main->GetModule<CharactorWeapon>();
    return weapon ? weapon->Weapon() : nullptr;
}

}  // namespace game
