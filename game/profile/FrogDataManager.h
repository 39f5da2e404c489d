#pragma once
// The frog catalogue, read-only content loaded once from "PlayerData/FrogDataManager".
// Its list is in ascending order of star (a stable sort: equal stars keep their order);
// that order is the catalogue order everywhere.
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/characters/CharactorData_SO.h"
#include "game/match/ItemID.h"
#include "game/profile/UnlockEntry.h"

namespace game {

class FrogDataManager {
  public:
    // Loaded on first use; broken content is logged and leaves the catalogue empty.
    static const FrogDataManager& Instance();
    // Forgets the cached catalogue; the next Instance() reads the content again.
    static void ResetInstance();

    std::vector<CharactorData_SO> frogDatas;

    // The first record with that id, or nothing.
    const CharactorData_SO* Get(ItemID frogID) const;
    // The unlock terms of every record, in catalogue order.
    const std::vector<UnlockEntry>& UnlockEntries() const { return unlockEntries_; }

    // {"frogDatas": [...]}. Throws std::runtime_error naming the record and field that are
    // wrong, a repeated id or an id that is not a frog.
    static FrogDataManager FromJson(const nlohmann::json& j);

  private:
    std::vector<UnlockEntry> unlockEntries_;
};

}  // namespace game
