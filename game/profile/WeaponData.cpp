/*
 * Parses one weapon record strictly. Each key goes first to catalogue::ReadUnlockField and then
 * through the weapon's own fields, and a key that neither knows throws. Absent fields keep the
 * defaults of WeaponData, except the id, which has to be given.
 */
#include "game/profile/WeaponData.h"

#include <nlohmann/json.hpp>
#include <stdexcept>

#include "game/characters/CatalogueFields.h"

namespace game {
using catalogue::FieldError;
using catalogue::Number;
using catalogue::Text;

WeaponData WeaponData::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("weapon record is not an object");
    WeaponData w;
    for (const auto& [field, v] : j.items()) {
        if (catalogue::ReadUnlockField(field, v,
                                       {w.skillData, w.unlockType, w.requireMedal, w.requireRank,
                                        w.requireCompleteMap, w.star}))
            continue;
        if (field == "id") {
            w.id = catalogue::ItemFromJson(v, field);
        } else if (field == "template")
            w.templateName = Text(v, field);
        else if (field == "weaponName")
            w.weaponName = Text(v, field);
        else if (field == "description")
            w.description = Text(v, field);
        else if (field == "weaponPosition") {
            // is_string() is tested first because get<std::string>() on another type throws the
            // JSON library's own error, which would not name the field.
            if (!v.is_string() || !engine::EnumFromString(v.get<std::string>(), w.weaponPosition))
                throw FieldError(field, "expected Left, Right or Center");
        } else if (field == "rotateAngleUp")
            w.rotateAngleUp = Number<float>(v, field, {-360, 360});
        else if (field == "rotateAngleDown")
            w.rotateAngleDown = Number<float>(v, field, {-360, 360});
        else if (field == "rotateSpeed")
            w.rotateSpeed = Number<float>(v, field, {0, 100000});
        else
            throw FieldError(field, "not a field of a weapon record");
    }
    // None is the default, so a record that never set its id is caught here, after all keys have
    // been seen.
    if (w.id == ItemID::None) throw std::runtime_error("weapon record without id");
    return w;
}

}  // namespace game
