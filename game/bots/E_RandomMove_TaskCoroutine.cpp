/*
 * Sets a random map point as the destination in Run; IE_Task then checks for arrival after each
 * delay.
 */
#include "game/bots/E_RandomMove_TaskCoroutine.h"

#include "game/match/MapPrefab.h"

namespace game {

void E_RandomMove_TaskCoroutine::Run() {
    SetDestination(MapPrefab::RandomPoint());
    if (isFast) PressJump();
}

engine::Routine E_RandomMove_TaskCoroutine::IE_Task() {
    for (;;) {
        co_await delay();
        if (IsReachDestination()) co_return;
    }
}

}  // namespace game
