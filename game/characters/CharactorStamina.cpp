/*
 * Applies every change to a frog's stamina: the timed refill, the amounts carried by state
 * transfers, and meals. Each action reads the current value from the shared record, adds its share
 * and hands the sum to SetStamina, which does the clamping. An action without its record or
 * transfer data does nothing.
 */
#include "game/characters/CharactorStamina.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/StateAction.h"
#include "game/foundation/Item.h"

namespace game {

PB_COMPONENT(CharactorStamina);
PB_STATE_ACTION(CharactorStamina, StaminaAutoFill_Update);
PB_STATE_ACTION(CharactorStamina, StaminaChange_Start);
PB_STATE_ACTION(CharactorStamina, OnCollectDone);
PB_STATE_ACTION(CharactorStamina, EnableAutoFill);
PB_STATE_ACTION(CharactorStamina, DisableAutoFill);

// With a maximum of 100, 90 + 30 is stored as 100, and 10 - 25 as 0.
void CharactorStamina::SetStamina(CharactorData_SO& data, float value) {
    value = std::max(value, 0.0f);
    if (value > data.maxStamina.Value()) value = data.maxStamina.Value();
    data.stamina.SetValue(value);
}

void CharactorStamina::Init() {
    enableAutoFill_ = true;
}

void CharactorStamina::StaminaAutoFill_Update() {
    if (!enableAutoFill_ || !data) return;
    filledTime += engine::Time::deltaTime();
    if (filledTime < FillTime) return;
    // The timer restarts from zero and drops the excess: 0.98 + 0.05 gives 1.03, one refill, then
    // 0. A long frame therefore still grants a single refill.
    filledTime = 0.0f;
    SetStamina(*data, data->stamina.Value() + data->staminaFillPerSecond.Value());
}

void CharactorStamina::StaminaChange_Start() {
    const auto* change = AsData<StaminaChangeData>(GetTransferData(State::StaminaChange));
    if (change == nullptr || !data) return;
    SetStamina(*data, data->stamina.Value() + change->changeValue);
}

void CharactorStamina::OnCollectDone() {
    const auto* collect = AsData<CollectTransferData>(GetTransferData(State::Collect_Done));
    Item* item = collect ? collect->targetItem.Get() : nullptr;
    if (item == nullptr || !data) return;
    SetStamina(*data, data->stamina.Value() + static_cast<float>(item->point));
}

std::span<const CharactorState> CharactorStamina::DataStates() const {
    static constexpr State kRead[] = {State::StaminaChange, State::Collect_Done};
    return kRead;
}

}  // namespace game
