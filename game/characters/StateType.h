#pragma once
#include <vector>

#include "game/characters/CharactorState.h"

namespace game {

// Lists of states by concern.
struct StateType {
    // Every bot task state, E_Eat to E_EatFast, in declaration order.
    static const std::vector<CharactorState> enemyStates;
};

// The audiences of the hub's message events.
enum class CharactorMessageType : int {
    All = 0,
    AllCharactor = 1,
    OnlyPlayer = 2,
    AllEnemy = 3,
    GameManager = 4
};

}  // namespace game
