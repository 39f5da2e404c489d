/*
 * Checks a player of named clips that has one clip running at a time and is moved on by Update.
 * Starting a clip stops and rewinds the one before it, and unknown names leave the player as it
 * was.
 */
#include "engine/animation/ClipPlayer.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

ClipPlayer MakePlayer() {
    ClipPlayer p;
    p.AddClip({"Spin", 1.0f, true});
    p.AddClip({"Pop", 0.5f, false});
    return p;
}

TEST(ClipPlayer, OneShotClipStopsAndRewindsAtItsEnd) {
    ClipPlayer p = MakePlayer();
    ASSERT_TRUE(p.Play("Pop"));
    p.Update(0.3f);
    EXPECT_TRUE(p.IsPlaying("Pop"));
    EXPECT_FLOAT_EQ(p.GetTime("Pop"), 0.3f);
    // 0.6 s in all passes the 0.5 s end. The time goes back to 0 instead of staying on the last
    // pose.
    p.Update(0.3f);
    EXPECT_FALSE(p.IsPlaying("Pop"));
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(p.GetTime("Pop"), 0.0f);
}

TEST(ClipPlayer, LoopingClipTimeCountsOnPastItsLength) {
    ClipPlayer p = MakePlayer();
    p.Play("Spin");
    p.Update(2.25f);
    EXPECT_TRUE(p.IsPlaying("Spin"));
    EXPECT_FLOAT_EQ(p.GetTime("Spin"), 2.25f);
    EXPECT_FLOAT_EQ(std::fmod(p.GetTime("Spin"), 1.0f), 0.25f);
    // GetTime counts all loops, 2.25 s, while playingClipTime is wrapped into the 1 s clip.
    EXPECT_FLOAT_EQ(p.playingClipTime(), 0.25f);
    EXPECT_EQ(p.playingClip()->name, "Spin");
}

TEST(ClipPlayer, PlayStopsTheOthersButDoesNotRewindItself) {
    ClipPlayer p = MakePlayer();
    p.Play("Spin");
    p.Update(0.4f);
    p.Play("Spin");
    EXPECT_FLOAT_EQ(p.GetTime("Spin"), 0.4f);
    p.Play("Pop");
    EXPECT_FALSE(p.IsPlaying("Spin"));
    EXPECT_EQ(p.GetTime("Spin"), 0.0f);
    EXPECT_TRUE(p.IsPlaying("Pop"));
}

TEST(ClipPlayer, StopRewinds) {
    ClipPlayer p = MakePlayer();
    p.Play("Spin");
    p.Update(0.4f);
    p.Stop("Spin");
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(p.GetTime("Spin"), 0.0f);
    p.Play("Pop");
    p.Update(0.1f);
    p.Stop();
    EXPECT_FALSE(p.IsPlaying());
    // With nothing playing there is no clip to return, so callers must expect null.
    EXPECT_EQ(p.playingClip(), nullptr);
}

TEST(ClipPlayer, SetTimeAndUnknownClips) {
    LogCapture log;
    ClipPlayer p = MakePlayer();
    p.Play("Spin");
    p.SetTime("Spin", 0.0f);
    p.Update(0.05f);
    EXPECT_FLOAT_EQ(p.GetTime("Spin"), 0.05f);
    EXPECT_FALSE(p.Play("Nope"));
    EXPECT_TRUE(log.Contains("Nope"));
    EXPECT_TRUE(p.IsPlaying("Spin"));  // a failed play changes nothing
    EXPECT_FALSE(p.IsPlaying("Nope"));
    EXPECT_EQ(p.GetTime("Nope"), 0.0f);
    // Stop and SetTime with an unknown name have no result to check; they just have to be
    // harmless.
    p.Stop("Nope");
    p.SetTime("Nope", 1.0f);
    // Removing the clip that is playing ends the playback as well, and only Pop is left.
    EXPECT_TRUE(p.RemoveClip("Spin"));
    EXPECT_FALSE(p.IsPlaying());
    EXPECT_EQ(p.clipCount(), 1u);
}

}  // namespace
}  // namespace engine
