/*
 * Plays synthesised samples through OpenAL, with one buffer per name kept until the player is
 * destroyed. Effects borrow a source from a fixed pool, while music has a looping source of its
 * own. A null device_ marks the silent state: playing then makes no OpenAL call, but volumes and
 * the current music name are still recorded.
 */
#include "frontend/audio/AudioPlayer.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>

#include "engine/core/Log.h"
#include "frontend/audio/SoundSynth.h"

namespace frontend {
namespace {

constexpr size_t kVoices = 16;

void IgnoreAlsaMessage(const char*, int, const char*, int, const char*, ...) {}

// Without a sound card the ALSA library prints a dozen lines while OpenAL probes it; the
// player says once that it runs silent instead. Quietens ALSA's own error printing and
// OpenAL's (unless the user asked for OpenAL's log).
void QuietenSoundLibraries() {
    // The final 0 keeps a value that is already in the environment.
    setenv("ALSOFT_LOGLEVEL", "0", 0);
    // Looked up at run time, so a system without ALSA just skips this step.
    void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
    if (alsa == nullptr) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set != nullptr) set(IgnoreAlsaMessage);
    // The library stays loaded: OpenAL uses the same copy.
}

}  // namespace

AudioPlayer::AudioPlayer() {
    QuietenSoundLibraries();
    ALCdevice* device = alcOpenDevice(nullptr);
    ALCcontext* context = device != nullptr ? alcCreateContext(device, nullptr) : nullptr;
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        // Undoes whichever half succeeded and leaves device_ null, which the other methods test
        // before they touch OpenAL.
        if (context != nullptr) alcDestroyContext(context);
        if (device != nullptr) alcCloseDevice(device);
        engine::Log::Info("Audio: no sound device; the game runs silent");
        return;
    }
    device_ = device;
    context_ = context;
    voices_.resize(kVoices);
    alGenSources(static_cast<ALsizei>(kVoices), voices_.data());
    alGenSources(1, &musicSource_);
    // Looping belongs to the source, so it is set once and holds for whichever buffer is attached
    // later.
    alSourcei(musicSource_, AL_LOOPING, AL_TRUE);
    // Making the effects here leaves PlaySound with a map lookup for them instead of a synthesis
    // in mid-game.
    for (const std::string& name : SoundNames()) Buffer(name, false);
}

AudioPlayer::~AudioPlayer() {
    if (device_ == nullptr) return;
    alSourceStop(musicSource_);
    for (unsigned v : voices_) alSourceStop(v);
    // Sources go before buffers, because OpenAL refuses to delete a buffer still attached to a
    // source. The context goes last, since these calls need it current.
    alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
    alDeleteSources(1, &musicSource_);
    for (auto& [name, buffer] : buffers_) alDeleteBuffers(1, &buffer);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// Effects and music share one cache keyed by name, so the music flag matters only when the name is
// first made. Returns 0 for an unknown name and does not cache that.
unsigned AudioPlayer::Buffer(const std::string& name, bool music) {
    auto it = buffers_.find(name);
    if (it != buffers_.end()) return it->second;
    const std::vector<int16_t> pcm = music ? SynthesizeMusic(name) : SynthesizeSound(name);
    if (pcm.empty()) return 0;
    unsigned buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
                 static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), kSampleRate);
    buffers_.emplace(name, buffer);
    return buffer;
}

void AudioPlayer::WarnUnknown(const std::string& name) {
    if (std::find(warned_.begin(), warned_.end(), name) != warned_.end()) return;
    warned_.push_back(name);
    engine::Log::Warning("Audio: no sound named '" + name + "'");
}

void AudioPlayer::PlaySound(const std::string& name) {
    if (device_ == nullptr || soundVolume_ <= 0.0f) return;
    const unsigned buffer = Buffer(name, false);
    if (buffer == 0) {
        WarnUnknown(name);
        return;
    }
    // Prefer an idle voice; when all are busy the oldest one is cut.
    unsigned voice = 0;
    // Zero means no voice found yet. A source that has not played so far counts as idle too.
    for (size_t i = 0; i < voices_.size() && voice == 0; ++i) {
        ALint state = 0;
        alGetSourcei(voices_[i], AL_SOURCE_STATE, &state);
        if (state != AL_PLAYING) voice = voices_[i];
    }
    // Cut voices are taken in turn: nextVoice_ moves only when one is cut, and wraps from 15 to 0.
    // The stop is needed because OpenAL rejects a new buffer on a playing source.
    if (voice == 0) {
        voice = voices_[nextVoice_];
        nextVoice_ = (nextVoice_ + 1) % voices_.size();
        alSourceStop(voice);
    }
    alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(voice, AL_GAIN, soundVolume_);
    alSourcePlay(voice);
}

void AudioPlayer::PlayMusic(const std::string& name) {
    if (name == music_) return;
    // Recorded before the device check, so CurrentMusic answers the same on a silent player.
    music_ = name;
    if (device_ == nullptr) return;
    const unsigned buffer = Buffer(name, true);
    alSourceStop(musicSource_);
    if (buffer == 0) {
        WarnUnknown(name);
        return;
    }
    alSourcei(musicSource_, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcef(musicSource_, AL_GAIN, musicVolume_);
    alSourcePlay(musicSource_);
}

void AudioPlayer::StopMusic() {
    // Forgetting the name lets PlayMusic start the same loop again; otherwise its early return
    // would ignore the call.
    music_.clear();
    if (device_ != nullptr) alSourceStop(musicSource_);
}

void AudioPlayer::SetSoundVolume(float volume) {
    soundVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_ == nullptr) return;
    // Reaches sounds already playing, not just the next one.
    for (unsigned v : voices_) alSourcef(v, AL_GAIN, soundVolume_);
}

void AudioPlayer::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (device_ != nullptr) alSourcef(musicSource_, AL_GAIN, musicVolume_);
}

}  // namespace frontend
