#pragma once
// The E_TryRunAway task: fleeing at a sprint.
#include "game/bots/E_TryMoveAway_TaskCoroutine.h"

namespace game {

class E_TryRunAway_TaskCoroutine : public E_TryMoveAway_TaskCoroutine {
  public:
    void SetData(MainCharactor* _main, FrogTask* _task) override {
        E_TryMoveAway_TaskCoroutine::SetData(_main, _task);
        isFast = true;
    }
};

}  // namespace game
