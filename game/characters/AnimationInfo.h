#pragma once
// The alternatives a skin offers for one clip slot; a frog draws one of them per spawn.
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "game/characters/AnimationClipName.h"

namespace game {

struct AnimationInfo {
    AnimationClipName name = AnimationClipName::Idle;
    std::vector<engine::AnimationClip> clips;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("name", &AnimationInfo::name);
        f.Field("clips", &AnimationInfo::clips);
    }
};

}  // namespace game
