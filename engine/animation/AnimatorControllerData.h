#pragma once
// The authored description of an animation controller, as content writes it:
//   {"defaultState": "Idle",
//    "states": [{"name": "Idle", "clip": {"name": "Idle", "length": 1.2, "loop": true}}],
//    "transitions": [{"from": "Open", "to": "Idle", "exitTime": 1.0, "fadeSeconds": 0.1},
//                    {"to": "Die", "trigger": "Die"}]}
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

struct AnimatorStateData {
    std::string name;
    AnimationClip clip;  // the state's clip slot, named after this clip
    float speed = 1.0f;  // playback rate of the clip

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("name", &AnimatorStateData::name);
        f.Field("clip", &AnimatorStateData::clip);
        f.Field("speed", &AnimatorStateData::speed, {0, 100});
    }
};

// A transition fires when all its conditions hold: the trigger is set (when named) and the
// source state's normalized time has reached exitTime (when not negative). A transition
// without a source ("from" empty) leaves any state and needs a trigger.
struct AnimatorTransition {
    std::string from;
    std::string to;
    std::string trigger;
    float exitTime = -1.0f;     // normalized time of the source state; < 0: no exit time
    float fadeSeconds = 0.25f;  // cross-fade length, seconds

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("from", &AnimatorTransition::from);
        f.Field("to", &AnimatorTransition::to);
        f.Field("trigger", &AnimatorTransition::trigger);
        f.Field("exitTime", &AnimatorTransition::exitTime, {0, 100});
        f.Field("fadeSeconds", &AnimatorTransition::fadeSeconds, {0, 60});
    }
};

struct AnimatorControllerData {
    std::vector<AnimatorStateData> states;
    std::vector<AnimatorTransition> transitions;
    std::string defaultState;  // empty: the first state

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("states", &AnimatorControllerData::states);
        f.Field("transitions", &AnimatorControllerData::transitions);
        f.Field("defaultState", &AnimatorControllerData::defaultState);
    }
};

}  // namespace engine
