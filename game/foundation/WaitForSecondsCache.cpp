/*
 * Looks up a wait by its exact float duration and builds one only on a miss, with a separate map
 * for game time and real time. Entries are never removed, so each new duration, such as a computed
 * one, adds to its map for good.
 */
#include "game/foundation/WaitForSecondsCache.h"

#include <cmath>

namespace game {

namespace {
// NaN would break the map's ordering; it waits as long as 0 does.
float Key(float seconds) {
    return std::isnan(seconds) ? 0.0f : seconds;
}
}  // namespace

const engine::WaitForSeconds& WaitForSecondsCache::Get(float seconds) {
    const float key = Key(seconds);
    auto it = _dictionaryWPS.find(key);
    if (it == _dictionaryWPS.end())
        it = _dictionaryWPS.emplace(key, engine::WaitForSeconds{key}).first;
    return it->second;
}

const engine::WaitForSecondsRealtime& WaitForSecondsCache::GetRealTime(float seconds) {
    const float key = Key(seconds);
    auto it = _rdictionaryWPS.find(key);
    if (it == _rdictionaryWPS.end())
        it = _rdictionaryWPS.emplace(key, engine::WaitForSecondsRealtime{key}).first;
    return it->second;
}

}  // namespace game
