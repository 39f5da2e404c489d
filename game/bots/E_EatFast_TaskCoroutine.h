#pragma once
// The E_EatFast task: eating with the jump input pressed, so the bot sprints to its food.
#include "game/bots/E_Eat_TaskCoroutine.h"

namespace game {

class E_EatFast_TaskCoroutine : public E_Eat_TaskCoroutine {
  public:
    void SetData(MainCharactor* _main, FrogTask* _task) override {
        E_Eat_TaskCoroutine::SetData(_main, _task);
        isFast = true;
    }
};

}  // namespace game
