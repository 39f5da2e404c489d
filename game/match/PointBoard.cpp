#include "game/match/PointBoard.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "game/characters/CharactorData_SO.h"
#include "game/match/PointBoardItem.h"

namespace game {

PB_COMPONENT(PointBoard);

namespace {

// The records the board reads are the frogs' working records; the board is the one
// writer of their rank.
CharactorData_SO* RecordOf(engine::GameObject* frog) {
    if (frog == nullptr || !frog->IsAlive()) return nullptr;
    auto* entry = frog->GetComponent<PointBoardEntry>();
    return entry ? const_cast<CharactorData_SO*>(entry->BoardData()) : nullptr;
}

}  // namespace

void PointBoard::Awake() {
    Singleton<PointBoard>::Awake();
    if (boardItems.empty())
        boardItems = gameObject()->GetComponentsInChildren<PointBoardItem>(true);
}

void PointBoard::Start() {
    Refresh();
}

void PointBoard::Init() {
    if (!charactorList) charactorList = SharedCharactorList();
    charactorList->RemoveListener(this);
    charactorList->Clear();
    charactorList->AddListener(this, [this] { Refresh(); });
    // Rows of an earlier match must not stay up until the first frog joins.
    Refresh();
}

void PointBoard::StopFollowingPoints() {
    for (const auto& weak : pointCells_)
        if (auto cell = weak.lock()) cell->RemoveListener(this);
    pointCells_.clear();
}

void PointBoard::Refresh() {
    StopFollowingPoints();
    charactorDatas.clear();
    if (charactorList)
        for (engine::GameObject* frog : *charactorList)
            if (CharactorData_SO* record = RecordOf(frog)) charactorDatas.push_back(record);
    std::stable_sort(charactorDatas.begin(), charactorDatas.end(),
                     [](const CharactorData_SO* a, const CharactorData_SO* b) {
                         return a->point.Value() > b->point.Value();
                     });
    // Ranks first, rows after: a rank listener (a crown) may not change the order.
    const std::vector<CharactorData_SO*> records = charactorDatas;
    for (std::size_t i = 0; i < records.size(); ++i) {
        CharactorData_SO* record = records[i];
        engine::Variable<int>& cell = record->point.Link();
        cell.AddListener(this, [this](const int&) { Refresh(); });
        pointCells_.push_back(record->point.SharedVariable());
        if (record->point.Value() > 0) record->rank.SetValue(static_cast<int>(i) + 1);
    }
    for (std::size_t k = 0; k < boardItems.size(); ++k) {
        PointBoardItem* row = boardItems[k];
        if (row == nullptr) continue;
        const bool shown = k < records.size();
        if (shown) row->SetData(*records[k]);
        row->gameObject()->SetActive(shown);
    }
}

PointBoardEntry* PointBoard::GetWinner() {
    if (!charactorList) return nullptr;
    charactorList->RemoveListener(this);
    PointBoardEntry* winner = nullptr;
    int best = 0;
    for (engine::GameObject* frog : *charactorList) {
        CharactorData_SO* record = RecordOf(frog);
        if (record == nullptr) continue;
        const int point = record->point.Value();
        // Strictly greater: an equal score keeps the frog that joined first.
        if (winner == nullptr || point > best) {
            winner = frog->GetComponent<PointBoardEntry>();
            best = point;
        }
    }
    return winner;
}

void PointBoard::OnDisable() {
    if (charactorList) charactorList->RemoveListener(this);
}

void PointBoard::OnDestroy() {
    if (charactorList) charactorList->RemoveListener(this);
    StopFollowingPoints();
    Singleton<PointBoard>::OnDestroy();
}

}  // namespace game
