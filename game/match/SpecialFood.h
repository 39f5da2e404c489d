#pragma once
// A food that grants a skill when eaten (a bomb, a volley of bullets). While it lies on
// the map it sits on a glow and a screen marker points to it when it is off screen.
#include "engine/core/Object.h"
#include "game/characters/SkillData.h"
#include "game/match/FoodItem.h"
#include "game/match/ItemFieldJson.h"
#include "game/match/WeaponDropFx.h"

namespace game {

class SpecialFood : public FoodItem {
  public:
    SkillData skillData;  // the skill that eating it grants

    template <class F>
    static void DescribeFields(F& f) {
        FoodItem::DescribeFields(f);
        f.Field("skillData", &SpecialFood::skillData);
    }

    // Called by the map right after placing the food: glow under it, marker towards it.
    void ShowFx();

    WeaponDropFx* weaponDropFx() const { return weaponDropFx_.Get(); }
    Item* itemUI() const { return itemUI_.Get(); }

    void OnDespawn() override;

    static constexpr float kGlowScale = 0.5f;

  private:
    engine::Weak<WeaponDropFx> weaponDropFx_;
    engine::Weak<Item> itemUI_;
};

}  // namespace game
