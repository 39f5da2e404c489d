#pragma once
// One task in a bot's bag: its own weighted entry and the task object that performs it,
// made on first use and kept, so one object serves every run of the task.
#include <memory>

#include "engine/core/Routine.h"
#include "game/bots/TaskCoroutine.h"
#include "game/bots/TaskData.h"
#include "game/foundation/IRandomRate.h"

namespace game {

class MainCharactor;

class FrogTask : public IRandomRate {
  public:
    FrogTask(MainCharactor* _main, TaskData _data) : main(_main), data(_data) {}
    ~FrogTask() override = default;

    MainCharactor* main = nullptr;
    TaskData data;

    int Rate() const override { return data.rate; }

    virtual void Run();
    virtual engine::Routine IE_Task();
    virtual void Done();

    TaskCoroutine* TaskObject();

    // The task class of a task state (E_Eat -> E_Eat_TaskCoroutine); nothing for states
    // that are not tasks (E_TaskEnd, E_Choang_End, and every non-bot state).
    static std::unique_ptr<TaskCoroutine> CreateTaskObject(CharactorState state);
    static bool HasTaskClass(CharactorState state);

  private:
    std::unique_ptr<TaskCoroutine> taskObject_;
};

}  // namespace game
