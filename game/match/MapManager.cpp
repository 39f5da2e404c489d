/*
 * Keeps a sorted list of the map templates, picks one for the next match from the profile's play
 * count, and judges whether a map is completed. Both jobs treat a map number as a position in that
 * sorted list, not as the template's own index, so the two agree only while the indexes run from 0
 * without gaps or repeats.
 */
#include "game/match/MapManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/foundation/Content.h"
#include "game/match/MapPrefab.h"
#include "game/profile/User.h"

namespace game {

namespace {

// Matches after which the map is drawn at random.
constexpr int kOrderedPlays = 2;

}  // namespace

std::vector<MapPrefab*> MapManager::mapPrefabs() {
    // One weak reference whose template is gone is enough to rebuild the whole list.
    const bool stale = std::any_of(_mapPrefabs.begin(), _mapPrefabs.end(),
                                   [](const engine::Weak<MapPrefab>& m) { return !m; });
    if (_mapPrefabs.empty() || stale) {
        std::vector<MapPrefab*> found = Content::GetPrefabList<MapPrefab>();
        std::stable_sort(found.begin(), found.end(), [](const MapPrefab* a, const MapPrefab* b) {
            return a->index < b->index;
        });
        _mapPrefabs.assign(found.begin(), found.end());
    }
    std::vector<MapPrefab*> maps;
    maps.reserve(_mapPrefabs.size());
    for (const auto& m : _mapPrefabs) maps.push_back(m.Get());
    return maps;
}

MapPrefab* MapManager::SpawnRandomMap() {
    const std::vector<MapPrefab*> maps = mapPrefabs();
    if (maps.empty()) {
        engine::Log::Error("MapManager: no map template is registered");
        return nullptr;
    }
    const int count = static_cast<int>(maps.size());
    User& user = User::Instance();
    const int played = user.Item(ItemID::PlayCount);
    // With three maps, counts 0, 1 and 2 give maps 0, 1 and 2, and from 3 on the draw is random. A
    // count of -1 gives ((-1 % 3) + 3) % 3 = 2.
    if (played > kOrderedPlays)
        user.SetMap(engine::Random::Range(0, count));
    else
        user.SetMap(((played % count) + count) %
                    count);  // a damaged negative count still picks a map
    return Content::Emit<MapPrefab>(maps[static_cast<std::size_t>(user.Map())]);
}

bool MapManager::IsCompleted(int map) {
    const std::vector<MapPrefab*> maps = mapPrefabs();
    if (maps.empty()) return false;
    // Only the threshold uses the clamped position; the wins are read for the number as given.
    const int at = std::clamp(map, 0, static_cast<int>(maps.size()) - 1);
    return User::Instance().GetWinMap(map) >= maps[static_cast<std::size_t>(at)]->completeWinCount;
}

}  // namespace game
