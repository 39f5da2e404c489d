#pragma once
// The live scoreboard of a match: the frogs on the map, ordered by points, shown in its
// rows; it ranks them (rank drives the crowns) and names the winner when the clock runs
// out.
//
// It refreshes on its first frame, whenever a frog joins or leaves the list, and whenever
// the point of a listed frog changes, until GetWinner is called or the board is disabled
// (from then on only point changes refresh it). Frogs with equal points keep the order in
// which they joined; a frog with 0 points keeps the rank it had.
//
// The player's row is highlighted; when the player's place lies below the rows, an extra
// row under them ("playerRowPath") shows it. The board's own rectangle (its panel) is
// sized to the rows it shows.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Cell.h"
#include "game/foundation/Singleton.h"
#include "game/match/CharactorList.h"
#include "game/match/PointBoardEntry.h"

namespace game {

class CharactorData_SO;
class PointBoardItem;

class PointBoard : public Singleton<PointBoard> {
  public:
    // Scene objects of the live frogs, in the order they joined; shared with every frog
    // root (which adds itself when set up and leaves when despawned).
    std::shared_ptr<engine::ObjectCollection> charactorList = SharedCharactorList();
    // The rows, top first; the board's PointBoardItem children when the scene sets none.
    std::vector<PointBoardItem*> boardItems;
    // The listed frogs' records in board order, as of the last refresh.
    std::vector<CharactorData_SO*> charactorDatas;

    // ---- template data
    std::string playerRowPath = "PlayerRow";  // not one of boardItems
    float rowPitch = 56.0f;                   // canvas units from one row's top to the next
    float panelPadding = 12.0f;               // above the first row and below the last

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("playerRowPath", &PointBoard::playerRowPath);
        f.Field("rowPitch", &PointBoard::rowPitch, {1, 1000});
        f.Field("panelPadding", &PointBoard::panelPadding, {0, 1000});
    }

    // The extra row for the player's place below the rows, or none.
    PointBoardItem* playerRow() const;

    void Awake() override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Start of a match: the list starts empty and the board follows it.
    void Init();
    void Refresh();

    // The listed frog with the most points; on equal points the one that joined first.
    // The board stops following arrivals and departures. Nothing when no listed frog has
    // a record.
    PointBoardEntry* GetWinner();

  private:
    void StopFollowingPoints();
    // Highlight, the extra row and the panel's height; `player` is the player's board
    // position (-1: not on the board).
    void ShowPlayer(const std::vector<CharactorData_SO*>& records, int player);
    // Point cells listened to, held weakly: a record may go away with its frog.
    std::vector<std::weak_ptr<engine::Variable<int>>> pointCells_;
    std::vector<bool> isPlayer_;  // by board position, as of the last refresh
};

}  // namespace game
