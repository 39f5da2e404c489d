#pragma once
// A simple clip player: clips added by name, one played at a time, no blending. Playing a
// clip stops the others; playing the clip that already plays does not rewind it. A clip
// that does not loop stops by itself at its end, and stopping a clip rewinds it. A looping
// clip's time counts on past its length (time modulo length is the position in the cycle).
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"

namespace engine {

class ClipPlayer {
  public:
    // Adds the clip, or replaces the clip of that name (its time is kept).
    void AddClip(const AnimationClip& clip);
    bool RemoveClip(const std::string& name);
    bool HasClip(const std::string& name) const { return Find(name) != nullptr; }
    const AnimationClip* GetClip(const std::string& name) const;
    std::size_t clipCount() const { return clips_.size(); }

    // False (logged) for a clip that was never added.
    bool Play(const std::string& name);
    void Stop(const std::string& name);
    void Stop();
    void Rewind(const std::string& name) { SetTime(name, 0.0f); }

    bool IsPlaying(const std::string& name) const;
    bool IsPlaying() const;

    // Seconds into the clip; 0 for an unknown clip.
    float GetTime(const std::string& name) const;
    void SetTime(const std::string& name, float seconds);

    void Update(float deltaTime);

    // The clip playing now and the position in it, for the renderer.
    const AnimationClip* playingClip() const;
    float playingClipTime() const;  // wrapped into the clip for looping clips

  private:
    struct Entry {
        AnimationClip clip;
        float time = 0.0f;
        bool playing = false;
    };
    Entry* Find(const std::string& name);
    const Entry* Find(const std::string& name) const;

    std::vector<Entry> clips_;
};

}  // namespace engine
