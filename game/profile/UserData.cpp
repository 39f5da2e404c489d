/*
 * Writes the profile as JSON with a fixed member order and numerically sorted map keys. Each
 * member is listed by hand in ToJson, so a field added to UserData is saved only once it is added
 * there too.
 */
#include "game/profile/UserData.h"

#include <algorithm>
#include <vector>

namespace game {
namespace {

template <class K>
nlohmann::ordered_json MapToJson(const OrderedMap<K, std::int32_t>& map) {
    std::vector<std::pair<std::int32_t, std::int32_t>> sorted;
    for (const auto& [k, v] : map) sorted.emplace_back(static_cast<std::int32_t>(k), v);
    // Sorted as numbers before the keys become text: 2 comes before 10, while as strings "10"
    // would come first. ordered_json keeps this insertion order.
    std::sort(sorted.begin(), sorted.end());
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    for (const auto& [k, v] : sorted) j[std::to_string(k)] = v;
    return j;
}

}  // namespace

nlohmann::ordered_json UserData::ToJson() const {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["items"] = MapToJson(items);
    j["usingFrog"] = ToInt(usingFrog);
    j["usingWeapon"] = ToInt(usingWeapon);
    j["userName"] = userName;
    j["countryCode"] = countryCode;
    j["tutCompleted"] = tutCompleted;
    j["rank"] = rank;
    j["globalRank"] = globalRank;
    j["progressItem"] = ToInt(progressItem);
    j["joystickPos"] = joystickPos;
    j["theme"] = static_cast<std::int32_t>(theme);
    j["map"] = map;
    j["winCountMap"] = MapToJson(winCountMap);
    return j;
}

}  // namespace game
