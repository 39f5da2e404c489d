/*
 * Runs a bot by drawing weighted tasks from a bag and driving each through Run, IE_Task and Done.
 * Init fills the bag from the task table, Run starts the IE_Brain coroutine and Stop ends it, so
 * Init must come before Run. The bag owns its tasks and curTask only points at one; a forced task
 * waits in curTriggerTask, then is owned by IE_Brain while it runs. The player's score raises
 * weights in the bag, which count from the next draw.
 */
#include "game/bots/EnemyController.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "game/bots/ChoangTask.h"
#include "game/bots/EnemyTaskManager.h"
#include "game/bots/IBotLegs.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/StateAction.h"
#include "game/foundation/CollectionUtil.h"
#include "game/match/GameManager.h"
#include "game/profile/User.h"

namespace game {

PB_COMPONENT(EnemyController);
PB_STATE_ACTION(EnemyController, Run);
PB_STATE_ACTION(EnemyController, Stop);

IBotLegs* EnemyController::LegsOf(const MainCharactor& frog) {
    EnemyController* brain = frog.GetModule<EnemyController>();
    return brain ? brain->legs : nullptr;
}

EnemyController* EnemyController::AttachTo(MainCharactor& frog, int level, IBotLegs* brainLegs) {
    // An existing brain is returned as it stands; level and brainLegs are then ignored.
    if (EnemyController* existing = frog.GetModule<EnemyController>()) return existing;
    auto* brain = frog.gameObject()->AddComponent<EnemyController>();
    // Set before AddModule, because the brain is initialised there and Init picks the bag by
    // Level().
    brain->levelOverride = level;
    brain->legs = brainLegs;
    brain->notSupportStateInfos.emplace_back(
        State::Start, std::vector<std::string>{"EnemyController.Run"}, std::vector<std::string>{},
        std::vector<std::string>{});
    for (State end : {State::Die, State::Win, State::Lose})
        brain->stateInfos.emplace_back(end, std::vector<std::string>{"EnemyController.Stop"},
                                       std::vector<std::string>{}, std::vector<std::string>{});
    frog.AddModule(brain);
    return brain;
}

int EnemyController::Level() const {
    // 0 is a real level here; only a negative value falls through to the participant record.
    if (levelOverride >= 0) return levelOverride;
    return root && root->playerInfo ? root->playerInfo->botLevel : 0;
}

void EnemyController::Init() {
    BaseCharactorModule::Init();
    // The old bag goes; nothing of it may still be running.
    StopAllCoroutines();
    // curTask may point into the bag, so it is cleared before the tasks are destroyed.
    curTask = nullptr;
    curState = E_State::None;
    tasks.clear();
    const TaskInfo info = EnemyTaskManager::Instance().GetTaskInfo(Level());
    // Each bot gets its own copies, since OnPlayerPointChanged raises the weights in place.
    for (const TaskData& entry : info.tasks)
        tasks.push_back(std::make_unique<FrogTask>(root, entry.Clone()));

    if (subscribed_ || User::Instance().Rank() < kScoreBoostRank) return;
    GameManager* manager = GameManager::Instance();
    if (manager == nullptr || manager->playerData == nullptr) return;
    // Kept for the controller's life: repeated deliveries are absorbed by addedKillRate.
    manager->playerData->point.Link().AddListener(
        this, [this](const int& point) { OnPlayerPointChanged(point); });
    subscribed_ = true;
    playerData_ = manager->playerData;
}

void EnemyController::OnDestroy() {
    // The weak pointer leads back to the record subscribed to, and yields nothing if that record
    // is gone already.
    if (auto record = playerData_.lock()) record->point.RemoveListener(this);
    BaseCharactorModule::OnDestroy();
}

void EnemyController::OnPlayerPointChanged(int point) {
    const int steps = point / kScoreBoostStep;
    // Points 250 to 499 make step 1 and raise the weights once; 500 makes step 2. A lower or
    // repeated score changes nothing.
    if (addedKillRate >= steps) return;
    bool anySmart = false;
    for (const std::unique_ptr<FrogTask>& t : tasks) {
        for (CharactorState smart : EnemySmartStates)
            if (t->data.state == smart) {
                ++t->data.rate;
                anySmart = true;
                break;
            }
    }
    if (!anySmart)
        tasks.push_back(std::make_unique<FrogTask>(
            root, TaskData{CollectionUtil::GetRandom(EnemySmartStates), 1}));
    addedKillRate = steps;
}

void EnemyController::Run() {
    if (root == nullptr || root->isTut) return;
    StopAllCoroutines();
    brain_ = StartCoroutine(IE_Brain(), "EnemyController.brain");
}

void EnemyController::Stop() {
    curState = E_State::None;
    // Done comes before the coroutines stop, because a forced task is owned by a local of IE_Brain
    // and lives no longer than that coroutine's frame.
    if (curTask != nullptr) curTask->Done();
    curTask = nullptr;
    StopAllCoroutines();
}

void EnemyController::AddTriggerTask(std::unique_ptr<FrogTask> task) {
    // A pending trigger that has not been picked up yet is replaced, so the latest one wins.
    curTriggerTask = std::move(task);
}

void EnemyController::TriggerChoangTask(float duration) {
    AddTriggerTask(
        std::make_unique<ChoangTask>(root, TaskData{CharactorState::E_Choang, 1}, duration));
}

void EnemyController::ReleaseJump() {
    if (legs != nullptr) {
        legs->ReleaseJump();
        return;
    }
    if (root != nullptr) root->ChangeState(State::InputJumpStop);
}

void EnemyController::FinishCurrentTask() {
    if (curTask == nullptr) return;
    curTask->Done();
    ReleaseJump();
}

engine::Routine EnemyController::IE_Brain() {
    curTask = nullptr;
    curState = E_State::StartTask;
    // A forced task that has run is dropped once the brain moves past it.
    std::unique_ptr<FrogTask> runningTrigger;
    for (;;) {
        E_State next = E_State::None;
        switch (curState) {
            case E_State::StartTask:
                if (curTask == nullptr) {
                    runningTrigger.reset();
                    if (tasks.empty()) co_return;  // a content error: every bag has tasks
                    std::vector<FrogTask*> bag;
                    for (const auto& t : tasks) bag.push_back(t.get());
                    curTask = CollectionUtil::GetRandomRate(bag);
                }
                if (curTask != nullptr) curTask->Run();
                next = E_State::DoingTask;
                break;
            case E_State::DoingTask:
                if (curTask != nullptr) {
                    taskRoutine_ = StartCoroutine(curTask->IE_Task(), "EnemyController.task");
                    // The trigger is looked at every frame, so a stun lands at once even
                    // while the task sits in one of its waits.
                    while (taskRoutine_.IsRunning() && !curTriggerTask)
                        co_await engine::NextFrame{};
                    // Needed when a trigger cut the wait short; the task's routine would otherwise
                    // run on beside the forced one.
                    taskRoutine_.Stop();
                }
                next = E_State::DoneTask;
                break;
            case E_State::DoneTask:
                FinishCurrentTask();
                curTask = nullptr;
                next = E_State::StartTask;
                break;
            case E_State::OutTrigger:
                // The old task must finish first: it may be an earlier forced task, which the move
                // into runningTrigger destroys.
                FinishCurrentTask();
                runningTrigger = std::move(curTriggerTask);
                curTask = runningTrigger.get();
                next = E_State::StartTask;
                break;
            case E_State::None:
                co_return;
        }
        // Overrides whichever state was due. A trigger that arrives around StartTask thus ends a
        // task whose Run was called but whose routine has not started.
        if (curTriggerTask) next = E_State::OutTrigger;
        co_await engine::NextFrame{};
        curState = next;
    }
}

}  // namespace game
