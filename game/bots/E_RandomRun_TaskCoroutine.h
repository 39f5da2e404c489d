#pragma once
// The E_RandomRun task: wandering at a sprint.
#include "game/bots/E_RandomMove_TaskCoroutine.h"

namespace game {

class E_RandomRun_TaskCoroutine : public E_RandomMove_TaskCoroutine {
  public:
    void SetData(MainCharactor* _main, FrogTask* _task) override {
        E_RandomMove_TaskCoroutine::SetData(_main, _task);
        isFast = true;
    }
};

}  // namespace game
