/*
 * Chooses a destination once in Run, then IE_Task checks after each delay whether the bot has
 * arrived.
 */
#include "game/bots/E_Eat_TaskCoroutine.h"

#include "engine/core/Transform.h"
#include "game/foundation/CollectionUtil.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/FoodItem.h"
#include "game/match/MapPrefab.h"

namespace game {

void E_Eat_TaskCoroutine::Run() {
    const std::vector<FoodItem*> foods =
        ILiveContent::GetAll<FoodItem>([](FoodItem* f) { return f->isAvailable; });
    if (foods.empty()) {
        // This branch returns before the jump press, so even a fast bot heads for a plain map
        // point without pressing jump.
        SetDestination(MapPrefab::RandomPoint());
        return;
    }
    FoodItem* food = CollectionUtil::GetRandom(foods);
    SetDestination(food->transform().position());
    if (isFast) PressJump();
}

engine::Routine E_Eat_TaskCoroutine::IE_Task() {
    for (;;) {
        co_await delay();
        if (IsReachDestination()) co_return;
    }
}

}  // namespace game
