#include "frontend/audio/OpenAlAudioDevice.h"

#include <string>

namespace frontend {

OpenAlAudioDevice::OpenAlAudioDevice() = default;

void OpenAlAudioDevice::PlaySound(std::string_view name, float volume) {
    if (volume <= 0.0f) return;
    player_.SetSoundVolume(volume);
    player_.PlaySound(std::string(name));
}

void OpenAlAudioDevice::PlaySoundWhile(std::string_view name, float volume, std::function<bool()>) {
    PlaySound(name, volume);
}

void OpenAlAudioDevice::PlayMusic(std::string_view name, float volume) {
    player_.SetMusicVolume(volume);
    player_.PlayMusic(std::string(name));
}

void OpenAlAudioDevice::StopMusic() {
    player_.StopMusic();
}

void OpenAlAudioDevice::SetMusicVolume(float volume) {
    player_.SetMusicVolume(volume);
}

void OpenAlAudioDevice::Install(bool musicOn, bool soundOn) {
    // A silent player still takes the device's place: the game's calls cost nothing and
    // the player has said once in the log why nothing is heard.
    engine::Audio::SetDevice(std::make_unique<OpenAlAudioDevice>());
    engine::Audio::SetMusicVolume(musicOn ? 0.6f : 0.0f);
    engine::Audio::SetSoundVolume(soundOn ? 1.0f : 0.0f);
}

}  // namespace frontend
