/*
 * Waits while a predicate holds, for at most delay seconds from construction: built at time 10
 * with delay 3, it ends at the first check after 13.
 */
#include "game/foundation/WaitForSecondsWhile.h"

#include "engine/core/Time.h"

namespace game {

WaitForSecondsWhile::WaitForSecondsWhile(std::function<bool()> predicate, float delay)
    : lastTrue(engine::Time::time()), delay(delay), predicate(std::move(predicate)) {}

bool WaitForSecondsWhile::keepWaiting() const {
    if (!predicate || !predicate()) return false;
    return !lastTrue || engine::Time::time() <= *lastTrue + static_cast<double>(delay);
}

WaitForSecondsWhile::operator engine::WaitWhile() const {
    // The lambda owns a copy, so it can outlive this object and keeps the original start time.
    return engine::WaitWhile{[wait = *this] { return wait.keepWaiting(); }};
}

}  // namespace game
