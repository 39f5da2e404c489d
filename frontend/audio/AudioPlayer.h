#pragma once
// Sound out through OpenAL: effects by name on a small pool of voices, one music loop
// at a time, separate volumes. Without a sound device everything is accepted and
// nothing is heard; that is said once in the log.
#include <map>
#include <string>
#include <vector>

namespace frontend {

class AudioPlayer {
  public:
    // Opens the default device and synthesises every effect (music is made on first use).
    AudioPlayer();
    ~AudioPlayer();
    AudioPlayer(const AudioPlayer&) = delete;
    AudioPlayer& operator=(const AudioPlayer&) = delete;

    bool Silent() const { return device_ == nullptr; }
    void PlaySound(const std::string& name);
    // Starts the named loop unless it already plays; replaces another loop.
    void PlayMusic(const std::string& name);
    void StopMusic();
    // 0..1; the profile's switches give 0 or 1.
    void SetSoundVolume(float volume);
    void SetMusicVolume(float volume);
    float SoundVolume() const { return soundVolume_; }
    float MusicVolume() const { return musicVolume_; }
    const std::string& CurrentMusic() const { return music_; }

  private:
    unsigned Buffer(const std::string& name, bool music);
    void WarnUnknown(const std::string& name);

    void* device_ = nullptr;
    void* context_ = nullptr;
    std::map<std::string, unsigned> buffers_;
    std::vector<unsigned> voices_;
    size_t nextVoice_ = 0;
    unsigned musicSource_ = 0;
    std::string music_;
    float soundVolume_ = 1.0f;
    float musicVolume_ = 0.6f;
    std::vector<std::string> warned_;
};

}  // namespace frontend
