/*
 * Keeps the scoreboard in step with the frogs listed in charactorList. Init empties that list and
 * listens to it, and Refresh also listens to the points of each listed frog, so a join or a
 * changed score rebuilds the whole board. A rebuild sorts the records, writes the ranks, fills the
 * rows and lets ShowPlayer add a row for a player who did not fit. GetWinner picks the leader at
 * the end and stops following the list.
 */
#include "game/match/PointBoard.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharactorData_SO.h"
#include "game/match/PointBoardItem.h"

namespace game {

PB_COMPONENT(PointBoard);

namespace {

// The records the board reads are the frogs' working records; the board is the one
// writer of their rank.
CharactorData_SO* RecordOf(engine::GameObject* frog) {
    // Null for a frog that is gone or carries no entry; Refresh and GetWinner then pass over it.
    if (frog == nullptr || !frog->IsAlive()) return nullptr;
    auto* entry = frog->GetComponent<PointBoardEntry>();
    return entry ? const_cast<CharactorData_SO*>(entry->BoardData()) : nullptr;
}

bool IsPlayer(engine::GameObject* frog) {
    auto* entry = frog ? frog->GetComponent<PointBoardEntry>() : nullptr;
    return entry != nullptr && !entry->IsBot();
}

}  // namespace

void PointBoard::Awake() {
    Singleton<PointBoard>::Awake();
    // Rows are collected only when none were assigned. The player's extra row may be among the
    // children and is taken out, or Refresh would fill it as an ordinary row.
    if (boardItems.empty()) {
        boardItems = gameObject()->GetComponentsInChildren<PointBoardItem>(true);
        std::erase(boardItems, playerRow());
    }
}

PointBoardItem* PointBoard::playerRow() const {
    engine::Transform* t = playerRowPath.empty() ? nullptr : transform().Find(playerRowPath);
    return t ? t->gameObject()->GetComponent<PointBoardItem>() : nullptr;
}

// Before Init there may be no list; the refresh then finds no records and hides the rows.
void PointBoard::Start() {
    Refresh();
}

void PointBoard::Init() {
    if (!charactorList) charactorList = SharedCharactorList();
    // Listening stops before the clear, so emptying the list does not call Refresh from here, and
    // a second Init does not leave two listeners.
    charactorList->RemoveListener(this);
    charactorList->Clear();
    charactorList->AddListener(this, [this] { Refresh(); });
    // Rows of an earlier match must not stay up until the first frog joins.
    Refresh();
}

// The cells are held weakly, so the board does not keep a departed frog's points alive; those
// already gone are skipped.
void PointBoard::StopFollowingPoints() {
    for (const auto& weak : pointCells_)
        if (auto cell = weak.lock()) cell->RemoveListener(this);
    pointCells_.clear();
}

void PointBoard::Refresh() {
    StopFollowingPoints();
    charactorDatas.clear();
    std::vector<CharactorData_SO*> players;
    if (charactorList)
        for (engine::GameObject* frog : *charactorList)
            if (CharactorData_SO* record = RecordOf(frog)) {
                charactorDatas.push_back(record);
                if (IsPlayer(frog)) players.push_back(record);
            }
    // Equal points stay in joining order: 5, 8, 5 become 8, the first 5, the second 5. GetWinner
    // settles ties the same way.
    std::stable_sort(charactorDatas.begin(), charactorDatas.end(),
                     [](const CharactorData_SO* a, const CharactorData_SO* b) {
                         return a->point.Value() > b->point.Value();
                     });
    // Ranks first, rows after: a rank listener (a crown) may not change the order.
    const std::vector<CharactorData_SO*> records = charactorDatas;
    for (std::size_t i = 0; i < records.size(); ++i) {
        CharactorData_SO* record = records[i];
        engine::Variable<int>& cell = record->point.Link();
        // A change of one score starts a full rebuild, which takes these listeners off and puts
        // them on afresh.
        cell.AddListener(this, [this](const int&) { Refresh(); });
        pointCells_.push_back(record->point.SharedVariable());
        // A frog without points keeps the rank it had: scores 8, 5, 0 write ranks 1 and 2 and
        // leave the third alone.
        if (record->point.Value() > 0) record->rank.SetValue(static_cast<int>(i) + 1);
    }
    int player = -1;
    for (std::size_t i = 0; i < records.size() && player < 0; ++i)
        if (std::find(players.begin(), players.end(), records[i]) != players.end())
            player = static_cast<int>(i);
    // With 5 rows and 3 records, the last two rows are hidden.
    for (std::size_t k = 0; k < boardItems.size(); ++k) {
        PointBoardItem* row = boardItems[k];
        if (row == nullptr) continue;
        const bool shown = k < records.size();
        if (shown)
            row->SetData(*records[k], static_cast<int>(k) + 1, player == static_cast<int>(k));
        row->gameObject()->SetActive(shown);
    }
    ShowPlayer(records, player);
}

// The extra row appears when the player's index lies past the filled rows. With 5 rows, 8 records
// and the player at index 6, it shows place 7 under five rows, and the panel is then sized for
// six.
void PointBoard::ShowPlayer(const std::vector<CharactorData_SO*>& records, int player) {
    std::size_t rows = 0;
    for (std::size_t k = 0; k < boardItems.size(); ++k)
        if (boardItems[k] != nullptr && k < records.size()) ++rows;
    const bool below = player >= 0 && static_cast<std::size_t>(player) >= rows;
    if (PointBoardItem* extra = playerRow()) {
        if (below) extra->SetData(*records[static_cast<std::size_t>(player)], player + 1, true);
        extra->gameObject()->SetActive(below);
        if (auto* rect = extra->GetComponent<engine::RectTransform>())
            rect->anchoredPosition.y = -panelPadding - rowPitch * static_cast<float>(rows);
        if (below) ++rows;
    }
    // The height is set only when both vertical anchors coincide; a panel stretched between two
    // anchors keeps its size.
    if (auto* panel = GetComponent<engine::RectTransform>();
        panel && panel->anchorMin.y == panel->anchorMax.y)
        panel->sizeDelta.y =
            rows == 0 ? 0.0f : panelPadding * 2.0f + rowPitch * static_cast<float>(rows);
}

PointBoardEntry* PointBoard::GetWinner() {
    if (!charactorList) return nullptr;
    charactorList->RemoveListener(this);
    PointBoardEntry* winner = nullptr;
    int best = 0;
    for (engine::GameObject* frog : *charactorList) {
        CharactorData_SO* record = RecordOf(frog);
        if (record == nullptr) continue;
        // The first frog is accepted whatever its score, so a match in which nobody scored still
        // has a winner.
        const int point = record->point.Value();
        // Strictly greater: an equal score keeps the frog that joined first.
        if (winner == nullptr || point > best) {
            winner = frog->GetComponent<PointBoardEntry>();
            best = point;
        }
    }
    return winner;
}

// Only Init attaches the list listener again. The point listeners stay until the next Refresh or
// OnDestroy.
void PointBoard::OnDisable() {
    if (charactorList) charactorList->RemoveListener(this);
}

void PointBoard::OnDestroy() {
    if (charactorList) charactorList->RemoveListener(this);
    // Point cells can outlive the board, and their listeners capture it, so they are removed
    // before it goes.
    StopFollowingPoints();
    Singleton<PointBoard>::OnDestroy();
}

}  // namespace game
