/*
 * Passes sound and music calls to one replaceable device and keeps the volumes and the mute state
 * itself. A silent device stands in until another is set, so Device always has something to
 * return.
 */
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
    // A sound asked for while muted is dropped, not held back for later.
    if (soundVolume_ <= 0.0f || muted_) return;
    Device().PlaySound(name, soundVolume_);
}

void Audio::PlaySoundWhile(std::string_view name, std::function<bool()> whileCondition) {
    if (soundVolume_ <= 0.0f || muted_) return;
    Device().PlaySoundWhile(name, soundVolume_, std::move(whileCondition));
}

void Audio::PlayMusic(std::string_view name) {
    // Music still starts while muted, at volume 0, so that unmuting can bring it in.
    Device().PlayMusic(name, muted_ ? 0.0f : musicVolume_);
}

void Audio::StopMusic() {
    Device().StopMusic();
}

void Audio::SetMusicVolume(float volume) {
    // Kept even while muted; SetMuted applies it when the sound returns.
    musicVolume_ = volume;
    if (!muted_) Device().SetMusicVolume(volume);
}

void Audio::SetMuted(bool muted) {
    if (muted == muted_) return;
    muted_ = muted;
    Device().SetMusicVolume(muted ? 0.0f : musicVolume_);
}

void Audio::SetSoundVolume(float volume) {
    soundVolume_ = volume;
}

}  // namespace engine
