#pragma once
// The E_RunSpinAround task: the weapon sweep at a sprint.
#include "game/bots/E_MoveSpinAround_TaskCoroutine.h"

namespace game {

class E_RunSpinAround_TaskCoroutine : public E_MoveSpinAround_TaskCoroutine {
  public:
    void SetData(MainCharactor* _main, FrogTask* _task) override {
        E_MoveSpinAround_TaskCoroutine::SetData(_main, _task);
        isFast = true;
    }
};

}  // namespace game
