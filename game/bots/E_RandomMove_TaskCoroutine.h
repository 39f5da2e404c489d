#pragma once
// Wanders to a random point of the map and ends on arrival.
#include "game/bots/TaskCoroutine.h"

namespace game {

class E_RandomMove_TaskCoroutine : public TaskCoroutine {
  public:
    void Run() override;
    engine::Routine IE_Task() override;
};

}  // namespace game
