/*
 * Adds meal and kill points to the frog's point cell and runs the player's kill combo.
 * OnCollectDone and PointUp_Start write the cell; its listener, set in Init, passes the change to
 * the record's OnPointChanged. OnUpdate counts comboKillTime down and sets isCombo, which
 * PointUp_Start reads to tell a chained kill from a first one.
 */
#include "game/characters/CharactorPointUp.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Time.h"
#include "game/characters/CharactorCells.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/CharactorMatchLinks.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/StateAction.h"
#include "game/foundation/Item.h"

namespace game {

PB_COMPONENT(CharactorPointUp);
PB_STATE_ACTION(CharactorPointUp, PointUp_Start);
PB_STATE_ACTION(CharactorPointUp, OnCollectDone);

namespace {
constexpr int kMaxComboLevel = 4;
}

bool CharactorPointUp::IsPlayer() const {
    return root != nullptr && !root->isEnemy;
}

void CharactorPointUp::Init() {
    if (!data) return;
    ListenCell(data->point, this, [this](const int&) { OnPointChanged(); });
}

void CharactorPointUp::OnDestroy() {
    if (data) data->point.RemoveListener(this);
    BaseCharactorModule::OnDestroy();
}

void CharactorPointUp::OnPointChanged() {
    if (data) data->OnPointChanged();
}

void CharactorPointUp::OnUpdate() {
    if (IsInit && IsPlayer() && comboKillTime >= 0.0f) {
        comboKillTime -= engine::Time::deltaTime();
        if (comboKillTime >= 0.0f) {
            isCombo = true;
        } else {
            // The window ran out in this frame, so the next kill is a first kill again.
            isCombo = false;
            comboLevel = 0;
        }
    }
    BaseCharactorModule::OnUpdate();
}

void CharactorPointUp::ShowPoint(int point) {
    if (!IsPlayer()) return;
    CharactorMatchLinks::ShowPoint(point, root->gameObject(), "+", ItemID::None);
}

void CharactorPointUp::OnCollectDone() {
    const auto* collect = AsData<CollectTransferData>(GetTransferData(State::Collect_Done));
    Item* item = collect ? collect->targetItem.Get() : nullptr;
    if (item == nullptr || !data) return;
    data->point.SetValue(data->point.Value() + item->point);
    ShowPoint(item->point);
}

void CharactorPointUp::PointUp_Start() {
    const auto* up = AsData<PointUpTransferData>(GetTransferData(State::PointUp));
    if (up == nullptr || !data) return;
    int p = up->point;
    if (IsPlayer() && up->reason == PointUpTransferData::Reason::Kill_Frog) {
        if (isCombo) {
            comboLevel += 1;
            if (comboLevel > kMaxComboLevel) {
                comboLevel = 0;
            } else {
                // Levels 1 to 4 add 10, 30, 50 and 70. The first kill merely opens the window, so
                // the second is level 1; the sixth takes the level to 5, which resets it to 0 and
                // earns the plain points.
                p += 20 * comboLevel - 10;
                CharactorMatchLinks::ShowCombo(comboLevel);
                CharactorMatchLinks::ComboMade(comboLevel);
                ChangeState(State::ComboKill, State::None, nullptr,
                            std::make_shared<ComboKillTransferData>(comboLevel));
            }
        }
        // Set after the combo check, so that a kill is judged by the window of the kill before it;
        // the sixth kill reopens it too.
        comboKillTime = MaxComboKillTime;
    }
    data->point.SetValue(data->point.Value() + p);
    ShowPoint(p);
}

std::span<const CharactorState> CharactorPointUp::DataStates() const {
    static constexpr State kRead[] = {State::Collect_Done, State::PointUp};
    return kRead;
}

}  // namespace game
