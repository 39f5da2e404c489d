/*
 * Keeps a list of clips keyed by name, each with its own clock and playing flag, and advances the
 * one that plays. Play() clears the flag of the other entries, so at most one is set at a time.
 * Update() then moves that clip's time on, and a renderer reads playingClip() and
 * playingClipTime() as a pair.
 */
#include "engine/animation/ClipPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

ClipPlayer::Entry* ClipPlayer::Find(const std::string& name) {
    for (Entry& e : clips_)
        if (e.clip.name == name) return &e;
    return nullptr;
}

const ClipPlayer::Entry* ClipPlayer::Find(const std::string& name) const {
    for (const Entry& e : clips_)
        if (e.clip.name == name) return &e;
    return nullptr;
}

void ClipPlayer::AddClip(const AnimationClip& clip) {
    if (clip.name.empty()) {
        Log::Error("ClipPlayer: a clip needs a name");
        return;
    }
    // Only the clip is swapped: the playing flag stays as well as the time, so playback carries on
    // from the same second.
    if (Entry* e = Find(clip.name)) {
        e->clip = clip;
        return;
    }
    clips_.push_back({clip, 0.0f, false});
}

bool ClipPlayer::RemoveClip(const std::string& name) {
    return std::erase_if(clips_, [&](const Entry& e) { return e.clip.name == name; }) > 0;
}

const AnimationClip* ClipPlayer::GetClip(const std::string& name) const {
    const Entry* e = Find(name);
    return e ? &e->clip : nullptr;
}

bool ClipPlayer::Play(const std::string& name) {
    Entry* target = Find(name);
    if (target == nullptr) {
        Log::Warning("ClipPlayer: no clip \"" + name + "\" to play");
        return false;
    }
    // The target is left out of the rewind, so it resumes from its own time, including one set by
    // SetTime() while it was stopped.
    for (Entry& e : clips_)
        if (&e != target && e.playing) {
            e.playing = false;
            e.time = 0.0f;
        }
    target->playing = true;
    return true;
}

void ClipPlayer::Stop(const std::string& name) {
    if (Entry* e = Find(name)) {
        e->playing = false;
        e->time = 0.0f;
    }
}

void ClipPlayer::Stop() {
    for (Entry& e : clips_) {
        e.playing = false;
        e.time = 0.0f;
    }
}

bool ClipPlayer::IsPlaying(const std::string& name) const {
    const Entry* e = Find(name);
    return e != nullptr && e->playing;
}

bool ClipPlayer::IsPlaying() const {
    return std::any_of(clips_.begin(), clips_.end(), [](const Entry& e) { return e.playing; });
}

float ClipPlayer::GetTime(const std::string& name) const {
    const Entry* e = Find(name);
    return e ? e->time : 0.0f;
}

void ClipPlayer::SetTime(const std::string& name, float seconds) {
    if (Entry* e = Find(name)) e->time = std::max(0.0f, seconds);
}

void ClipPlayer::Update(float deltaTime) {
    // Written as a negation so that NaN is turned away along with zero and negative steps.
    if (!(deltaTime > 0.0f)) return;
    for (Entry& e : clips_) {
        if (!e.playing) continue;
        e.time += deltaTime;
        if (!e.clip.loop && e.time >= e.clip.length) {
            e.playing = false;
            e.time = 0.0f;
        }
    }
}

const AnimationClip* ClipPlayer::playingClip() const {
    for (const Entry& e : clips_)
        if (e.playing) return &e.clip;
    return nullptr;
}

float ClipPlayer::playingClipTime() const {
    for (const Entry& e : clips_) {
        if (!e.playing) continue;
        // A time of 5 s in a looping 2 s clip gives 1 s; the length test keeps fmod from a zero
        // divisor, which would yield NaN.
        if (e.clip.loop && e.clip.length > 0.0f) return std::fmod(e.time, e.clip.length);
        return std::min(e.time, e.clip.length);
    }
    return 0.0f;
}

}  // namespace engine
