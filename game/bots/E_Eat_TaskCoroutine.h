#pragma once
// Heads for a random food that may still be eaten (a random map point when there is
// none) and ends on arrival; the destination stays even if the food is taken meanwhile.
#include "game/bots/TaskCoroutine.h"

namespace game {

class E_Eat_TaskCoroutine : public TaskCoroutine {
  public:
    void Run() override;
    engine::Routine IE_Task() override;
};

}  // namespace game
