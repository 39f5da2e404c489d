/*
 * Picks one available weapon in Run as the destination, then lets IE_Task check for arrival after
 * each delay; isNeedWeapon carries Run's decision to IE_Task.
 */
#include "game/bots/E_CollectWeapon_TaskCoroutine.h"

#include "engine/core/Transform.h"
#include "game/foundation/CollectionUtil.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/WeaponItem.h"

namespace game {

void E_CollectWeapon_TaskCoroutine::Run() {
    // Cleared before the early returns so that IE_Task does not act on an earlier run's choice.
    isNeedWeapon = false;
    if (HeldWeapon() != nullptr) return;
    const std::vector<WeaponItem*> weapons =
        ILiveContent::GetAll<WeaponItem>([](WeaponItem* w) { return w->isAvailable; });
    if (weapons.empty()) return;
    WeaponItem* weapon = CollectionUtil::GetRandom(weapons);
    isNeedWeapon = true;
    SetDestination(weapon->transform().position());
    PressJump();
}

engine::Routine E_CollectWeapon_TaskCoroutine::IE_Task() {
    if (!isNeedWeapon) co_return;
    for (;;) {
        co_await delay();
        if (IsReachDestination()) co_return;
    }
}

}  // namespace game
