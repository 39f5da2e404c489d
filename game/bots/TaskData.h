#pragma once
// One weighted entry of a bot's task table: which task, and how likely it is drawn.
#include <cstdint>

#include "game/characters/CharactorState.h"

namespace game {

struct TaskData {
    CharactorState state = CharactorState::E_Eat;
    std::int32_t rate = 1;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("state", &TaskData::state);
        f.Field("rate", &TaskData::rate, {0, 1000000});
    }

    // Bots raise the weights of their own copies; the shared table stays as authored.
    TaskData Clone() const { return TaskData{state, rate}; }
};

}  // namespace game
