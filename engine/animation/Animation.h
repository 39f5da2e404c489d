#pragma once
// A scene object's simple clip player (see ClipPlayer). Content lists its clips under
// "clips"; they are added when the object wakes. The player advances in the object's frame
// hook, on game time, or on unscaled time with ignoreTimeScale.
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/core/Component.h"

namespace engine {

class Animation : public Component {
  public:
    // ---- content
    std::vector<AnimationClip> clips;
    bool ignoreTimeScale = false;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("clips", &Animation::clips);
        f.Field("ignoreTimeScale", &Animation::ignoreTimeScale);
    }

    ClipPlayer& player() { return player_; }
    const ClipPlayer& player() const { return player_; }

    void AddClip(const AnimationClip& clip) { player_.AddClip(clip); }
    bool Play(const std::string& name) { return player_.Play(name); }
    void Stop(const std::string& name) { player_.Stop(name); }
    void Stop() { player_.Stop(); }
    bool IsPlaying(const std::string& name) const { return player_.IsPlaying(name); }
    bool IsPlaying() const { return player_.IsPlaying(); }

    void Awake() override;
    void Update() override;

  private:
    ClipPlayer player_;
};

}  // namespace engine
