/*
 * Reads frog records from JSON, makes working copies of them and keeps size and jump distance in
 * step with the point. FromJson fills the fields directly and rejects unknown ones. CreateInstance
 * builds a working record, and Copy refills an existing one through its cells, so listeners stay
 * attached. Both multiplier setters end in OnPointChanged, which needs pointData; a write to the
 * point cell alone recomputes nothing here, so whoever makes it must see that OnPointChanged runs.
 */
#include "game/characters/CharactorData_SO.h"
#include "game/characters/CatalogueFields.h"

#include <array>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/Log.h"

namespace game {
namespace {

using catalogue::FieldError;
using catalogue::ItemFromJson;
using catalogue::Number;
using catalogue::Text;

using FloatCellOf = engine::FloatRef CharactorData_SO::*;

// A float field of the record and its sane range.
struct FloatCellField {
    std::string_view name;
    // A pointer to member, so one static table serves whichever record FromJson is filling.
    FloatCellOf cell;
    engine::Range range;
};

const FloatCellField* FloatCell(const std::string& field) {
    static const FloatCellField kCells[] = {
        {"startProtect", &CharactorData_SO::startProtect, {0, 3600}},
        {"moveSpeed", &CharactorData_SO::moveSpeed, {0, 100}},
        {"jumpDistance", &CharactorData_SO::jumpDistance, {0, 100}},
        {"jumpSpeed", &CharactorData_SO::jumpSpeed, {0, 100}},
        {"jumpStamina", &CharactorData_SO::jumpStamina, {0, 100000}},
        {"autoTargetAngle", &CharactorData_SO::autoTargetAngle, {0, 360}},
        {"autoTargetDelay", &CharactorData_SO::autoTargetDelay, {0, 3600}},
        {"eatSpeed", &CharactorData_SO::eatSpeed, {0, 1000}},
        {"rotateSpeed", &CharactorData_SO::rotateSpeed, {0, 100000}},
        {"scale", &CharactorData_SO::scale, {0.01, 20}},
        {"maxStamina", &CharactorData_SO::maxStamina, {0, 100000}},
        {"stamina", &CharactorData_SO::stamina, {0, 100000}},
        {"staminaFillPerSecond", &CharactorData_SO::staminaFillPerSecond, {-100000, 100000}},
        {"staminaFastMovePerSecond",
         &CharactorData_SO::staminaFastMovePerSecond,
         {-100000, 100000}},
    };
    for (const FloatCellField& f : kCells)
        if (f.name == field) return &f;
    // Null tells FromJson that the name is no float field, and it then reports the field as
    // unknown.
    return nullptr;
}

}  // namespace

void CharactorData_SO::SetMulScale(float v) {
    // The multiplier is stored even when there is no point table; OnPointChanged then logs an
    // error and leaves scale and jump distance as they were.
    mulScale_ = v;
    OnPointChanged();
}

void CharactorData_SO::SetMulScaleTimer(float v) {
    mulScaleTimer_ = v;
    OnPointChanged();
}

void CharactorData_SO::OnPointChanged() {
    if (!pointData) {
        engine::Log::Error("frog record " + frogName + " has no point table");
        return;
    }
    const CharactorPointData& row = pointData->Get(point.Value());
    scale.SetValue(mulScale_ * mulScaleTimer_ * row.scale);
    jumpDistance.SetValue(mulScale_ * mulScaleTimer_ * row.jumpDistance);
}

std::unique_ptr<CharactorData_SO> CharactorData_SO::CreateInstance() const {
    // Copying a cell gives it its own variable with the same value and no listeners, so
    // the whole-record copy already makes every cell independent of the catalogue.
    auto copy = std::make_unique<CharactorData_SO>(*this);
    // Written directly, so nothing is recomputed: scale and jumpDistance keep the catalogue's
    // values until OnPointChanged runs.
    copy->mulScale_ = 1.0f;
    // The catalogue's own stamina value is replaced by the maximum.
    copy->stamina.SetValue(copy->maxStamina.Value());
    return copy;
}

// Cells are written with SetValue rather than assigned, so they keep their variables and
// listeners. Names, the weapon in use and the unlock terms are not touched.
void CharactorData_SO::Copy(const CharactorData_SO& o, bool isRevive) {
    frogID = o.frogID;
    skillData = o.skillData;
    startProtect.SetValue(o.startProtect.Value());
    // Must come before the multiplier setters below, because they look up their row in this table.
    pointData = o.pointData;
    autoMove.SetValue(o.autoMove.Value());
    jumpSpeed.SetValue(o.jumpSpeed.Value());
    jumpStamina.SetValue(o.jumpStamina.Value());
    autoTargetAngle.SetValue(o.autoTargetAngle.Value());
    autoTargetDelay.SetValue(o.autoTargetDelay.Value());
    eatSpeed.SetValue(o.eatSpeed.Value());
    eatFoods = o.eatFoods;
    rotateSpeed.SetValue(o.rotateSpeed.Value());
    killTags = o.killTags;
    staminaFastMovePerSecond.SetValue(o.staminaFastMovePerSecond.Value());
    rank.SetValue(o.rank.Value());
    // On a revive this recomputes size and jump distance from the kept point and the kept
    // mulScale. Otherwise the point is still the old one here, and the SetMulScale call below
    // replaces the result.
    SetMulScaleTimer(o.mulScaleTimer_);
    if (!isRevive) {
        jumpDistance.SetValue(o.jumpDistance.Value());
        point.SetValue(o.point.Value());
        scale.SetValue(o.scale.Value());
        // Has to follow the new point. With a point table it overwrites the scale and jumpDistance
        // copied just above; without one those copied values stand.
        SetMulScale(o.mulScale_);
        killedFrog.SetValue(o.killedFrog.Value());
        killedBoss.SetValue(o.killedBoss.Value());
        moveSpeed.SetValue(o.moveSpeed.Value());
        maxStamina.SetValue(o.maxStamina.Value());
        staminaFillPerSecond.SetValue(o.staminaFillPerSecond.Value());
        bonusMedal.SetValue(o.bonusMedal.Value());
    }
    stamina.SetValue(o.maxStamina.Value());
}

CharactorData_SO CharactorData_SO::FromJson(const nlohmann::json& j) {
    if (!j.is_object()) throw std::runtime_error("frog record is not an object");
    CharactorData_SO d;
    for (const auto& [field, v] : j.items()) {
        // The unlock fields are tried first, and a field taken there skips the chain below. Fields
        // missing from the JSON keep their defaults.
        if (catalogue::ReadUnlockField(field, v,
                                       {d.skillData, d.unlockType, d.requireMedal, d.requireRank,
                                        d.requireCompleteMap, d.star}))
            continue;
        if (field == "frogID")
            d.frogID = ItemFromJson(v, field);
        else if (field == "frogName")
            d.frogName = Text(v, field);
        else if (field == "frogDescription")
            d.frogDescription = Text(v, field);
        else if (field == "usingWeapon")
            d.usingWeapon = ItemFromJson(v, field);
        else if (field == "playerName")
            d.playerName.SetValue(Text(v, field));
        else if (field == "pointData") {
            const std::string path = Text(v, field);
            d.pointData = CharactorPointUpData_SO::Load(path);
            // A path without a usable table fails the whole record at load, before a frog could be
            // built on it.
            if (!d.pointData) throw FieldError(field, "no usable point table at \"" + path + "\"");
        } else if (field == "autoMove") {
            if (!v.is_boolean()) throw FieldError(field, "expected true or false");
            d.autoMove.SetValue(v.get<bool>());
        } else if (field == "point")
            d.point.SetValue(Number<int>(v, field, {0, 1000000}));
        else if (field == "killedFrog")
            d.killedFrog.SetValue(Number<int>(v, field, {0, 1000000}));
        else if (field == "killedBoss")
            d.killedBoss.SetValue(Number<int>(v, field, {0, 1000000}));
        else if (field == "rank")
            d.rank.SetValue(Number<int>(v, field, {0, 1000}));
        else if (field == "bonusMedal")
            d.bonusMedal.SetValue(Number<int>(v, field, {0, 1000000}));
        else if (field == "mulScale")
            d.mulScale_ = Number<float>(v, field, {0.01, 20});
        else if (field == "mulScaleTimer")
            d.mulScaleTimer_ = Number<float>(v, field, {0, 3600});
        else if (field == "eatFoods") {
            if (!v.is_array()) throw FieldError(field, "expected a list of item names");
            for (const auto& e : v) d.eatFoods.push_back(ItemFromJson(e, field));
        } else if (field == "killTags") {
            if (!v.is_array()) throw FieldError(field, "expected a list of tags");
            for (const auto& e : v) {
                TagID tag{};
                // The type is tested first because get<std::string>() on a non-string would throw
                // the JSON library's own error, without the field name.
                if (!e.is_string() || !engine::EnumFromString(e.get<std::string>(), tag))
                    throw FieldError(field, "unknown tag " + e.dump());
                d.killTags.push_back(tag);
            }
        } else if (const FloatCellField* cell = FloatCell(field)) {
            (d.*(cell->cell)).SetValue(Number<float>(v, field, cell->range));
        } else
            throw FieldError(field, "not a field of a frog record");
    }
    // The one required field; a frogID that is present but names None is refused as well.
    if (d.frogID == ItemID::None) throw std::runtime_error("frog record without frogID");
    return d;
}

}  // namespace game
