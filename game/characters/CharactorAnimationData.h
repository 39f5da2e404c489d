#pragma once
// A skin's animation data: the clip alternatives for each slot of its controller.
#include <vector>

#include "game/characters/AnimationInfo.h"

namespace game {

struct CharactorAnimationData {
    std::vector<AnimationInfo> animationInfos;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("animationInfos", &CharactorAnimationData::animationInfos);
    }

    // The first entry of that name, or nothing.
    const AnimationInfo* GetAnimInfo(AnimationClipName name) const;
    // A clip drawn uniformly from that entry; nothing without an entry or clips.
    const engine::AnimationClip* GetClip(AnimationClipName name) const;
};

}  // namespace game
