/*
 * Defines the match states and the hub's messages with explicit numbers, and ties both enums to
 * the engine's name lookup.
 */
#pragma once
#include <vector>

#include "engine/core/JsonValue.h"

namespace game {

enum class GameState : int {
    Wait = 0,
    Playing = 1,
    Pause = 2,
    PlayerDie = 3,
    Revive = 4,
    Win = 5,
    Lose = 6,
    Tut = 7
};

// Messages of the match hub's message events.
enum class CharactorMessageID : int {
    StartGame = 0,
    PlayerDie = 1,
    OneAlive = 2,
    EndGame = 3,
    Revive = 4,
    EnemyDie = 5
};

const char* ToString(GameState state);
const char* ToString(CharactorMessageID message);

}  // namespace game

// Declared in the header because a specialisation must be visible before its first use would
// instantiate the general template.
template <>
struct engine::EnumNames<game::GameState> {
    static const std::vector<std::pair<game::GameState, const char*>>& Get();
};
template <>
struct engine::EnumNames<game::CharactorMessageID> {
    static const std::vector<std::pair<game::CharactorMessageID, const char*>>& Get();
};
