#pragma once
// The chase: picks a rival within a few units and heads for the point beside it where the
// bot's weapon side faces it, following it until it dies or the chase time runs out.
// Empty-handed bots never chase; they wander to a random point instead.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/bots/TaskCoroutine.h"
#include "game/match/WeaponPosition.h"

namespace game {

class E_TryMoveKill_TaskCoroutine : public TaskCoroutine {
  public:
    engine::Weak<MainCharactor> targetFrog;
    WeaponPosition weaponPosition = WeaponPosition::Right;
    engine::Vec3 targetOffset{0.0f};  // added to the rival's position, along the map's axes
    int TargetRange = 0;              // world units
    float tryKillDuration = 0.0f;     // reduced by the fixed step at every check

    // A left-hand weapon faces the rival from its +x side, a right-hand one from -x.
    static inline const engine::Vec3 LeftOffset{1.0f, 0.0f, 0.0f};
    static inline const engine::Vec3 RightOffset{-1.0f, 0.0f, 0.0f};

    void Run() override;
    engine::Routine IE_Task() override;

    // Picks a rival and heads beside it; false (and no target) when there is none.
    bool FindTarget();
    // The offset beside a rival for the bot's weapon side and both frogs' sizes.
    static engine::Vec3 OffsetFor(const engine::Vec3& baseOffset, float botScale,
                                  float targetScale);
};

}  // namespace game
