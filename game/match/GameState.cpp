/*
 * Supplies the name tables of the two match enums. Each table pairs a value with its identifier,
 * and the ToString overloads pass their value to the engine's generic lookup, which is specialised
 * through these tables.
 */
#include "game/match/GameState.h"

using game::CharactorMessageID;
using game::GameState;

const std::vector<std::pair<GameState, const char*>>& engine::EnumNames<GameState>::Get() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. A new state needs an entry here; the compiler does not ask for one.
    static const std::vector<std::pair<GameState, const char*>> names = {
        {GameState::Wait, "Wait"},     {GameState::Playing, "Playing"},
        {GameState::Pause, "Pause"},   {GameState::PlayerDie, "PlayerDie"},
        {GameState::Revive, "Revive"}, {GameState::Win, "Win"},
        {GameState::Lose, "Lose"},     {GameState::Tut, "Tut"}};
    return names;
}

const std::vector<std::pair<CharactorMessageID, const char*>>&
engine::EnumNames<CharactorMessageID>::Get() {
    static const std::vector<std::pair<CharactorMessageID, const char*>> names = {
        {CharactorMessageID::StartGame, "StartGame"}, {CharactorMessageID::PlayerDie, "PlayerDie"},
        {CharactorMessageID::OneAlive, "OneAlive"},   {CharactorMessageID::EndGame, "EndGame"},
        {CharactorMessageID::Revive, "Revive"},       {CharactorMessageID::EnemyDie, "EnemyDie"}};
    return names;
}

namespace game {
const char* ToString(GameState state) {
    return engine::EnumToString(state);
}
const char* ToString(CharactorMessageID message) {
    return engine::EnumToString(message);
}
}  // namespace game
