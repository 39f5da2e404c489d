#pragma once
// The live scoreboard of a match: the frogs on the map, ordered by points, shown in its
// rows; it ranks them (rank drives the crowns) and names the winner when the clock runs
// out.
//
// It refreshes on its first frame, whenever a frog joins or leaves the list, and whenever
// the point of a listed frog changes, until GetWinner is called or the board is disabled
// (from then on only point changes refresh it). Frogs with equal points keep the order in
// which they joined; a frog with 0 points keeps the rank it had.
#include <memory>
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
    // Point cells listened to, held weakly: a record may go away with its frog.
    std::vector<std::weak_ptr<engine::Variable<int>>> pointCells_;
};

}  // namespace game
