#pragma once
// Maps the logical sound names a template's components use ("Attack") to sound names of
// the audio player.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace game {

class ContentSound : public engine::Component {
  public:
    struct Sound {
        std::string name;  // logical name
        std::string clip;  // the audio player's sound name

        bool operator==(const Sound& other) const { return name == other.name; }

        template <class F>
        static void DescribeFields(F& f) {
            f.Field("name", &Sound::name);
            f.Field("clip", &Sound::clip);
        }
    };

    std::vector<Sound> clips;
    // Set: names without an entry play nothing. Clear: every name must have an entry (a
    // name without one is logged as an error).
    bool onlyDuringSession = true;

    template <class F>
    static void DescribeFields(F& f) {
        f.Field("clips", &ContentSound::clips);
        f.Field("onlyDuringSession", &ContentSound::onlyDuringSession);
    }

    void Awake() override;

    void Play(const std::string& clip_name);
    // The sound stops as soon as whileCondition turns false.
    void PlayWhile(const std::string& clip_name, std::function<bool()> whileCondition);

    // Sorted distinct names declared by the ISounded components of this object.
    std::vector<std::string> GetClipNames() const;

  private:
    // The mapped sound name, or nullptr.
    const std::string* Lookup(const std::string& clip_name) const;

    std::map<std::string, std::string, std::less<>> _clips;
};

}  // namespace game
