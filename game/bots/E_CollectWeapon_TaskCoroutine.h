#pragma once
// An empty-handed bot sprints for a random weapon lying on the map; a bot that holds one,
// or finds none, ends at once.
#include "game/bots/TaskCoroutine.h"

namespace game {

class E_CollectWeapon_TaskCoroutine : public TaskCoroutine {
  public:
    bool isNeedWeapon = false;

    void Run() override;
    engine::Routine IE_Task() override;
};

}  // namespace game
