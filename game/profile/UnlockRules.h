#pragma once
// The rules that decide what the player may unlock now, what the player is saving medals
// for and what a rank or a completed map grants. They read the catalogues' unlock terms
// (in catalogue order) and the profile's values; they never unlock anything themselves.
#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "game/match/ItemID.h"
#include "game/profile/UnlockEntry.h"

namespace game {

using MedalPath = std::vector<std::pair<ItemID, int>>;  // item, medals it needs
using ItemValueOf = std::function<int(ItemID)>;         // the profile's value of an item

struct MedalWalk {
    std::vector<ItemID> affordable;      // unowned items the medals cover, in path order
    ItemID progressItem = ItemID::None;  // the first unowned item they do not cover
    int medalsTowards = 0;               // medals left for it after the affordable ones
    int required = 0;
};

class UnlockRules {
  public:
    // Medal frogs and medal weapons (the defaults excluded), interleaved frog, weapon,
    // frog, ...; the rest of the longer list follows. An id already on the path is skipped.
    static MedalPath BuildMedalPath(const std::vector<UnlockEntry>& frogs,
                                    const std::vector<UnlockEntry>& weapons);

    // Walks the path setting medals aside for every unowned item they cover, up to the
    // first one they do not.
    static MedalWalk WalkMedalPath(const MedalPath& path, int medals, const ItemValueOf& valueOf);

    // The affordable medal items, then the locked advertisement frogs and weapons, without
    // duplicates.
    static std::vector<ItemID> CanUnlockItem(const MedalWalk& walk,
                                             const std::vector<UnlockEntry>& frogs,
                                             const std::vector<UnlockEntry>& weapons,
                                             const ItemValueOf& valueOf);

    // Locked Rank frogs, then weapons, whose required rank is at or below `rank`.
    static std::vector<ItemID> CanUnlockByRank(const std::vector<UnlockEntry>& frogs,
                                               const std::vector<UnlockEntry>& weapons, int rank,
                                               const ItemValueOf& valueOf);

    // Entries before the first one with id `check` whose value is exactly 0 (all of them
    // when `check` is not in the list).
    static std::vector<ItemID> PrevLocked(const std::vector<UnlockEntry>& list, ItemID check,
                                          const ItemValueOf& valueOf);

    static bool IsMapCompleted(int map, int winsOnMap, const std::vector<int>& completeWinCounts);

    // Locked CompleteMap frogs, then weapons, for which `isCompleted(requireCompleteMap)`.
    static std::vector<ItemID> CanUnlockByCompleteMap(const std::vector<UnlockEntry>& frogs,
                                                      const std::vector<UnlockEntry>& weapons,
                                                      const std::function<bool(int)>& isCompleted,
                                                      const ItemValueOf& valueOf);
};

}  // namespace game
