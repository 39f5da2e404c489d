#pragma once
// The engine's audio device on the frontend's OpenAL player. Sounds are short, so a
// sound played "while" a condition holds simply plays out.
#include <memory>

#include "engine/platform/Audio.h"
#include "frontend/audio/AudioPlayer.h"

namespace frontend {

class OpenAlAudioDevice : public engine::AudioDevice {
  public:
    OpenAlAudioDevice();
    bool Silent() const { return player_.Silent(); }

    void PlaySound(std::string_view name, float volume) override;
    void PlaySoundWhile(std::string_view name, float volume,
                        std::function<bool()> whileCondition) override;
    void PlayMusic(std::string_view name, float volume) override;
    void StopMusic() override;
    void SetMusicVolume(float volume) override;

    // Installs a new device as the engine's, with the profile's music and sound switches.
    static void Install(bool musicOn, bool soundOn);

  private:
    AudioPlayer player_;
};

}  // namespace frontend
