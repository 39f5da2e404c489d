#include "game/characters/MainCharactor.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/characters/BaseCharactorModule.h"
#include "game/characters/CharactorData_SO.h"
#include "game/match/GameEvent.h"
#include "game/match/PointBoard.h"
#include "game/match/UI_Stamina.h"

namespace game {

PB_COMPONENT(MainCharactor);

void MainCharactor::Awake() {
    BaseCharactor::Awake();
    ResolveModules();
}

void MainCharactor::ResolveModules() {
    subMachines.clear();
    missingModules_.clear();
    std::vector<BaseCharactorModule*> candidates =
        gameObject()->GetComponentsInChildren<BaseCharactorModule>(true);
    for (const std::string& name : subMachineNames) {
        BaseCharactorModule* found = nullptr;
        for (BaseCharactorModule* m : candidates)
            if (m->typeName() == name &&
                std::find(subMachines.begin(), subMachines.end(), m) == subMachines.end()) {
                found = m;
                break;
            }
        if (found == nullptr) {
            missingModules_.push_back(name);
            engine::Log::Error(gameObject()->name() + ": the frog has no module \"" + name + "\"");
            continue;
        }
        subMachines.push_back(found);
    }
}

void MainCharactor::AddModule(BaseCharactorModule* module) {
    if (module == nullptr ||
        std::find(subMachines.begin(), subMachines.end(), module) != subMachines.end())
        return;
    subMachines.push_back(module);
    subMachineCount = static_cast<int>(subMachines.size());
    module->root = this;
    module->dataSave = dataSave;
    module->data = data;
    module->BaseInit();
}

void MainCharactor::Setup(bool _isBoss, bool _isTut) {
    isTut = _isTut;
    isBoss = _isBoss;
    subMachineCount = static_cast<int>(subMachines.size());
    isReSpawn = false;
    if (mainMachine && GetState() == State::Die) isReSpawn = true;
    BaseInit();
    if (!isBoss && !(isEnemy && isTut) && charactorList != nullptr)
        charactorList->Add(gameObject());
}

bool MainCharactor::LoadConfigData() {
    if (dataSave == nullptr) return true;
    if (data == nullptr)
        data = std::shared_ptr<CharactorData_SO>(dataSave->CreateInstance());
    else
        data->Copy(*dataSave, isReSpawn);
    data->OnPointChanged();
    return true;
}

void MainCharactor::Init() {
    for (int i = 0; i < subMachineCount && i < static_cast<int>(subMachines.size()); ++i) {
        BaseCharactorModule* m = subMachines[static_cast<std::size_t>(i)];
        m->root = this;
        m->dataSave = dataSave;
        m->data = data;
        m->BaseInit();
    }
    GameEvent::OnAllCharactorMessage.Remove(this);
    GameEvent::OnAllCharactorMessage.Add(
        this, [this](CharactorMessageID message) { OnMessageReceived(message); });
    if (UI_Stamina* staminaBar = UI_Stamina::Instance()) staminaBar->Init();
}

void MainCharactor::OnUpdate() {
    BaseCharactor::OnUpdate();
    for (std::size_t i = 0; i < subMachines.size(); ++i) subMachines[i]->OnUpdate();
}

void MainCharactor::ChangeState(State newState, State oldState, BaseCharactor* sender,
                                TransferDataPtr transferData) {
    ApplyChange(newState, oldState, transferData);
    for (int i = 0; i < subMachineCount && i < static_cast<int>(subMachines.size()); ++i)
        subMachines[static_cast<std::size_t>(i)]->ChangeState(newState, oldState, this,
                                                              transferData);
}

void MainCharactor::OnMessageReceived(CharactorMessageID message) {
    switch (message) {
        case CharactorMessageID::StartGame:
            ChangeState(State::Start);
            break;
        case CharactorMessageID::EndGame: {
            PointBoard* board = PointBoard::Instance();
            const PointBoardEntry* winner = board ? board->GetWinner() : nullptr;
            ChangeState(winner == static_cast<const PointBoardEntry*>(this) ? State::Win
                                                                            : State::Lose);
            break;
        }
        default:
            break;
    }
}

void MainCharactor::OnDespawn() {
    ILiveContentPoolable::OnDespawn();
    if (charactorList != nullptr) charactorList->Remove(gameObject());
}

void MainCharactor::OnDestroy() {
    // A destroyed frog (the boss) must no longer hear the hub.
    GameEvent::OnAllCharactorMessage.Remove(this);
    if (charactorList != nullptr) charactorList->Remove(gameObject());
}

}  // namespace game
