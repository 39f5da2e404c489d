#include "game/match/PointBoard.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "game/characters/CharactorData_SO.h"

namespace game {

PB_COMPONENT(PointBoard);

void PointBoard::Init() {
    if (!charactorList) charactorList = std::make_shared<engine::ObjectCollection>();
    charactorList->Clear();
}

PointBoardEntry* PointBoard::GetWinner() const {
    if (!charactorList) return nullptr;
    PointBoardEntry* winner = nullptr;
    int best = 0;
    for (engine::GameObject* frog : *charactorList) {
        if (frog == nullptr || !frog->IsAlive()) continue;
        auto* entry = frog->GetComponent<PointBoardEntry>();
        const CharactorData_SO* data = entry ? entry->BoardData() : nullptr;
        if (data == nullptr) continue;
        const int point = data->point.Value();
        // Strictly greater: an equal score keeps the frog that joined first.
        if (winner == nullptr || point > best) {
            winner = entry;
            best = point;
        }
    }
    return winner;
}

}  // namespace game
