/*
 * Reads catalogue values from JSON with strict checks, throwing an error that names the field when
 * a value does not fit. ReadUnlockField picks the reader by field name and writes through the
 * references in UnlockFields straight into the caller's record; a false result leaves the field to
 * the caller.
 */
#include "game/characters/CatalogueFields.h"

#include <array>
#include <string_view>

namespace game::catalogue {
namespace {

// The index is cast to UnlockType, so the order must match the enumerators: "Rank" becomes value
// 2.
constexpr std::array<std::string_view, 4> kUnlockTypes = {"Ads", "Medal", "Rank", "CompleteMap"};

UnlockType UnlockTypeFromJson(const nlohmann::json& v, const std::string& field) {
    if (!v.is_string()) throw FieldError(field, "expected a name");
    const std::string name = v.get<std::string>();
    for (std::size_t i = 0; i < kUnlockTypes.size(); ++i)
        if (kUnlockTypes[i] == name) return static_cast<UnlockType>(i);
    throw FieldError(field, "unknown name \"" + name + "\"");
}

}  // namespace

std::runtime_error FieldError(const std::string& field, const std::string& what) {
    return std::runtime_error("field " + field + ": " + what);
}

std::string Text(const nlohmann::json& v, const std::string& field) {
    if (!v.is_string()) throw FieldError(field, "expected a text");
    return v.get<std::string>();
}

ItemID ItemFromJson(const nlohmann::json& v, const std::string& field) {
    if (!v.is_string()) throw FieldError(field, "expected an item name");
    const auto id = ItemIDFromName(v.get<std::string>());
    if (!id) throw FieldError(field, "unknown item \"" + v.get<std::string>() + "\"");
    return *id;
}

bool ReadUnlockField(const std::string& field, const nlohmann::json& v, const UnlockFields& out) {
    if (field == "skillData") {
        try {
            out.skillData = std::make_shared<const SkillData>(SkillData::FromJson(v));
        } catch (const std::exception& e) {
            // Puts the outer field in front, giving "field skillData: " and then the inner
            // message.
            throw FieldError(field, e.what());
        }
    } else if (field == "unlockType") {
        out.unlockType = UnlockTypeFromJson(v, field);
    } else if (field == "requireMedal") {
        out.requireMedal = Number<int>(v, field, {0, 1000000});
    } else if (field == "requireRank") {
        out.requireRank = Number<int>(v, field, {0, 1000});
    } else if (field == "requireCompleteMap") {
        out.requireCompleteMap = Number<int>(v, field, {0, 1000});
    } else if (field == "star") {
        // Both bounds are allowed: 10 passes, while 11 throws before the assignment and leaves the
        // old value.
        out.star = Number<int>(v, field, {0, 10});
    } else {
        return false;
    }
    return true;
}

}  // namespace game::catalogue
