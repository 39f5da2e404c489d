#pragma once
// Base of every bot task object. A task never moves the frog itself: it gives the frog a
// destination and presses or releases the jump input, then watches progress in its
// routine. One object serves every run of its task, so Run resets what it needs.
#include "engine/core/Math.h"
#include "engine/core/Routine.h"

namespace game {

class CharactorNavMeshAgent;
class FrogTask;
class MainCharactor;
class WeaponItem;

class TaskCoroutine {
  public:
    virtual ~TaskCoroutine() = default;

    MainCharactor* main = nullptr;
    CharactorNavMeshAgent* charactorNav = nullptr;
    FrogTask* task = nullptr;
    bool isFast = false;

    static constexpr float kDelay = 0.5f;  // seconds between a task's checks

    virtual void SetData(MainCharactor* _main, FrogTask* _task);
    virtual void Run() {}
    // A new routine each call; the base waits one frame.
    virtual engine::Routine IE_Task();
    virtual void Done() {}

  protected:
    static const engine::WaitForSeconds& delay();

    // Head for a point: the frog's navigation (or its legs) walks there.
    void SetDestination(const engine::Vec3& destination);
    void PressJump();
    bool IsReachDestination() const;
    engine::Vec3 Position() const;
    WeaponItem* HeldWeapon() const;
};

}  // namespace game
