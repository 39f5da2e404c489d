#pragma once
// What the navigation system knows of one agent. Shared between the NavAgent handle and
// the system; not for game code.
#include "engine/core/Math.h"
#include "engine/navigation/NavAgentSettings.h"
#include "engine/navigation/NavCorridor.h"
#include "engine/navigation/NavTypes.h"

namespace engine {

class NavSystem;

struct NavAgentState {
    NavSystem* system = nullptr;  // nullptr once the system is gone
    NavAgentSettings settings;
    bool enabled = true;
    bool placed = false;   // standing on the system's active mesh
    NavCorridor corridor;  // its walk, while placed
    Vec3 position{0.0f};   // kept up to date while placed, kept as is while not
    Vec3 velocity{0.0f};
    bool hasDestination = false;
    NavLocation destination;        // the requested point, put on the mesh
    bool planPending = false;       // the way there is planned in the next update
    bool planFailed = false;        // no way there was found
    bool arrived = false;           // stopped at the end of the path
    float arrivedRemaining = 0.0f;  // remaining distance when it stopped
    float blockedSeconds = 0.0f;    // how long it has wanted to walk but hardly moved
    Vec3 heading{0.0f};             // where it steers this frame (a unit vector, or zero)
};

}  // namespace engine
