/*
 * Builds a loop of world points around the bot in Run and walks it in IE_Task, one destination at
 * a time. Run tries the offset templates for the weapon's side in order and keeps the first whose
 * points are all valid on the map; isPathOK tells IE_Task whether one was found.
 */
#include "game/bots/E_MoveSpinAround_TaskCoroutine.h"

#include "engine/core/Random.h"
#include "game/match/MapPrefab.h"
#include "game/match/WeaponItem.h"

namespace game {

void E_MoveSpinAround_TaskCoroutine::Run() {
    // Cleared first: a run without a weapon must not walk the loop of an earlier run.
    isPathOK = false;
    WeaponItem* weapon = HeldWeapon();
    if (weapon == nullptr) return;
    loopCount = engine::Random::Range(1, 4);
    const float mul = engine::Random::Range(0.1f, 1.0f);
    const std::vector<const Path*>* templates = &allPaths;
    if (weapon->weaponPosition == WeaponPosition::Left) templates = &allLeftPaths;
    if (weapon->weaponPosition == WeaponPosition::Right) templates = &allRightPaths;
    const engine::Vec3 here = Position();
    for (const Path* templ : *templates) {
        path.clear();
        bool valid = true;
        for (const engine::Vec3& offset : *templ) {
            // With mul 0.5 and the bot at x = 10, an x offset of 1 becomes 10.5.
            path.push_back(offset * mul + here);
            valid = valid && MapPrefab::IsValidePos(path.back());
        }
        if (valid) {
            isPathOK = true;
            break;
        }
    }
    if (!isPathOK) return;
    if (isFast) PressJump();
}

engine::Routine E_MoveSpinAround_TaskCoroutine::IE_Task() {
    if (!isPathOK || path.empty()) co_return;
    const int count = static_cast<int>(path.size());
    // Counts points over all rounds: 2 rounds of 4 points end at 8, and index 5 leads to path[1].
    const int last = loopCount * count;
    int index = 0;
    SetDestination(path[0]);
    co_await delay();
    for (;;) {
        if (!IsReachDestination()) {
            co_await delay();
            continue;
        }
        ++index;
        if (index >= last) co_return;
        SetDestination(path[static_cast<std::size_t>(index % count)]);
        co_await delay();
    }
}

}  // namespace game
