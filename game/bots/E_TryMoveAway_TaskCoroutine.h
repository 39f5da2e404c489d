#pragma once
// The flight: steps one unit away from the nearest rival within reach, turning aside when
// the map ends behind it, until the rival is out of reach or the time runs out.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/bots/TaskCoroutine.h"

namespace game {

class E_TryMoveAway_TaskCoroutine : public TaskCoroutine {
  public:
    engine::Weak<MainCharactor> targetFrog;
    int TargetRange = 0;           // world units
    float tryMoveDuration = 0.0f;  // reduced by the fixed step at every check

    // Turns (degrees about the vertical, +z towards +x) tried for the escape, in order.
    static inline const float kTurns[] = {0.0f, 45.0f,  90.0f,  135.0f,
                                          0.0f, -45.0f, -90.0f, -135.0f};

    void Run() override;
    engine::Routine IE_Task() override;

    bool FindTarget();
    bool FindWay();
    // `direction` turned by `degrees` about the vertical axis.
    static engine::Vec3 Turn(const engine::Vec3& direction, float degrees);
};

}  // namespace game
