/*
 * Builds, once during static initialisation, the list of CharactorState values numbered 1500 to
 * 1510, both ends included.
 */
#include "game/characters/StateType.h"

namespace game {

const std::vector<CharactorState> StateType::enemyStates = [] {
    std::vector<CharactorState> states;
    for (const auto& [value, name] : engine::EnumNames<CharactorState>::Get())
        if (static_cast<int>(value) >= 1500 && static_cast<int>(value) <= 1510)
            states.push_back(value);
    return states;
}();

}  // namespace game
