/*
 * Turns logical animation names into asset names and drives the object's clip player with them.
 * Awake builds the name map and the weak handle to the player, and playback calls resolve names
 * through that map, so they do nothing before it is built. The current logical name is shared
 * state: starting a clip sets it, stopping clears it, and Update reads it to advance the clip
 * while time is frozen. The delayed operations run as coroutines that look the player up again
 * after each wait.
 */
#include "game/foundation/ContentAnimation.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animation.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/foundation/IAnimated.h"

namespace game {

PB_COMPONENT(ContentAnimation);

const ContentAnimation::Clip* ContentAnimation::operator[](std::string_view name) const {
    for (const Clip& c : clips)
        if (c.name == name) return &c;
    return nullptr;
}

void ContentAnimation::Awake() {
    PutAnimations();
}

void ContentAnimation::PutAnimations() {
    anim_ = GetComponent<engine::Animation>();
    _clips.clear();
    for (const Clip& c : clips) {
        // Skipped before the duplicate check, so a record without a clip does not claim its name:
        // an empty "Idle" followed by a filled "Idle" maps to the second, although operator[]
        // still returns the first.
        if (c.clip.name.empty()) continue;
        if (!_clips.emplace(c.name, c.clip).second)
            engine::Log::Error("ContentAnimation on '" + gameObject()->name() + "': the name \"" +
                               c.name + "\" is mapped twice; the first entry is used");
    }
    if (engine::Animation* a = anim_.Get())
        for (const auto& [name, clip] : _clips) a->AddClip(clip);
}

// The pointer leads into _clips and dangles once PutAnimations rebuilds the map, so code that
// outlives the call copies the string.
const std::string* ContentAnimation::Mapped(const std::string& clip_name) const {
    auto it = _clips.find(clip_name);
    return it == _clips.end() ? nullptr : &it->second.name;
}

// An unmapped name leaves both the running clip and current_clip untouched.
void ContentAnimation::Play(const std::string& clip_name) {
    const std::string* clip = Mapped(clip_name);
    if (clip == nullptr) return;
    current_clip = clip_name;
    if (engine::Animation* a = anim_.Get()) a->Play(*clip);
}

engine::WaitWhile ContentAnimation::PlayAndWait(const std::string& clip_name) {
    const std::string* clip = Mapped(clip_name);
    if (anim_.Get() == nullptr || clip == nullptr) return engine::WaitWhile{[] { return false; }};
    Play(clip_name);
    // Captures a weak handle and a copy of the name, not this component, so the wait stays valid
    // if the component is destroyed first.
    return engine::WaitWhile{[player = anim_, name = *clip] {
        engine::Animation* a = player.Get();
        return a != nullptr && a->IsPlaying(name);
    }};
}

void ContentAnimation::Stop(const std::string& clip_name) {
    if (const std::string* clip = Mapped(clip_name))
        if (engine::Animation* a = anim_.Get()) a->Stop(*clip);
    current_clip.clear();
}

void ContentAnimation::Stop() {
    // current_clip is a logical name: the player knows the clip by its asset name.
    if (const std::string* clip = Mapped(current_clip))
        if (engine::Animation* a = anim_.Get()) a->Stop(*clip);
    current_clip.clear();
}

void ContentAnimation::Complete(const std::string& clip_name) {
    const std::string* clip = Mapped(clip_name);
    if (clip == nullptr || !gameObject()->activeInHierarchy()) return;
    StartCoroutine(IE_Complete(*clip), "Complete");
}

// Takes the name by value because the coroutine outlives the caller's pointer into _clips.
engine::Routine ContentAnimation::IE_Complete(std::string clip) {
    engine::Animation* a = anim_.Get();
    if (a == nullptr) co_return;
    const engine::AnimationClip* info = a->player().GetClip(clip);
    // The wait ends within the first 0.1 s of a cycle: with length 2, time 3.5 leaves 1.5 and
    // keeps waiting, while 4.05 leaves 0.05 and goes on.
    const float length = info ? info->length : 0.0f;
    // A clip of no length has no cycle to finish.
    while (length > 0.0f && std::fmod(a->player().GetTime(clip), length) > 0.1f) {
        co_await engine::NextFrame{};
        a = anim_.Get();
        if (a == nullptr) co_return;
    }
    // Rewinds and leaves one frame before the stop; the player may vanish in that frame, hence the
    // new lookup.
    a->player().SetTime(clip, 0.0f);
    co_await engine::NextFrame{};
    if ((a = anim_.Get()) != nullptr) a->Stop(clip);
    current_clip.clear();
}

void ContentAnimation::CompleteAndPlay(const std::string& clip_name) {
    const std::string* clip = Mapped(clip_name);
    if (clip == nullptr || !gameObject()->activeInHierarchy()) return;
    StartCoroutine(IE_CompleteAndPlay(clip_name, *clip), "CompleteAndPlay");
}

// Waits for whatever clip is playing, not just current_clip, so a looping clip holds this back
// until something stops it.
engine::Routine ContentAnimation::IE_CompleteAndPlay(std::string logicalName, std::string clip) {
    while (true) {
        engine::Animation* a = anim_.Get();
        if (a == nullptr) co_return;
        if (!a->IsPlaying()) break;
        co_await engine::NextFrame{};
    }
    // Set only now, so that during the wait Stop() and Update still act on the earlier clip.
    current_clip = logicalName;
    anim_->Play(clip);
}

bool ContentAnimation::IsPlaying(const std::string& clip_name) const {
    const std::string* clip = Mapped(clip_name);
    engine::Animation* a = anim_.Get();
    return clip != nullptr && a != nullptr && a->IsPlaying(*clip);
}

bool ContentAnimation::IsPlaying() const {
    engine::Animation* a = anim_.Get();
    return a != nullptr && a->IsPlaying();
}

// Only a time scale of exactly 0 counts as paused; at 0.5 nothing is added here. When paused, a
// clip at 0.50 s with an unscaled frame of 0.02 s moves to 0.52 s.
void ContentAnimation::Update() {
    if (!ignoreTimeScale || engine::Time::timeScale() != 0.0f) return;
    engine::Animation* a = anim_.Get();
    if (a == nullptr || !a->IsPlaying()) return;
    if (const std::string* clip = Mapped(current_clip))
        a->player().SetTime(*clip, a->player().GetTime(*clip) + engine::Time::unscaledDeltaTime());
}

std::vector<std::string> ContentAnimation::GetClipNames() const {
    std::vector<std::string> names;
    for (const auto& c : gameObject()->components()) {
        if (c->destroyRequested()) continue;
        if (const auto* animated = dynamic_cast<const IAnimated*>(c.get()))
            for (std::string& n :
                 CollectionUtil::Collect<std::string>(animated->GetAnimationNames()))
                names.push_back(std::move(n));
    }
    // unique drops only adjacent repeats, so the sort must come first.
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

}  // namespace game
