/*
 * Reads the frog catalogue from JSON, checks it, sorts it by star and keeps one shared copy.
 * FromJson() builds a complete catalogue or throws; Instance() calls it on first use and turns a
 * failure into a log line and an empty catalogue. The unlock terms are copied out of the sorted
 * records, so both lists agree in order.
 */
#include "game/profile/FrogDataManager.h"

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

constexpr const char* kPath = "PlayerData/FrogDataManager";

std::unique_ptr<FrogDataManager>& Cached() {
    static std::unique_ptr<FrogDataManager> catalogue;
    return catalogue;
}

}  // namespace

const FrogDataManager& FrogDataManager::Instance() {
    if (Cached()) return *Cached();
    // Cached empty before the read, so broken content is logged once and not parsed again until
    // ResetInstance().
    Cached() = std::make_unique<FrogDataManager>();
    if (const auto json = engine::Resources::LoadJson(kPath)) {
        try {
            *Cached() = FromJson(*json);
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(kPath) + ": " + e.what());
        }
    } else {
        engine::Log::Error(std::string(kPath) + ": content missing; the frog catalogue is empty");
    }
    return *Cached();
}

void FrogDataManager::ResetInstance() {
    Cached().reset();
}

// The pointer refers into frogDatas and dies with the catalogue, for instance on ResetInstance().
const CharactorData_SO* FrogDataManager::Get(ItemID frogID) const {
    for (const auto& r : frogDatas)
        if (r.frogID == frogID) return &r;
    return nullptr;
}

FrogDataManager FrogDataManager::FromJson(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("frogDatas") || !j["frogDatas"].is_array())
        throw std::runtime_error("expected a list \"frogDatas\"");
    FrogDataManager m;
    std::set<ItemID> seen;
    for (std::size_t i = 0; i < j["frogDatas"].size(); ++i) {
        const std::string where = "frogDatas[" + std::to_string(i) + "]: ";
        try {
            m.frogDatas.push_back(CharactorData_SO::FromJson(j["frogDatas"][i]));
        } catch (const std::exception& e) {
            throw std::runtime_error(where + e.what());
        }
        // The id is known only once the record is parsed; a throw from here on discards the local
        // catalogue as a whole.
        const ItemID id = m.frogDatas.back().frogID;
        if (!ItemType::IsFrog(id))
            throw std::runtime_error(where + std::string(*ItemIDName(id)) + " is not a frog");
        if (!seen.insert(id).second)
            throw std::runtime_error(where + std::string(*ItemIDName(id)) + " is listed twice");
    }
    // Stars 2, 1, 2 become 1, 2, 2, with the first 2 still ahead of the second.
    std::stable_sort(m.frogDatas.begin(), m.frogDatas.end(),
                     [](const auto& a, const auto& b) { return a.star < b.star; });
    for (const auto& r : m.frogDatas)
        m.unlockEntries_.push_back(
            {r.frogID, r.unlockType, r.requireMedal, r.requireRank, r.requireCompleteMap, r.star});
    return m;
}

}  // namespace game
