#pragma once
// The weapon catalogue, read-only content loaded once from "PlayerData/WeaponDataManager".
// Its list is in ascending order of star (a stable sort: equal stars keep their order);
// that order is the catalogue order everywhere.
#include <memory>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "game/match/ItemID.h"
#include "game/profile/UnlockEntry.h"
#include "game/profile/WeaponData.h"

namespace game {

class WeaponDataManager {
  public:
    // Loaded on first use; broken content is logged and leaves the catalogue empty.
    static const WeaponDataManager& Instance();
    // Forgets the cached catalogue; the next Instance() reads the content again.
    static void ResetInstance();

    std::vector<WeaponData> weaponDatas;

    // The first record with that id, or nothing.
    const WeaponData* Get(ItemID weaponID) const;
    // The unlock terms of every record, in catalogue order.
    const std::vector<UnlockEntry>& UnlockEntries() const { return unlockEntries_; }

    // {"weaponDatas": [...]}. Throws std::runtime_error naming the record and field that are
    // wrong, a repeated id or an id that is not a weapon.
    static WeaponDataManager FromJson(const nlohmann::json& j);

  private:
    std::vector<UnlockEntry> unlockEntries_;
};

}  // namespace game
