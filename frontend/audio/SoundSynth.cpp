/*
 * Builds sounds as arithmetic on time: a recipe gives a function of seconds, Render samples it
 * into floats, and ToPcm scales the result to 16-bit. Effects come from a table of recipes by
 * name, music from Loop with a tempo, chord roots and a seed. Because ToPcm normalises the peak,
 * levels inside a recipe only set the balance between its parts. Many generators carry a running
 * phase or filter value, so they rely on Render calling them once per sample in order.
 */
#include "frontend/audio/SoundSynth.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>

namespace frontend {
namespace {

constexpr float kTau = 6.2831853f;
constexpr float kRate = static_cast<float>(kSampleRate);

// Deterministic noise so every start-up makes the same sounds.
struct Noise {
    uint32_t state = 22222u;
    float Next() {
        // Unsigned overflow wraps by definition, so the sequence is the same on every platform.
        state = state * 1664525u + 1013904223u;
        // The top 24 bits, 0 to 16777215, are divided by 8388608 and shifted down, giving -1 up to
        // just under 1.
        return static_cast<float>(state >> 8) / static_cast<float>(1 << 23) - 1.0f;
    }
};

float Note(int semitonesFromA4) {
    // Twelve semitones double the frequency: 12 gives 880 Hz and -12 gives 220 Hz.
    return 440.0f * std::pow(2.0f, static_cast<float>(semitonesFromA4) / 12.0f);
}

// Fast attack, exponential decay; the attack keeps clicks out.
float Env(float t, float attack, float decay) {
    if (t < 0.0f) return 0.0f;
    if (t < attack) return t / attack;
    // Falls to about 0.37 once decay seconds have passed after the attack, and about 0.05 after
    // three times that.
    return std::exp(-(t - attack) / decay);
}

float Tri(float phase) {
    // Phase counts cycles, and only the distance to the nearest whole number matters: 0 gives 1,
    // 0.25 gives 0 and 0.5 gives -1.
    return 1.0f - 4.0f * std::abs(phase - std::floor(phase + 0.5f));
}

// A soft square: a few odd harmonics instead of a hard edge.
float SoftSquare(float phase) {
    const float x = kTau * phase;
    return (std::sin(x) + std::sin(3.0f * x) / 3.0f + std::sin(5.0f * x) / 5.0f) * 0.8f;
}

std::vector<float> Render(float seconds, const std::function<float(float)>& f) {
    std::vector<float> out(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < out.size(); ++i) out[i] = f(static_cast<float>(i) / kRate);
    return out;
}

// A tone whose frequency glides from f0 to f1 over its length.
std::vector<float> Glide(float seconds, float f0, float f1, float attack, float decay, bool soft) {
    float phase = 0.0f;
    return Render(seconds, [=](float t) mutable {
        const float k = t / seconds;
        // Adds up cycles sample by sample. Multiplying the changing frequency by t instead would
        // make the pitch move faster than f0 to f1.
        phase += (f0 + (f1 - f0) * k) / kRate;
        const float wave = soft ? std::sin(kTau * phase) : Tri(phase);
        return wave * Env(t, attack, decay);
    });
}

// Notes (semitones from A4) one after another, each a bell-like sine with an octave.
std::vector<float> Arpeggio(const std::vector<int>& notes, float step, float ring) {
    // Leaves the last note its own step plus three ring times to die away: two notes at 0.07 with
    // a ring of 0.12 last 0.5 s.
    const float length = step * static_cast<float>(notes.size()) + ring * 3.0f;
    return Render(length, [=](float t) {
        float s = 0.0f;
        for (size_t i = 0; i < notes.size(); ++i) {
            // Time since this note began. Earlier notes keep ringing under later ones, so the sum
            // can pass 1 until ToPcm scales it.
            const float nt = t - step * static_cast<float>(i);
            if (nt < 0.0f) continue;
            const float f = Note(notes[i]);
            s += (std::sin(kTau * f * nt) + 0.3f * std::sin(kTau * 2.0f * f * nt)) *
                 Env(nt, 0.004f, ring) * 0.5f;
        }
        return s;
    });
}

std::vector<int16_t> ToPcm(const std::vector<float>& in, float gain, bool fadeOut = true) {
    // The tiny floor avoids dividing by zero when the input is silent or empty.
    float peak = 1e-6f;
    for (float v : in) peak = std::max(peak, std::abs(v));
    // The loudest sample lands on gain: 0.8 becomes 25600 after the factor of 32000.
    const float scale = gain / peak;
    std::vector<int16_t> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        // Fade the last 5 ms so no sound ends on a click.
        const float tail =
            fadeOut ? std::min(1.0f, static_cast<float>(in.size() - i) / (0.005f * kRate)) : 1.0f;
        // The fade covers about 220 samples and ends near 0.005, not exactly zero. Music turns it
        // off, since a dip at the end would be heard each time the loop repeats.
        out[i] = static_cast<int16_t>(std::clamp(in[i] * scale * tail, -1.0f, 1.0f) * 32000.0f);
    }
    return out;
}

std::vector<float> Croak() {
    // Two throaty pulses: a low buzzy tone shaken at a fast rate, as a frog's call.
    float phase = 0.0f;
    return Render(0.34f, [=](float t) mutable {
        // Restarts the envelope clock for the second pulse: t = 0.20 becomes 0.02.
        const float pulse = t < 0.14f ? t : t - 0.18f;
        if (t >= 0.14f && t < 0.18f) return 0.0f;
        const float f = 150.0f + 40.0f * std::sin(kTau * 3.0f * t);
        phase += f / kRate;
        const float saw = 2.0f * (phase - std::floor(phase)) - 1.0f;
        // Swings the level between 0.1 and 1.0, 38 times a second.
        const float am = 0.55f + 0.45f * std::sin(kTau * 38.0f * t);
        return (0.6f * saw + 0.4f * std::sin(kTau * phase)) * am * Env(pulse, 0.01f, 0.06f);
    });
}

std::vector<float> Boom() {
    Noise n;
    float low = 0.0f;
    return Render(0.9f, [=](float t) mutable {
        low += (n.Next() - low) * 0.06f;  // one-pole low-pass: a rumble, not a hiss
        // Here the frequency is multiplied by t without a running phase, so the heard pitch is 70
        // - 60t: it falls from 70 Hz to 16 Hz at the end.
        const float thump = std::sin(kTau * (70.0f - 30.0f * t) * t) * Env(t, 0.003f, 0.18f);
        return low * 3.0f * Env(t, 0.002f, 0.25f) + thump;
    });
}

std::vector<float> Whack() {
    Noise n;
    float band = 0.0f;
    return Render(0.25f, [=](float t) mutable {
        // A larger step than in Boom follows the noise more closely and keeps more of the high
        // end.
        band += (n.Next() - band) * 0.35f;
        const float thud = std::sin(kTau * 120.0f * t) * Env(t, 0.002f, 0.05f);
        return band * Env(t, 0.001f, 0.03f) + thud * 0.8f;
    });
}

std::vector<float> Swoosh() {
    Noise n;
    float lp = 0.0f;
    return Render(0.22f, [=](float t) mutable {
        const float k = t / 0.22f;
        // The filter opens from 0.05 to 0.35 along the way, so the noise grows brighter.
        lp += (n.Next() - lp) * (0.05f + 0.3f * k);
        // Half a sine wave serves as the envelope, zero at the start and close to it at the end.
        return lp * std::sin(k * kTau * 0.5f) * 2.5f;
    });
}

std::vector<float> Gulp() {
    auto tone = Glide(0.14f, 520.0f, 180.0f, 0.004f, 0.05f, true);
    return tone;
}

std::vector<float> Siren() {
    float phase = 0.0f;
    return Render(0.6f, [=](float t) mutable {
        const float f = (std::fmod(t, 0.3f) < 0.15f) ? 660.0f : 494.0f;
        phase += f / kRate;
        // The envelope restarts every 0.15 s, in step with the switch between the two pitches.
        return SoftSquare(phase) * 0.6f * Env(std::fmod(t, 0.15f), 0.005f, 0.12f);
    });
}

const std::map<std::string, std::function<std::vector<float>()>>& Recipes() {
    // The entries are functions, so building the table renders nothing. The map sorts by name,
    // which also fixes the order of SoundNames.
    static const std::map<std::string, std::function<std::vector<float>()>> recipes = {
        {"BtnClick", [] { return Glide(0.05f, 1400.0f, 900.0f, 0.001f, 0.015f, true); }},
        {"Popup", [] { return Glide(0.16f, 500.0f, 950.0f, 0.005f, 0.06f, false); }},
        {"Keu", [] { return Croak(); }},
        {"Coin",
         [] {
             return Arpeggio({14, 19}, 0.07f, 0.12f);
         }},
        {"PopupWin",
         [] {
             return Arpeggio({3, 7, 10, 15, 19}, 0.1f, 0.25f);
         }},
        {"PopupLose",
         [] {
             return Arpeggio({-2, -5, -9, -14}, 0.2f, 0.3f);
         }},
        {"Countdown", [] { return Glide(0.14f, 880.0f, 880.0f, 0.003f, 0.05f, true); }},
        {"Danger", [] { return Siren(); }},
        {"Jump", [] { return Glide(0.16f, 280.0f, 820.0f, 0.003f, 0.07f, false); }},
        {"Eat", [] { return Gulp(); }},
        {"Bomb", [] { return Boom(); }},
        {"GO",
         [] {
             return Arpeggio({15, 19, 22, 27}, 0.025f, 0.18f);
         }},
        {"CaiChoi", [] { return Whack(); }},
        {"Rewarded",
         [] {
             return Arpeggio({15, 19, 22, 27, 31, 34}, 0.06f, 0.15f);
         }},
        {"Attack", [] { return Swoosh(); }},
    };
    return recipes;
}

struct Style {
    float bpm;
    std::vector<int> chords;  // roots, semitones from A4, one per bar
    bool minor;
    float lead;  // lead volume
};

// Eight bars of bass, chord stabs and a plucked lead over a pentatonic scale; the lead's
// pattern comes from a fixed hash so each loop has its own tune.
std::vector<float> Loop(const Style& s, uint32_t seed) {
    // At 118 bpm a beat is about 0.508 s, so eight bars of four beats last about 16.3 s.
    const float beat = 60.0f / s.bpm;
    const float length = beat * 4.0f * static_cast<float>(s.chords.size());
    const int major[] = {0, 2, 4, 7, 9};
    const int minorScale[] = {0, 3, 5, 7, 10};
    const int* scale = s.minor ? minorScale : major;
    std::vector<int> melody;
    uint32_t h = seed;
    // One lead step per eighth note, eight to a bar: eight chords give 64 steps.
    for (size_t i = 0; i < s.chords.size() * 8; ++i) {
        h = h * 1103515245u + 12345u;
        // Uses the high bits because the low bits of this kind of generator repeat quickly. Seed 7
        // first gives 52332, which is 0 modulo 7, so that tune opens on the chord root.
        const int step = static_cast<int>((h >> 16) % 7u);
        // Steps 0 to 4 pick from the scale, 5 is its first note an octave up, and 6 is a rest,
        // marked by -100.
        melody.push_back(step == 6 ? -100 : scale[step % 5] + (step >= 5 ? 12 : 0));
    }
    return Render(length, [=](float t) {
        // The cap keeps rounding near the end from reading past the last chord.
        const int bar =
            std::min(static_cast<int>(t / (beat * 4.0f)), static_cast<int>(s.chords.size()) - 1);
        const int root = s.chords[static_cast<size_t>(bar)];
        const float inBeat = std::fmod(t, beat);
        const float inEighth = std::fmod(t, beat * 0.5f);
        const int eighth = static_cast<int>(t / (beat * 0.5f));
        float v = 0.0f;
        // Bass on every beat, an octave hop on the off-beats.
        const float fb = Note(root - 24 + ((static_cast<int>(t / beat) % 2) ? 12 : 0));
        // With root 3 the bass alternates between about 131 Hz and 262 Hz.
        v += Tri(fb * t) * Env(inBeat, 0.005f, beat * 0.5f) * 0.5f;
        // Soft chord pad.
        const int third = s.minor ? 3 : 4;
        // Root, third and fifth, an octave below the chord root, with no envelope: they sound for
        // the whole bar.
        for (int n : {0, third, 7}) v += std::sin(kTau * Note(root + n - 12) * t) * 0.07f;
        // Lead plucks on eighths.
        const int m = melody[static_cast<size_t>(eighth) % melody.size()];
        if (m > -100) {
            const float fl = Note(root + m);
            // The wave runs on loop time, so a pluck can start in mid-cycle; the 4 ms attack
            // covers the jump.
            v += (std::sin(kTau * fl * t) + 0.25f * Tri(2.0f * fl * t)) *
                 Env(inEighth, 0.004f, beat * 0.22f) * s.lead;
        }
        // A light tick on the off-beat keeps the pulse.
        if (inBeat > beat * 0.5f && inBeat < beat * 0.5f + 0.02f) {
            v += std::sin(kTau * 6000.0f * t) * (1.0f - (inBeat - beat * 0.5f) / 0.02f) * 0.05f;
        }
        return v;
    });
}

}  // namespace

const std::vector<std::string>& SoundNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        // Taken from the table, so a new recipe is listed without a change here.
        for (const auto& [name, recipe] : Recipes()) n.push_back(name);
        return n;
    }();
    return names;
}

const std::vector<std::string>& MusicNames() {
    // Kept by hand: a new loop needs its name both here and in SynthesizeMusic.
    static const std::vector<std::string> names = {"GamePlay0", "GamePlay1", "GamePlay2"};
    return names;
}

std::vector<int16_t> SynthesizeSound(const std::string& name) {
    auto it = Recipes().find(name);
    if (it == Recipes().end()) return {};
    return ToPcm(it->second(), 0.8f);
}

std::vector<int16_t> SynthesizeMusic(const std::string& name) {
    // The loops peak at 0.55 against 0.8 for effects, before the player's volumes apply.
    if (name == "GamePlay0")
        return ToPcm(Loop({118.0f, {3, -2, 0, -4, 3, -2, -4, -2}, false, 0.3f}, 7u), 0.55f, false);
    if (name == "GamePlay1")
        return ToPcm(Loop({104.0f, {0, -4, -7, -5, 0, -4, -7, -5}, true, 0.28f}, 99u), 0.55f,
                     false);
    if (name == "GamePlay2")
        return ToPcm(Loop({132.0f, {-2, 3, 5, 0, -2, 3, 5, 7}, false, 0.3f}, 1234u), 0.55f, false);
    return {};
}

}  // namespace frontend
