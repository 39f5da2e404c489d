/*
 * Keeps a bot moving away from its nearest rival. Run draws the range and the time limit and makes
 * a first choice of target; IE_Task then calls FindWay after each delay to set a fresh point one
 * unit from where the bot now stands. Without a target the bot walks to a random map point and
 * keeps looking for a rival on the way.
 */
#include "game/bots/E_TryMoveAway_TaskCoroutine.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/MapPrefab.h"

namespace game {

// Turning +z, (0, 0, 1), by 90 degrees gives +x, (1, 0, 0); y is kept.
engine::Vec3 E_TryMoveAway_TaskCoroutine::Turn(const engine::Vec3& d, float degrees) {
    const float r = glm::radians(degrees);
    const float c = std::cos(r), s = std::sin(r);
    return engine::Vec3(d.x * c + d.z * s, d.y, -d.x * s + d.z * c);
}

void E_TryMoveAway_TaskCoroutine::Run() {
    targetFrog = nullptr;
    TargetRange = engine::Random::Range(3, 4);
    tryMoveDuration = static_cast<float>(engine::Random::Range(3, 5));
    if (!FindTarget()) SetDestination(MapPrefab::RandomPoint());
}

bool E_TryMoveAway_TaskCoroutine::FindTarget() {
    targetFrog = nullptr;
    if (main == nullptr) return false;
    const engine::Vec3 here = Position();
    const float range = static_cast<float>(TargetRange);
    std::vector<MainCharactor*> rivals = ILiveContent::GetAll<MainCharactor>([&](MainCharactor* f) {
        return f != main && glm::distance(f->transform().position(), here) < range;
    });
    if (rivals.empty()) return false;
    std::stable_sort(rivals.begin(), rivals.end(), [&](MainCharactor* a, MainCharactor* b) {
        return glm::distance(a->transform().position(), here) <
               glm::distance(b->transform().position(), here);
    });
    targetFrog = rivals.front();
    if (FindWay()) return true;
    // Dropping the rival lets Run fall back to a random point and IE_Task search again.
    targetFrog = nullptr;
    return false;
}

bool E_TryMoveAway_TaskCoroutine::FindWay() {
    MainCharactor* target = targetFrog.Get();
    if (target == nullptr) return false;
    const engine::Vec3 here = Position();
    const engine::Vec3 away = here - target->transform().position();
    const float length = glm::length(away);
    // False here ends the flight in IE_Task, as the rival is already out of reach.
    if (length > static_cast<float>(TargetRange)) return false;
    // Two frogs on the same spot: any way out will do, so try straight ahead first.
    const engine::Vec3 unit = length > 1e-5f ? away / length : engine::Vec3(0.0f, 0.0f, 1.0f);
    // The first valid point wins: from x = 2 with the rival at x = 0, the first try is x = 3, and
    // the 45 degree turn is tried only if that is not valid.
    for (float degrees : kTurns) {
        const engine::Vec3 p = here + Turn(unit, degrees);
        if (!MapPrefab::IsValidePos(p)) continue;
        SetDestination(p);
        if (isFast) PressJump();
        return true;
    }
    return false;
}

engine::Routine E_TryMoveAway_TaskCoroutine::IE_Task() {
    for (;;) {
        co_await delay();
        tryMoveDuration -= engine::Time::fixedDeltaTime();
        if (tryMoveDuration <= 0.0f) co_return;
        if (targetFrog.Get() == nullptr) {
            FindTarget();
            if (IsReachDestination()) co_return;
        } else if (!FindWay()) {
            co_return;
        }
    }
}

}  // namespace game
