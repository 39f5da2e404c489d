#pragma once
// Content reading for value types of other subsystems that items carry as template
// fields: a skill record and an unlock rule. Found by argument-dependent lookup from the
// content loader.
#include <nlohmann/json.hpp>

#include "game/characters/CharactorData_SO.h"
#include "game/characters/SkillData.h"

namespace game {

// {"condition": "Kill_Frog", "require": 3, ...}; a wrong field throws JsonValueError.
void FromJsonValue(const nlohmann::json& j, SkillData& out);
// "Ads", "Medal", "Rank", "CompleteMap" or their numbers.
void FromJsonValue(const nlohmann::json& j, UnlockType& out);

const char* UnlockTypeName(UnlockType type);

}  // namespace game
