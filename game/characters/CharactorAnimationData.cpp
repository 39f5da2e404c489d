/*
 * Finds a slot's entry by a linear scan and hands out one of its clips at random. Returned
 * pointers point into animationInfos and its clip lists, so they hold only while those stay
 * unchanged.
 */
#include "game/characters/CharactorAnimationData.h"

#include "engine/core/Random.h"

namespace game {

const AnimationInfo* CharactorAnimationData::GetAnimInfo(AnimationClipName name) const {
    for (const AnimationInfo& info : animationInfos)
        if (info.name == name) return &info;
    return nullptr;
}

const engine::AnimationClip* CharactorAnimationData::GetClip(AnimationClipName name) const {
    const AnimationInfo* info = GetAnimInfo(name);
    if (info == nullptr || info->clips.empty()) return nullptr;
    const int pick = engine::Random::Range(0, static_cast<int>(info->clips.size()));
    return &info->clips[static_cast<std::size_t>(pick)];
}

}  // namespace game
