#pragma once
// The event classes of fixed argument types that the match hub holds. They add nothing to
// the engine's multicast event.
#include "engine/core/Event.h"

namespace game {

template <class... Args>
class Event : public engine::Event<Args...> {};

}  // namespace game
