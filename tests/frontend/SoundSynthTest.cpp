/*
 * Checks the synthesized sounds and music as raw 16-bit samples, then the player that takes them
 * by name. Each effect is measured for length, peak and ending, and reduced to a coarse
 * fingerprint; collecting these in a set shows whether two effects are too alike. The player test
 * reads back only the player's own state, so it needs no audible output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "frontend/audio/AudioPlayer.h"
#include "frontend/audio/SoundSynth.h"

namespace frontend {
namespace {

// A cheap fingerprint: energy in a few windows, enough to tell two sounds apart.
std::vector<int> Fingerprint(const std::vector<int16_t>& pcm) {
    std::vector<int> out;
    // A fortieth of a second, so the eight windows at most cover the first fifth of a second.
    const size_t window = kSampleRate / 40;
    for (size_t start = 0; start < pcm.size() && out.size() < 8; start += window) {
        double e = 0.0;
        for (size_t i = start; i < std::min(pcm.size(), start + window); ++i) e += std::abs(pcm[i]);
        // Mean loudness in steps of 500, so small differences vanish: a mean of 1200 gives 2. A
        // short last window is still divided by the full length and counts as quieter.
        out.push_back(static_cast<int>(e / static_cast<double>(window) / 500.0));
    }
    // The length, in steps of 441 samples, tells apart sounds that begin alike.
    out.push_back(static_cast<int>(pcm.size() / 441));
    return out;
}

TEST(SoundSynthTest, EverySoundTheGameNamesIsShortAudibleAndItsOwn) {
    const char* names[] = {"BtnClick",  "Popup",     "Keu",     "Coin",     "PopupWin",
                           "PopupLose", "Countdown", "Danger",  "Jump",     "Eat",
                           "Bomb",      "GO",        "CaiChoi", "Rewarded", "Attack"};
    std::set<std::vector<int>> prints;
    for (const char* name : names) {
        const std::vector<int16_t> pcm = SynthesizeSound(name);
        // Must stop the test here, since pcm.back() below needs at least one sample.
        ASSERT_FALSE(pcm.empty()) << name;
        EXPECT_LT(pcm.size(), static_cast<size_t>(kSampleRate * 2)) << name;
        int16_t peak = 0;
        for (int16_t s : pcm) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
        EXPECT_GT(peak, 8000) << name;
        EXPECT_LT(peak, 32767) << name << " clips";
        EXPECT_LT(std::abs(pcm.back()), 200) << name << " ends on a click";
        prints.insert(Fingerprint(pcm));
    }
    // Two equal fingerprints would merge in the set and leave it smaller than the list.
    EXPECT_EQ(prints.size(), std::size(names));
    EXPECT_EQ(SoundNames().size(), std::size(names));
}

TEST(SoundSynthTest, MusicLoopsExistAndUnknownNamesAreEmpty) {
    for (const std::string& name : MusicNames()) {
        const std::vector<int16_t> pcm = SynthesizeMusic(name);
        EXPECT_GT(pcm.size(), static_cast<size_t>(kSampleRate * 8)) << name;
    }
    EXPECT_NE(SynthesizeMusic("GamePlay0"), SynthesizeMusic("GamePlay1"));
    EXPECT_TRUE(SynthesizeSound("Nope").empty());
    EXPECT_TRUE(SynthesizeMusic("GamePlay9").empty());
}

TEST(SoundSynthTest, PlayerAcceptsEverythingWithOrWithoutADevice) {
    AudioPlayer audio;
    audio.PlaySound("Coin");
    audio.PlaySound("NoSuchSound");
    audio.PlayMusic("GamePlay1");
    EXPECT_EQ(audio.CurrentMusic(), "GamePlay1");
    // Both volumes are out of range on purpose: they must read back clamped to 1 and 0.
    audio.SetMusicVolume(2.0f);
    audio.SetSoundVolume(-1.0f);
    EXPECT_EQ(audio.MusicVolume(), 1.0f);
    EXPECT_EQ(audio.SoundVolume(), 0.0f);
    audio.StopMusic();
    EXPECT_EQ(audio.CurrentMusic(), "");
}

}  // namespace
}  // namespace frontend
