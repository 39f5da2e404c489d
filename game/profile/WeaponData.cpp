#include "game/profile/WeaponData.h"

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string_view>

namespace game {
namespace {

constexpr std::array<std::string_view, 4> kUnlockTypes = {"Ads", "Medal", "Rank", "CompleteMap"};

std::runtime_error FieldError(const std::string& field, const std::string& what) {
    return std::runtime_error("field " + field + ": " + what);
}

template <std::size_t N>
std::int32_t IndexOf(const std::array<std::string_view, N>& names, const nlohmann::json& v,
                     const std::string& field) {
    if (v.is_string())
        for (std::size_t i = 0; i < N; ++i)
            if (names[i] == v.get<std::string>()) return static_cast<std::int32_t>(i);
    throw FieldError(field, "expected one of the names of " + field);
}

std::string Text(const nlohmann::json& v, const std::string& field) {
    if (!v.is_string()) throw FieldError(field, "expected a text");
    return v.get<std::string>();
}

template <class T>
T Number(const nlohmann::json& v, const std::string& field) {
    if (!v.is_number() || (std::is_integral_v<T> && !v.is_number_integer()))
        throw FieldError(field,
                         std::is_integral_v<T> ? "expected a whole number" : "expected a number");
    return v.get<T>();
}

}  // namespace

WeaponData WeaponData::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("weapon record is not an object");
    WeaponData w;
    for (const auto& [field, v] : j.items()) {
        if (field == "id") {
            const auto id = ItemIDFromName(Text(v, field));
            if (!id) throw FieldError(field, "unknown item \"" + v.get<std::string>() + "\"");
            w.id = *id;
        } else if (field == "template")
            w.templateName = Text(v, field);
        else if (field == "weaponName")
            w.weaponName = Text(v, field);
        else if (field == "description")
            w.description = Text(v, field);
        else if (field == "skillData") {
            try {
                w.skillData = std::make_shared<const SkillData>(SkillData::FromJson(v));
            } catch (const std::exception& e) {
                throw FieldError(field, e.what());
            }
        } else if (field == "unlockType")
            w.unlockType = static_cast<UnlockType>(IndexOf(kUnlockTypes, v, field));
        else if (field == "requireMedal")
            w.requireMedal = Number<int>(v, field);
        else if (field == "requireRank")
            w.requireRank = Number<int>(v, field);
        else if (field == "requireCompleteMap")
            w.requireCompleteMap = Number<int>(v, field);
        else if (field == "star")
            w.star = Number<int>(v, field);
        else if (field == "weaponPosition") {
            if (!v.is_string() || !engine::EnumFromString(v.get<std::string>(), w.weaponPosition))
                throw FieldError(field, "expected Left, Right or Center");
        } else if (field == "rotateAngleUp")
            w.rotateAngleUp = Number<float>(v, field);
        else if (field == "rotateAngleDown")
            w.rotateAngleDown = Number<float>(v, field);
        else if (field == "rotateSpeed")
            w.rotateSpeed = Number<float>(v, field);
        else
            throw FieldError(field, "not a field of a weapon record");
    }
    if (w.id == ItemID::None) throw std::runtime_error("weapon record without id");
    return w;
}

}  // namespace game
