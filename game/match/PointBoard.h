#pragma once
// The live scoreboard of a match: the frogs on the map, ordered by points. It names the
// winner when the clock runs out.
#include <memory>

#include "engine/core/Cell.h"
#include "game/foundation/Singleton.h"
#include "game/match/CharactorList.h"
#include "game/match/PointBoardEntry.h"

namespace game {

class PointBoard : public Singleton<PointBoard> {
  public:
    // Scene objects of the live frogs, in the order they joined; shared with every frog
    // root (which adds itself when set up and leaves when despawned).
    std::shared_ptr<engine::ObjectCollection> charactorList = SharedCharactorList();

    // Start of a match: the list starts empty.
    void Init();

    // The listed frog with the most points; on equal points the one that joined first.
    // Nothing when no listed frog has a record.
    PointBoardEntry* GetWinner() const;
};

}  // namespace game
