#pragma once
// The authored values of one weapon as the weapon catalogue lists them: identity, texts,
// unlock terms, grade, hand and swing. The weapon's template (its look, colliders and
// trails) is named by `templateName` and spawned by its id.
#include <cstdint>
#include <memory>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "game/characters/CharactorData_SO.h"
#include "game/characters/SkillData.h"
#include "game/match/ItemID.h"
#include "game/match/WeaponPosition.h"

namespace game {

struct WeaponData {
    ItemID id = ItemID::None;
    std::string templateName;
    std::string weaponName;
    std::string description;
    std::shared_ptr<const SkillData> skillData;
    UnlockType unlockType = UnlockType::Ads;
    int requireMedal = 0;
    int requireRank = 0;
    int requireCompleteMap = 0;
    int star = 0;
    WeaponPosition weaponPosition = WeaponPosition::Right;  // the hand it is held in
    float rotateAngleUp = 0.0f;                             // swing of a strike, degrees
    float rotateAngleDown = 0.0f;
    float rotateSpeed = 0.0f;

    // Names for id, unlockType, weaponPosition and the skill's enumerations. Throws
    // std::runtime_error naming the field that is wrong.
    static WeaponData FromJson(const nlohmann::json& j);
};

}  // namespace game
