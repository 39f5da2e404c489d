#pragma once
// Something a frog eats: an insect, a fruit or snack, or (SpecialFood) a food that grants a
// skill. A food handed out by the pool cannot be taken during its first second on the map.
#include "engine/core/Routine.h"
#include "game/foundation/IRandomRate.h"
#include "game/foundation/Item.h"
#include "game/match/FoodType.h"

namespace game {

class FoodItem : public Item, public IRandomRate {
  public:
    FoodType type = FoodType::Bug;

    template <class F>
    static void DescribeFields(F& f) {
        Item::DescribeFields(f);
        // "type" names the component in content, so the field is "foodType" there.
        f.Field("foodType", &FoodItem::type);
    }

    // Weight in the map's weighted spawning.
    int Rate() const override { return spawnRate; }

    void OnSpawn() override;
    void OnDespawn() override;

    // Seconds a food waits on the map before it may be taken.
    static constexpr float kActiveDelay = 1.0f;

  private:
    engine::Routine IE_Active();
};

}  // namespace game
