/*
 * Pairs each FoodType value with its text name, in one static table built on the first call.
 */
#include "game/match/FoodType.h"

const std::vector<std::pair<game::FoodType, const char*>>&
engine::EnumNames<game::FoodType>::Get() {
    static const std::vector<std::pair<game::FoodType, const char*>> names = {
        {game::FoodType::Bug, "Bug"},
        {game::FoodType::Fruit, "Fruit"},
        {game::FoodType::Special, "Special"},
    };
    return names;
}
