#pragma once
// The audio player: named sounds and music. The game talks to whichever device is
// installed; without one (headless runs, no sound card) the silent device is used, which
// plays nothing but remembers what it was asked (tests read that).
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioDevice {
  public:
    virtual ~AudioDevice() = default;
    virtual void PlaySound(std::string_view name, float volume) = 0;
    // Plays the sound and stops it as soon as whileCondition turns false (checked every
    // frame by the device's Update).
    virtual void PlaySoundWhile(std::string_view name, float volume,
                                std::function<bool()> whileCondition) = 0;
    virtual void PlayMusic(std::string_view name, float volume) = 0;
    virtual void StopMusic() = 0;
    virtual void SetMusicVolume(float volume) = 0;
    virtual void Update() {}
};

class SilentAudioDevice : public AudioDevice {
  public:
    void PlaySound(std::string_view name, float) override { played.emplace_back(name); }
    void PlaySoundWhile(std::string_view name, float, std::function<bool()>) override {
        played.emplace_back(name);
    }
    void PlayMusic(std::string_view name, float) override { music = std::string(name); }
    void StopMusic() override { music.clear(); }
    void SetMusicVolume(float) override {}

    std::vector<std::string> played;
    std::string music;
};

class Audio {
  public:
    static void PlaySound(std::string_view name);
    static void PlaySoundWhile(std::string_view name, std::function<bool()> whileCondition);
    static void PlayMusic(std::string_view name);
    static void StopMusic();

    // 0 mutes; the profile's music and sound switches set these.
    static void SetMusicVolume(float volume);
    static void SetSoundVolume(float volume);
    static float MusicVolume() { return musicVolume_; }
    static float SoundVolume() { return soundVolume_; }

    // Silences the device without touching the volumes (an advertisement on screen):
    // sounds are not played and music goes quiet until unmuted.
    static void SetMuted(bool muted);
    static bool Muted() { return muted_; }

    // Installs a device (nullptr: the silent one) and returns the device in use.
    static AudioDevice& SetDevice(std::unique_ptr<AudioDevice> device);
    static AudioDevice& Device();
    // The silent device when it is the one in use, else nullptr (tests).
    static SilentAudioDevice* Silent();

  private:
    static inline float musicVolume_ = 1.0f;
    static inline float soundVolume_ = 1.0f;
    static inline bool muted_ = false;
};

}  // namespace engine
