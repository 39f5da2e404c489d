/*
 * Reads skill records and unlock rules from JSON for items' template fields, and gives an unlock
 * rule its name. One table serves both reading and naming of unlock rules, so a rule added there
 * works in both directions.
 */
#include "game/match/ItemFieldJson.h"

#include <stdexcept>

#include "engine/core/JsonValue.h"

namespace game {

namespace {

constexpr std::pair<UnlockType, const char*> kUnlockTypes[] = {
    {UnlockType::Ads, "Ads"},
    {UnlockType::Medal, "Medal"},
    {UnlockType::Rank, "Rank"},
    {UnlockType::CompleteMap, "CompleteMap"},
};

}  // namespace

void FromJsonValue(const nlohmann::json& j, SkillData& out) {
    if (!j.is_object())
        throw engine::JsonValueError("", "an object, got " + engine::JsonTypeName(j));
    try {
        out = SkillData::FromJson(j);
    } catch (const engine::JsonValueError&) {
        // Passed on unchanged; only other exceptions get the skill record wording below.
        throw;
    } catch (const std::exception& e) {
        throw engine::JsonValueError("", std::string("a skill record (") + e.what() + ")");
    }
}

void FromJsonValue(const nlohmann::json& j, UnlockType& out) {
    if (j.is_number_integer()) {
        // An integer must equal a rule in the table, otherwise it falls through to the throw. A
        // fraction such as 1.0 takes neither branch and throws too.
        const int v = j.get<int>();
        for (const auto& [type, name] : kUnlockTypes)
            if (static_cast<int>(type) == v) {
                out = type;
                return;
            }
    } else if (j.is_string()) {
        for (const auto& [type, name] : kUnlockTypes)
            if (j.get<std::string>() == name) {
                out = type;
                return;
            }
    }
    // The names in this message are written by hand and must follow kUnlockTypes.
    throw engine::JsonValueError("", "one of Ads, Medal, Rank, CompleteMap, got " + j.dump());
}

const char* UnlockTypeName(UnlockType type) {
    for (const auto& [t, name] : kUnlockTypes)
        if (t == type) return name;
    return "";
}

}  // namespace game
