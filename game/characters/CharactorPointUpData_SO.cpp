/*
 * Reads the point-to-size table from JSON and finds the row for a given point count. Load hands
 * the parsed file to FromJson, which rejects bad rows by throwing; Load turns the exception into a
 * log entry and an empty pointer. Get relies on the rising order that FromJson enforces.
 */
#include "game/characters/CharactorPointUpData_SO.h"

#include <map>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "game/characters/CatalogueFields.h"

namespace game {

const CharactorPointData& CharactorPointUpData_SO::Get(int point) const {
    static const CharactorPointData kNone;
    if (pointDatas.empty()) return kNone;
    const CharactorPointData* row = &pointDatas.front();
    // With rows at 0, 10 and 30, point 20 stops at the 30 row and returns the 10 row; point -5
    // stops at once and returns the first. Rows out of order would end the search too early.
    for (const CharactorPointData& r : pointDatas) {
        if (r.point > point) break;
        row = &r;
    }
    return *row;
}

CharactorPointUpData_SO CharactorPointUpData_SO::FromJson(const nlohmann::json& j) {
    CharactorPointUpData_SO table;
    if (!j.is_object() || !j.contains("pointDatas") || !j["pointDatas"].is_array())
        throw std::runtime_error("expected a list \"pointDatas\"");
    for (const auto& row : j["pointDatas"]) {
        if (!row.is_object()) throw std::runtime_error("pointDatas: a row is not an object");
        CharactorPointData r;
        r.point = catalogue::Number<int>(row.value("point", nlohmann::json()), "point",
                                         {-1000000000, 1000000000});
        r.scale =
            catalogue::Number<float>(row.value("scale", nlohmann::json()), "scale", {0.01, 20});
        r.jumpDistance = r.scale;
        // Strictly above, so two rows with the same point are refused as well.
        if (!table.pointDatas.empty() && r.point <= table.pointDatas.back().point)
            throw std::runtime_error("point " + std::to_string(r.point) +
                                     " is not above the row before");
        table.pointDatas.push_back(r);
    }
    if (table.pointDatas.empty()) throw std::runtime_error("pointDatas: the table has no rows");
    // Ensures that point 0 falls inside the table instead of relying on Get's fallback to the
    // first row.
    if (table.pointDatas.front().point > 0)
        throw std::runtime_error("the first row must start at point 0 or below");
    return table;
}

std::shared_ptr<const CharactorPointUpData_SO> CharactorPointUpData_SO::Load(
    std::string_view resourcePath) {
    // By file: another content folder has other tables.
    static std::map<std::string, std::shared_ptr<const CharactorPointUpData_SO>, std::less<>> cache;
    const std::string file = engine::Resources::PathOf(resourcePath).string();
    if (auto it = cache.find(file); it != cache.end()) return it->second;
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
    // A failed load is stored too, as an empty pointer, so later calls return it without reading
    // the file or logging again.
    cache.emplace(file, table);
    return table;
}

}  // namespace game
