#pragma once
// A skill as authored in catalogue records: when it fires, how often, and what it does.
#include <cstdint>
#include <optional>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace game {

enum class SkillCondition : std::int32_t {
    None = 0,
    Passive = 1,
    Kill_Frog = 2,
    Kill_Boss = 3,
    Eat_Food = 4,
    Eat_Bug = 5,
    Eat_Fruit = 6,
    Combo_Kill = 7,
};

enum class SkillModifyStat : std::int32_t {
    Size = 0,
    Speed = 1,
    Stamina = 2,
    Base_Stamina = 3,
    Point = 4,
    Shiled = 5,
    Stamina_Refill = 6,
    Medal = 7,
    Bomb_No_Tron = 8,
    Bomb_Ngao = 9,
    Special_Bullet = 10,
};

enum class SkillModifyType : std::int32_t { Mul = 0, Add = 1 };

struct SkillData {
    SkillCondition condition = SkillCondition::None;
    int require = 0;  // events it takes (kills, boss kills) or the lowest combo level
    SkillModifyStat modifyStat = SkillModifyStat::Size;
    SkillModifyType modifyType = SkillModifyType::Mul;
    float modifyAmount = 0.0f;  // for Shiled: the shield's duration in seconds
    float duration = 0.0f;      // seconds a Size change lasts; 0 or less: for good

    bool operator==(const SkillData&) const = default;

    // {"condition": "Kill_Frog", "require": 3, "modifyStat": "Speed", "modifyType": "Add",
    //  "modifyAmount": 0.5, "duration": 0}; absent fields keep their defaults. Throws
    // std::runtime_error naming the field that is wrong.
    static SkillData FromJson(const nlohmann::json& j);
};

std::optional<SkillCondition> SkillConditionFromName(std::string_view name);
std::optional<SkillModifyStat> SkillModifyStatFromName(std::string_view name);
std::optional<SkillModifyType> SkillModifyTypeFromName(std::string_view name);
std::string_view ToString(SkillCondition v);
std::string_view ToString(SkillModifyStat v);
std::string_view ToString(SkillModifyType v);

}  // namespace game
