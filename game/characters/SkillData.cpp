/*
 * Reads a skill from JSON and converts its enums to and from their authored names. One name table
 * per enum serves both directions: FromName searches it and turns the index into the enum value,
 * while NameOf indexes it. SkillData::FromJson fills its fields through ReadEnum and ReadNumber,
 * which leave the default for an absent field and throw for a wrong one.
 */
#include "game/characters/SkillData.h"

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <utility>

#include "engine/core/JsonValue.h"

namespace game {
namespace {

// A name's position is its enum value, so each table must follow the order in the header:
// "Eat_Bug" sits at index 5 and SkillCondition::Eat_Bug is 5.
constexpr std::array<std::string_view, 8> kConditions = {
    "None", "Passive", "Kill_Frog", "Kill_Boss", "Eat_Food", "Eat_Bug", "Eat_Fruit", "Combo_Kill"};
constexpr std::array<std::string_view, 11> kStats = {
    "Size",           "Speed", "Stamina",      "Base_Stamina", "Point",         "Shiled",
    "Stamina_Refill", "Medal", "Bomb_No_Tron", "Bomb_Ngao",    "Special_Bullet"};
constexpr std::array<std::string_view, 2> kTypes = {"Mul", "Add"};

template <class E, std::size_t N>
std::optional<E> FromName(const std::array<std::string_view, N>& names, std::string_view name) {
    for (std::size_t i = 0; i < N; ++i)
        if (names[i] == name) return static_cast<E>(i);
    return std::nullopt;
}

template <class E, std::size_t N>
std::string_view NameOf(const std::array<std::string_view, N>& names, E v) {
    const auto i = static_cast<std::size_t>(v);
    // A negative value turns into a huge index in the cast, so it also ends up as "?".
    return i < N ? names[i] : std::string_view("?");
}

template <class E, std::size_t N>
void ReadEnum(const nlohmann::json& j, const char* field,
              const std::array<std::string_view, N>& names, E& out) {
    // A field written as null still counts as present, and is then refused for not being a string.
    if (!j.contains(field)) return;
    const auto& v = j[field];
    if (!v.is_string()) throw std::runtime_error(std::string("skill ") + field + " is not a name");
    const auto e = FromName<E>(names, v.get<std::string>());
    if (!e)
        throw std::runtime_error(std::string("skill ") + field + " \"" + v.get<std::string>() +
                                 "\" is unknown");
    out = *e;
}

template <class T>
void ReadNumber(const nlohmann::json& j, const char* field, T& out, double min, double max) {
    if (!j.contains(field)) return;
    const auto& v = j[field];
    if (!v.is_number())
        throw std::runtime_error(std::string("skill ") + field + " is not a number");
    if constexpr (std::is_integral_v<T>)
        if (!v.is_number_integer())
            throw std::runtime_error(std::string("skill ") + field + " is not a whole number");
    const double d = v.get<double>();
    // The negated form also refuses NaN. Checking before the conversion to T means an oversized
    // value is reported rather than narrowed.
    if (!(d >= min && d <= max))
        throw std::runtime_error(std::string("skill ") + field + ": expected " +
                                 engine::RangeText({min, max}) + ", got " + v.dump());
    out = v.get<T>();
}

}  // namespace

SkillData SkillData::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("skill is not an object");
    SkillData s;
    ReadEnum(j, "condition", kConditions, s.condition);
    ReadNumber(j, "require", s.require, 0, 1000000);
    ReadEnum(j, "modifyStat", kStats, s.modifyStat);
    ReadEnum(j, "modifyType", kTypes, s.modifyType);
    ReadNumber(j, "modifyAmount", s.modifyAmount, -1000, 1000);
    // Negative durations are accepted because 0 or less means the change lasts for good.
    ReadNumber(j, "duration", s.duration, -3600, 3600);
    return s;
}

std::optional<SkillCondition> SkillConditionFromName(std::string_view name) {
    return FromName<SkillCondition>(kConditions, name);
}
std::optional<SkillModifyStat> SkillModifyStatFromName(std::string_view name) {
    return FromName<SkillModifyStat>(kStats, name);
}
std::optional<SkillModifyType> SkillModifyTypeFromName(std::string_view name) {
    return FromName<SkillModifyType>(kTypes, name);
}
std::string_view ToString(SkillCondition v) {
    return NameOf(kConditions, v);
}
std::string_view ToString(SkillModifyStat v) {
    return NameOf(kStats, v);
}
std::string_view ToString(SkillModifyType v) {
    return NameOf(kTypes, v);
}

}  // namespace game
