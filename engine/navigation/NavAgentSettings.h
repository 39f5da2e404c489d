#pragma once
// The settings of one navigation agent. Lengths in world units, speeds in units per
// second.

namespace engine {

struct NavAgentSettings {
    float radius = 0.5f;            // body radius, for keeping agents apart [Limit: > 0]
    float height = 1.0f;            // body height [Limit: > 0]
    float speed = 3.5f;             // top speed [Limit: >= 0]
    float acceleration = 8.0f;      // how fast speed changes [Limit: >= 0]
    float stoppingDistance = 0.0f;  // the agent stops this far from its destination
    // Bodies of agents do not overlap: agents push each other aside (one walking in shoves
    // one standing still out of its way). False: this agent meets nobody, though agents
    // that avoid others still step out of its way.
    bool avoidOthers = true;
};

// How agents are put on a system's mesh.
struct NavCrowdSettings {
    // The largest agent radius expected. Agents are placed on the mesh within twice this
    // distance of their position; further away they stay off the mesh.
    float maxAgentRadius = 1.0f;
};

}  // namespace engine
