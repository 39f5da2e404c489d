#pragma once
// What the navigation system knows of one agent. Shared between the NavAgent handle and
// the system; not for game code.
#include "engine/core/Math.h"
#include "engine/navigation/NavAgentSettings.h"

namespace engine {

class NavSystem;

struct NavAgentState {
    NavSystem* system = nullptr;  // nullptr once the system is gone
    NavAgentSettings settings;
    bool enabled = true;
    int crowdIndex = -1;  // slot in the system's crowd, -1 while not in it
    Vec3 position{0.0f};  // kept up to date while in the crowd, kept as is while out of it
    Vec3 velocity{0.0f};
    bool hasDestination = false;
    Vec3 destination{0.0f};         // the requested point, put on the mesh
    bool arrived = false;           // stopped at the end of the path
    float arrivedRemaining = 0.0f;  // remaining distance when it stopped
    float blockedSeconds = 0.0f;    // how long it has wanted to walk but hardly moved
};

}  // namespace engine
