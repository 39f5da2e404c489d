#pragma once
// Field readers shared by the catalogue records (frogs and weapons): each names the field
// in its error, and ReadUnlockField reads the unlock terms and skill both records carry.
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>

#include <nlohmann/json.hpp>

#include "engine/core/JsonValue.h"

#include "game/characters/CharactorData_SO.h"
#include "game/characters/SkillData.h"
#include "game/match/ItemID.h"

namespace game::catalogue {

std::runtime_error FieldError(const std::string& field, const std::string& what);
std::string Text(const nlohmann::json& v, const std::string& field);
ItemID ItemFromJson(const nlohmann::json& v, const std::string& field);

// A number of the field's type within its sane range (by default, what the type holds).
template <class T>
T Number(const nlohmann::json& v, const std::string& field,
         const engine::Range& range = {static_cast<double>(std::numeric_limits<T>::lowest()),
                                       static_cast<double>(std::numeric_limits<T>::max())}) {
    if (!v.is_number()) throw FieldError(field, "expected a number");
    if constexpr (std::is_integral_v<T>)
        if (!v.is_number_integer()) throw FieldError(field, "expected a whole number");
    const double d = v.get<double>();
    if (!(d >= range.min && d <= range.max))
        throw FieldError(field, "expected " + engine::RangeText(range) + ", got " + v.dump());
    return v.get<T>();
}

// The terms on which an item is unlocked, and its skill.
struct UnlockFields {
    std::shared_ptr<const SkillData>& skillData;
    UnlockType& unlockType;
    int& requireMedal;
    int& requireRank;
    int& requireCompleteMap;
    int& star;
};

// Reads the field when it is one of the unlock fields; false for any other field.
bool ReadUnlockField(const std::string& field, const nlohmann::json& v, const UnlockFields& out);

}  // namespace game::catalogue
