#pragma once
// What the game knows of an animation clip: its name, its length and whether it loops.
// The poses themselves belong to the renderer, which looks clips up by name.
#include <string>

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 0.0f;  // seconds; 0 means a single pose
    bool loop = false;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("name", &AnimationClip::name);
        f.Field("length", &AnimationClip::length, {0, 3600});
        f.Field("loop", &AnimationClip::loop);
    }
};

}  // namespace engine
