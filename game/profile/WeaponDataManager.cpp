/*
 * Loads the weapon catalogue on first use and keeps it in one static slot until it is reset.
 * FromJson parses, checks and sorts the records, then derives the unlock entries; one bad record
 * rejects the whole list. Instance logs such a failure and serves an empty catalogue instead.
 */
#include "game/profile/WeaponDataManager.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/match/ItemType.h"

namespace game {
namespace {

constexpr const char* kPath = "PlayerData/WeaponDataManager";

std::unique_ptr<WeaponDataManager>& Cached() {
    static std::unique_ptr<WeaponDataManager> catalogue;
    return catalogue;
}

}  // namespace

const WeaponDataManager& WeaponDataManager::Instance() {
    if (Cached()) return *Cached();
    // The empty catalogue is stored before loading, so a failed load is cached as well and is not
    // tried again until ResetInstance().
    Cached() = std::make_unique<WeaponDataManager>();
    if (const auto json = engine::Resources::LoadJson(kPath)) {
        try {
            *Cached() = FromJson(*json);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(kPath) + ": " + e.what());
        }
    } else {
        engine::Log::Error(std::string(kPath) + ": content missing; the weapon catalogue is empty");
    }
    return *Cached();
}

// Destroys the catalogue, so references from Instance() and pointers from Get() obtained earlier
// become invalid.
void WeaponDataManager::ResetInstance() {
    Cached().reset();
}

const WeaponData* WeaponDataManager::Get(ItemID weaponID) const {
    for (const auto& r : weaponDatas)
        if (r.id == weaponID) return &r;
    return nullptr;
}

WeaponDataManager WeaponDataManager::FromJson(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("weaponDatas") || !j["weaponDatas"].is_array())
        throw std::runtime_error("expected a list \"weaponDatas\"");
    WeaponDataManager m;
    std::set<ItemID> seen;
    for (std::size_t i = 0; i < j["weaponDatas"].size(); ++i) {
        const std::string where = "weaponDatas[" + std::to_string(i) + "]: ";
        try {
            m.weaponDatas.push_back(WeaponData::FromJson(j["weaponDatas"][i]));
        } catch (const std::exception& e) {
            throw std::runtime_error(where + e.what());
        }
        const ItemID id = m.weaponDatas.back().id;
        if (!ItemType::IsWeapon(id))
            throw std::runtime_error(where + std::string(*ItemIDName(id)) + " is not a weapon");
        if (!seen.insert(id).second)
            throw std::runtime_error(where + std::string(*ItemIDName(id)) + " is listed twice");
    }
    std::stable_sort(m.weaponDatas.begin(), m.weaponDatas.end(),
                     [](const auto& a, const auto& b) { return a.star < b.star; });
    // Built after the sort, so entry i describes weaponDatas[i]. These are copies: a later change
    // to the public list does not reach them.
    for (const auto& r : m.weaponDatas)
        m.unlockEntries_.push_back(
            {r.id, r.unlockType, r.requireMedal, r.requireRank, r.requireCompleteMap, r.star});
    return m;
}

}  // namespace game
