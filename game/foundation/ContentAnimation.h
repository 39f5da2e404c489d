#pragma once
// Maps the logical animation names a template's components use to clips of the object's
// clip player (engine::Animation, on the same object). Leave the player's own
// ignoreTimeScale off: with ignoreTimeScale set here, this component advances the current
// clip on unscaled time while the game is paused.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class Animation;
}

namespace game {

class ContentAnimation : public engine::Component {
  public:
    struct Clip {
        std::string name;            // logical name
        engine::AnimationClip clip;  // no clip when its name is empty

        bool operator==(const Clip& other) const { return name == other.name; }

        template <class F>
        static void DescribeFields(F& f) {
            f.Field("name", &Clip::name);
            f.Field("clip", &Clip::clip);
        }
    };

    std::vector<Clip> clips;
    bool ignoreTimeScale = false;  // keep animating while the time scale is 0
    std::string current_clip;      // logical name of the clip last started; empty: none

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("clips", &ContentAnimation::clips);
        f.Field("ignoreTimeScale", &ContentAnimation::ignoreTimeScale);
    }

    // The first record of that logical name, or nullptr.
    const Clip* operator[](std::string_view name) const;

    void Awake() override;
    void Update() override;

    // Finds the clip player, rebuilds the mapping and adds every clip to the player.
    void PutAnimations();

    void Play(const std::string& clip_name);
    // A wait that lasts while the clip plays; it ends at once for an unmapped name, without
    // a clip player, or when the player goes away.
    engine::WaitWhile PlayAndWait(const std::string& clip_name);
    void Stop(const std::string& clip_name);
    void Stop();
    // Lets a looping clip run to the end of its cycle, then stops it.
    void Complete(const std::string& clip_name);
    // Plays the clip once the player has stopped playing.
    void CompleteAndPlay(const std::string& clip_name);
    bool IsPlaying(const std::string& clip_name) const;
    bool IsPlaying() const;

    // Sorted distinct names declared by the IAnimated components of this object.
    std::vector<std::string> GetClipNames() const;

    engine::Animation* anim() const { return anim_.Get(); }

  private:
    // The mapped clip's asset name, or nullptr.
    const std::string* Mapped(const std::string& clip_name) const;
    engine::Routine IE_Complete(std::string clip);
    engine::Routine IE_CompleteAndPlay(std::string logicalName, std::string clip);

    engine::Weak<engine::Animation> anim_;
    std::map<std::string, engine::AnimationClip, std::less<>> _clips;
};

}  // namespace game
