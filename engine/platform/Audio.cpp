#include "engine/platform/Audio.h"

namespace engine {
namespace {

std::unique_ptr<AudioDevice>& Current() {
    static std::unique_ptr<AudioDevice> device = std::make_unique<SilentAudioDevice>();
    return device;
}

}  // namespace

AudioDevice& Audio::SetDevice(std::unique_ptr<AudioDevice> device) {
    Current() = device ? std::move(device) : std::make_unique<SilentAudioDevice>();
    return *Current();
}

AudioDevice& Audio::Device() {
    return *Current();
}

SilentAudioDevice* Audio::Silent() {
    return dynamic_cast<SilentAudioDevice*>(Current().get());
}

void Audio::PlaySound(std::string_view name) {
    if (soundVolume_ <= 0.0f) return;
    Device().PlaySound(name, soundVolume_);
}

void Audio::PlaySoundWhile(std::string_view name, std::function<bool()> whileCondition) {
    if (soundVolume_ <= 0.0f) return;
    Device().PlaySoundWhile(name, soundVolume_, std::move(whileCondition));
}

void Audio::PlayMusic(std::string_view name) {
    Device().PlayMusic(name, musicVolume_);
}

void Audio::StopMusic() {
    Device().StopMusic();
}

void Audio::SetMusicVolume(float volume) {
    musicVolume_ = volume;
    Device().SetMusicVolume(volume);
}

void Audio::SetSoundVolume(float volume) {
    soundVolume_ = volume;
}

}  // namespace engine
