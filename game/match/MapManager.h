#pragma once
// Chooses and emits the map of a match from the registered map templates.
#include <vector>

#include "engine/core/Object.h"

namespace game {

class MapPrefab;

class MapManager {
  public:
    // Every registered map template, ordered by index (equal indexes keep registry order).
    // Built on first use and kept; rebuilt only when templates have gone away.
    static std::vector<MapPrefab*> mapPrefabs();

    // The first matches go through the maps in order, later ones draw a map at random;
    // the choice is stored as the profile's Map. Nothing, with a log line, when no map is
    // registered.
    static MapPrefab* SpawnRandomMap();

    // The profile's wins on map `map` reach that map's completeWinCount; a number beyond
    // the list uses the last map's count. False when no map is registered.
    static bool IsCompleted(int map);

    // Forgets the cached list (tests, content reload).
    static void ResetCache() { _mapPrefabs.clear(); }

  private:
    static inline std::vector<engine::Weak<MapPrefab>> _mapPrefabs;
};

}  // namespace game
