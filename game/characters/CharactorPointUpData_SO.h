#pragma once
// The point-to-size table shared by frogs: each row is the lowest point of a growth step
// with the body size and jump length at that step.
#include <memory>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace game {

struct CharactorPointData {
    int point = 0;  // lowest point of this step
    float scale = 1.0f;
    float jumpDistance = 1.0f;
};

class CharactorPointUpData_SO {
  public:
    std::vector<CharactorPointData> pointDatas;  // ascending point

    // The last row whose point is at or below `point` (the first row below the table).
    const CharactorPointData& Get(int point) const;

    // {"pointDatas": [{"point": 0, "scale": 1}, ...]}. As when the asset is edited, every
    // row's jumpDistance is its scale. Throws std::runtime_error when the table is empty,
    // unordered or does not start at 0 or below.
    static CharactorPointUpData_SO FromJson(const nlohmann::json& j);

    // Loaded once per resource path and shared; nothing (logged) when the content is bad.
    static std::shared_ptr<const CharactorPointUpData_SO> Load(std::string_view resourcePath);
};

}  // namespace game
