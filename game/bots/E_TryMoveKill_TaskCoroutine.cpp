/*
 * Sends an armed bot to a point beside a rival and keeps it there as the rival moves. Run draws
 * the range and the time limit, FindTarget picks the rival and stores the offset for the weapon's
 * side, and IE_Task adds that offset to the rival's current position after each delay. The range
 * limits the choice of rival only; one already chased is followed beyond it.
 */
#include "game/bots/E_TryMoveKill_TaskCoroutine.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/CollectionUtil.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/MapPrefab.h"
#include "game/match/WeaponItem.h"

namespace game {

namespace {

float ScaleOf(const MainCharactor& frog) {
    // Without a data record the scale is taken as 1.
    return frog.data ? frog.data->scale.Value() : 1.0f;
}

}  // namespace

engine::Vec3 E_TryMoveKill_TaskCoroutine::OffsetFor(const engine::Vec3& baseOffset, float botScale,
                                                    float targetScale) {
    return baseOffset + engine::Vec3(botScale + targetScale - 2.0f);
}

void E_TryMoveKill_TaskCoroutine::Run() {
    targetFrog = nullptr;
    TargetRange = engine::Random::Range(2, 10);
    tryKillDuration = static_cast<float>(engine::Random::Range(3, 5));
    if (!FindTarget()) {
        targetFrog = nullptr;
        SetDestination(MapPrefab::RandomPoint());
    }
}

bool E_TryMoveKill_TaskCoroutine::FindTarget() {
    targetFrog = nullptr;
    WeaponItem* weapon = HeldWeapon();
    if (weapon == nullptr || main == nullptr) return false;
    const engine::Vec3 here = Position();
    const float range = static_cast<float>(TargetRange);
    const std::vector<MainCharactor*> rivals =
        ILiveContent::GetAll<MainCharactor>([&](MainCharactor* f) {
            return f != main && glm::distance(f->transform().position(), here) < range;
        });
    if (rivals.empty()) return false;
    MainCharactor* target = CollectionUtil::GetRandom(rivals);
    weaponPosition = weapon->weaponPosition;
    engine::Vec3 base = RightOffset;
    switch (weaponPosition) {
        case WeaponPosition::Left:
            base = LeftOffset;
            break;
        case WeaponPosition::Right:
            base = RightOffset;
            break;
        case WeaponPosition::Center:
            // A centred weapon has no side of its own, so one of the two is drawn at random and
            // kept for this chase.
            base = engine::Random::Range(0, 100) <= 50 ? RightOffset : LeftOffset;
            break;
    }
    targetOffset = OffsetFor(base, ScaleOf(*main), ScaleOf(*target));
    const engine::Vec3 p = target->transform().position() + targetOffset;
    // Checked before targetFrog is set, so a failed pick leaves no target and the destination
    // unchanged.
    if (!MapPrefab::IsValidePos(p)) return false;
    targetFrog = target;
    SetDestination(p);
    if (isFast) PressJump();
    return true;
}

engine::Routine E_TryMoveKill_TaskCoroutine::IE_Task() {
    for (;;) {
        co_await delay();
        tryKillDuration -= engine::Time::fixedDeltaTime();
        if (tryKillDuration <= 0.0f) co_return;
        if (MainCharactor* target = targetFrog.Get()) {
            if (target->GetState() == CharactorState::Die) co_return;
            const engine::Vec3 p = target->transform().position() + targetOffset;
            // While the point beside the rival is not valid, the last valid destination stands.
            if (MapPrefab::IsValidePos(p)) SetDestination(p);
        } else {
            // A failed search keeps the current destination, so the bot walks on and the task ends
            // on arrival.
            FindTarget();
            if (IsReachDestination()) co_return;
        }
    }
}

}  // namespace game
