#pragma once
// A bot's brain: a bag of weighted tasks taken from the task table row of the bot's level.
// It draws one task, runs it until the task's routine ends, then draws again, for as long
// as it runs. A task forced from outside (the stun) pre-empts the running one.
//
// Each pipeline state takes one frame: StartTask (draw, Run) -> DoingTask (the task's
// routine, with its own waits) -> DoneTask (Done, release the jump input) -> StartTask.
// While a trigger task is pending the next state is OutTrigger instead, which ends the
// running task and makes the trigger the next one to run.
#include <memory>
#include <vector>

#include "engine/core/Routine.h"
#include "game/bots/FrogTask.h"
#include "game/characters/BaseCharactorModule.h"
#include "game/characters/IChoangTarget.h"

namespace game {

class CharactorData_SO;
class IBotLegs;

class EnemyController : public BaseCharactorModule, public IChoangTarget {
  public:
    enum class E_State : int {
        None = 0,
        StartTask = 1,
        DoingTask = 2,
        DoneTask = 3,
        OutTrigger = 4
    };

    E_State curState = E_State::None;
    std::vector<std::unique_ptr<FrogTask>> tasks;
    FrogTask* curTask = nullptr;
    std::unique_ptr<FrogTask> curTriggerTask;
    // How many 250-point steps of the player's score have raised this bot's weights.
    int addedKillRate = 0;

    // Moves the frog when it has no navigation module (autopilot); not template data.
    IBotLegs* legs = nullptr;
    // The bag's level instead of the frog's participant record when 0 or more (autopilot).
    int levelOverride = -1;

    static constexpr int kScoreBoostStep = 250;  // player points per weight raise
    static constexpr int kScoreBoostRank = 5;    // player rank from which bots push harder

    template <class F>
    static void DescribeFields(F& f) {
        BaseCharactor::DescribeFields(f);
    }

    void Init() override;
    // Starts and ends the brain; the template binds them to the frog's states.
    void Run();
    void Stop();
    void AddTriggerTask(std::unique_ptr<FrogTask> task);

    // ---- IChoangTarget
    void TriggerChoangTask(float duration) override;

    // Raises the smart tasks' weights once per 250 points the player has reached.
    void OnPlayerPointChanged(int point);

    int Level() const;
    FrogTask* CurrentTask() const { return curTask; }
    // Gives a frog whose template carries no brain one at run time, bound like a bot
    // template binds it (Start runs it; Die, Win and Lose stop it). The frog must have
    // been set up once; the brain joins its modules and is initialised at once.
    static EnemyController* AttachTo(MainCharactor& frog, int level = -1,
                                     IBotLegs* brainLegs = nullptr);
    // The legs of the frog's brain, if it was given some.
    static IBotLegs* LegsOf(const MainCharactor& frog);

    void OnDestroy() override;

  private:
    engine::Routine IE_Brain();
    // Done of the running task and the jump input released.
    void FinishCurrentTask();
    void ReleaseJump();

    engine::RoutineHandle brain_;
    engine::RoutineHandle taskRoutine_;
    bool subscribed_ = false;
    std::weak_ptr<CharactorData_SO> playerData_;
};

}  // namespace game
