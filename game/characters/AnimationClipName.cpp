/*
 * Maps animation clip names to text from a single table, which both the text lookup and the list
 * of values read.
 */
#include "game/characters/AnimationClipName.h"

namespace game {

// A value outside the table gives an empty string, not null.
const char* ToString(AnimationClipName name) {
    for (const auto& [value, text] : engine::EnumNames<AnimationClipName>::Get())
        if (value == name) return text;
    return "";
}

const std::vector<AnimationClipName>& AllAnimationClipNames() {
    static const std::vector<AnimationClipName> all = [] {
        std::vector<AnimationClipName> out;
        for (const auto& entry : engine::EnumNames<AnimationClipName>::Get())
            out.push_back(entry.first);
        return out;
    }();
    return all;
}

}  // namespace game

const std::vector<std::pair<game::AnimationClipName, const char*>>&
engine::EnumNames<game::AnimationClipName>::Get() {
    using N = game::AnimationClipName;
    // A new enum value must be added here too, or ToString and AllAnimationClipNames miss it; the
    // order here is the order of that list.
    static const std::vector<std::pair<N, const char*>> names = {
        {N::Idle, "Idle"}, {N::Run, "Run"}, {N::Walk, "Walk"},   {N::Happy, "Happy"},
        {N::Sad, "Sad"},   {N::Die, "Die"}, {N::Empty, "Empty"}, {N::Appear, "Appear"},
    };
    return names;
}
