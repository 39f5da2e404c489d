#pragma once
// The poses a frog body plays. Each name is also a state of the skin's animation controller
// and the name of the clip slot that state plays.
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/JsonValue.h"

namespace game {

enum class AnimationClipName : std::int32_t {
    Idle = 0,
    Run = 1,
    Walk = 2,
    Happy = 3,
    Sad = 4,
    Die = 5,
    Empty = 6,
    Appear = 7,
};

const char* ToString(AnimationClipName name);
// Every value, in declaration order.
const std::vector<AnimationClipName>& AllAnimationClipNames();

}  // namespace game

template <>
struct engine::EnumNames<game::AnimationClipName> {
    static const std::vector<std::pair<game::AnimationClipName, const char*>>& Get();
};
