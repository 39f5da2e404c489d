/*
 * Spawning starts a coroutine that raises isAvailable once kActiveDelay seconds have passed;
 * despawning lowers it, so a reused food has to wait again.
 */
#include "game/match/FoodItem.h"

#include "engine/core/ComponentType.h"
#include "game/foundation/WaitForSecondsCache.h"

namespace game {

PB_COMPONENT(FoodItem);

void FoodItem::OnSpawn() {
    Item::OnSpawn();
    StartCoroutine(IE_Active(), "FoodItem.active");
}

void FoodItem::OnDespawn() {
    Item::OnDespawn();
    isAvailable = false;
}

engine::Routine FoodItem::IE_Active() {
    co_await WaitForSecondsCache::Get(kActiveDelay);
    isAvailable = true;
}

}  // namespace game
