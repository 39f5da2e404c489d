#include "game/characters/CharactorPointUpData_SO.h"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace game {

const CharactorPointData& CharactorPointUpData_SO::Get(int point) const {
    static const CharactorPointData kNone;
    if (pointDatas.empty()) return kNone;
    const CharactorPointData* row = &pointDatas.front();
    for (const CharactorPointData& r : pointDatas) {
        if (r.point > point) break;
        row = &r;
    }
    return *row;
}

CharactorPointUpData_SO CharactorPointUpData_SO::FromJson(const nlohmann::json& j) {
    CharactorPointUpData_SO table;
    for (const auto& row : j.at("pointDatas")) {
        CharactorPointData r;
        r.point = row.at("point").get<int>();
        r.scale = row.at("scale").get<float>();
        r.jumpDistance = r.scale;
        if (!table.pointDatas.empty() && r.point <= table.pointDatas.back().point)
            throw std::runtime_error("point " + std::to_string(r.point) +
                                     " is not above the row before");
        table.pointDatas.push_back(r);
    }
    if (table.pointDatas.empty() || table.pointDatas.front().point > 0)
        throw std::runtime_error("the first row must start at point 0 or below");
    return table;
}

std::shared_ptr<const CharactorPointUpData_SO> CharactorPointUpData_SO::Load(
    std::string_view resourcePath) {
    static std::map<std::string, std::shared_ptr<const CharactorPointUpData_SO>, std::less<>> cache;
    if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
    std::shared_ptr<const CharactorPointUpData_SO> table;
    if (const auto json = engine::Resources::LoadJson(resourcePath)) {
        try {
            table = std::make_shared<const CharactorPointUpData_SO>(FromJson(*json));
        } catch (const std::exception& e) {
            engine::Log::Error(std::string(resourcePath) + ": " + e.what());
        }
    } else {
        engine::Log::Error(std::string(resourcePath) + ": point table missing");
    }
    cache.emplace(std::string(resourcePath), table);
    return table;
}

}  // namespace game
