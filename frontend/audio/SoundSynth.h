#pragma once
// Every sound and music loop of the game, synthesised from code: short, soft-edged
// tones and noises, each with its own shape so they are told apart without looking.
#include <cstdint>
#include <string>
#include <vector>

namespace frontend {

inline constexpr int kSampleRate = 44100;

// The effect names the game plays.
const std::vector<std::string>& SoundNames();
// The music loop names ("GamePlay0" ...).
const std::vector<std::string>& MusicNames();

// Mono 16-bit samples at kSampleRate; empty for an unknown name.
std::vector<int16_t> SynthesizeSound(const std::string& name);
// A seamless loop; empty for an unknown name.
std::vector<int16_t> SynthesizeMusic(const std::string& name);

}  // namespace frontend
