#pragma once
// The E_TryRunKill task: the chase at a sprint.
#include "game/bots/E_TryMoveKill_TaskCoroutine.h"

namespace game {

class E_TryRunKill_TaskCoroutine : public E_TryMoveKill_TaskCoroutine {
  public:
    void SetData(MainCharactor* _main, FrogTask* _task) override {
        E_TryMoveKill_TaskCoroutine::SetData(_main, _task);
        isFast = true;
    }
};

}  // namespace game
