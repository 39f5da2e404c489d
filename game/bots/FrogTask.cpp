/*
 * Turns a task state into the object that performs it and forwards the task's calls to that
 * object. Run, IE_Task and Done all go through TaskObject, which builds the object on the first
 * call and returns the same one afterwards, so any of them may come first. CreateTaskObject holds
 * the mapping from state to class, and HasTaskClass answers from that same mapping.
 */
#include "game/bots/FrogTask.h"

#include "game/bots/E_Choang_TaskCoroutine.h"
#include "game/bots/E_CollectWeapon_TaskCoroutine.h"
#include "game/bots/E_EatFast_TaskCoroutine.h"
#include "game/bots/E_Eat_TaskCoroutine.h"
#include "game/bots/E_MoveSpinAround_TaskCoroutine.h"
#include "game/bots/E_RandomMove_TaskCoroutine.h"
#include "game/bots/E_RandomRun_TaskCoroutine.h"
#include "game/bots/E_RunSpinAround_TaskCoroutine.h"
#include "game/bots/E_TryMoveAway_TaskCoroutine.h"
#include "game/bots/E_TryMoveKill_TaskCoroutine.h"
#include "game/bots/E_TryRunAway_TaskCoroutine.h"
#include "game/bots/E_TryRunKill_TaskCoroutine.h"

namespace game {

std::unique_ptr<TaskCoroutine> FrogTask::CreateTaskObject(CharactorState state) {
    using S = CharactorState;
    switch (state) {
        case S::E_Eat:
            return std::make_unique<E_Eat_TaskCoroutine>();
        case S::E_CollectWeapon:
            return std::make_unique<E_CollectWeapon_TaskCoroutine>();
        case S::E_RandomMove:
            return std::make_unique<E_RandomMove_TaskCoroutine>();
        case S::E_RandomRun:
            return std::make_unique<E_RandomRun_TaskCoroutine>();
        case S::E_TryMoveKill:
            return std::make_unique<E_TryMoveKill_TaskCoroutine>();
        case S::E_TryRunKill:
            return std::make_unique<E_TryRunKill_TaskCoroutine>();
        case S::E_TryMoveAway:
            return std::make_unique<E_TryMoveAway_TaskCoroutine>();
        case S::E_TryRunAway:
            return std::make_unique<E_TryRunAway_TaskCoroutine>();
        case S::E_MoveSpinAround:
            return std::make_unique<E_MoveSpinAround_TaskCoroutine>();
        case S::E_RunSpinAround:
            return std::make_unique<E_RunSpinAround_TaskCoroutine>();
        case S::E_EatFast:
            return std::make_unique<E_EatFast_TaskCoroutine>();
        case S::E_Choang:
            return std::make_unique<E_Choang_TaskCoroutine>();
        default:
            return nullptr;
    }
}

// Builds an object and discards it, so the switch above stays the single list of task states; a
// case added there also passes the check made when the task table loads.
bool FrogTask::HasTaskClass(CharactorState state) {
    return CreateTaskObject(state) != nullptr;
}

TaskCoroutine* FrogTask::TaskObject() {
    if (!taskObject_) {
        // The state is read only here: changing data.state once the object exists does not change
        // which task runs.
        taskObject_ = CreateTaskObject(data.state);
        // Every drawable state has a class (the table is checked when loaded); a stray
        // state still runs as the base task, which waits a frame and ends.
        if (!taskObject_) taskObject_ = std::make_unique<TaskCoroutine>();
        // Binding happens once, at creation, and before the caller can use the object.
        taskObject_->SetData(main, this);
    }
    return taskObject_.get();
}

void FrogTask::Run() {
    TaskObject()->Run();
}

// The routine belongs to the task object owned here, so this FrogTask must outlive a routine that
// uses the object's members.
engine::Routine FrogTask::IE_Task() {
    return TaskObject()->IE_Task();
}

void FrogTask::Done() {
    TaskObject()->Done();
}

}  // namespace game
