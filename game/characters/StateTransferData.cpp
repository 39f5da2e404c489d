/*
 * Constructors that fill state-change records: two keep what they are given, the third reads a
 * float out of a component.
 */
#include "game/characters/StateTransferData.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/foundation/Item.h"

namespace game {

CollectTransferData::CollectTransferData(Item* item) : targetItem(item) {}

CollierTransferData::CollierTransferData(engine::Collider* collider) : col(collider) {}

StaminaChangeData::StaminaChangeData(const engine::GameObject* obj) : changeValue(0.0f) {
    if (obj == nullptr) return;
    // An Item whose point is 5 gives 5.0f.
    if (const Item* item = obj->GetComponent<Item>()) changeValue = static_cast<float>(item->point);
}

}  // namespace game
