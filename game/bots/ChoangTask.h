#pragma once
// The stun, forced on a bot's brain as a trigger task: stand still for `duration`.
#include "game/bots/FrogTask.h"

namespace game {

class ChoangTask : public FrogTask {
  public:
    ChoangTask(MainCharactor* _main, TaskData _data, float _duration)
        : FrogTask(_main, _data), duration(_duration) {}

    float duration = 0.0f;  // seconds
};

}  // namespace game
