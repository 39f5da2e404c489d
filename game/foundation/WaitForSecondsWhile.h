#pragma once
// A wait that lasts while its predicate holds, but no longer than `delay` seconds of game
// time after the object was made. A routine awaits it directly:
//   co_await WaitForSecondsWhile([&] { return busy; }, 2.0f);
// It turns into the engine's WaitWhile, so the engine needs no wait kind of its own.
#include <functional>
#include <optional>

#include "engine/core/Routine.h"

namespace game {

class WaitForSecondsWhile {
  public:
    WaitForSecondsWhile(std::function<bool()> predicate, float delay);

    // True while the awaiting routine should keep waiting.
    bool keepWaiting() const;

    operator engine::WaitWhile() const;  // NOLINT: awaited as the engine's wait

    std::optional<double> lastTrue;  // game time at construction
    float delay = 0.0f;              // seconds of game time
    std::function<bool()> predicate;
};

}  // namespace game
