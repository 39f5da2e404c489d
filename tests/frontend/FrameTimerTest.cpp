// The frame benchmarks' timer: warm-up frames are dropped, the loop stops when asked,
// and every phase a frame marks lands in its own column.
#include <gtest/gtest.h>

#include <thread>

#include "frontend/render/FrameTimer.h"

namespace frontend {
namespace {

TEST(FrameTimerTest, DropsTheWarmUpKeepsPhasesApartAndStopsWhenTold) {
    FrameTimer timer({"fast", "slow"}, 3);
    int calls = 0;
    timer.Run(100, [&](int frame) {
        ++calls;
        if (frame == 8) return false;  // the match ended: 3 warm-up frames, 5 kept
        timer.Lap();
        std::this_thread::sleep_for(std::chrono::milliseconds(frame < 3 ? 40 : 4));
        timer.Lap();
        return true;
    });
    EXPECT_EQ(calls, 9);
    ASSERT_EQ(timer.Frames(), 5u);
    EXPECT_LT(timer.Median(0), 1.0);
    EXPECT_GE(timer.Median(1), 4.0);
    // The slow warm-up frames would show in the worst frame had they been kept.
    EXPECT_LT(timer.P99(2), 30.0);
    EXPECT_GE(timer.Median(2), timer.Median(1));
}

TEST(FrameTimerTest, KeepsTheAskedNumberOfFramesAndCountsASkippedPhaseAsNothing) {
    FrameTimer timer({"always", "sometimes"}, 0);
    timer.Run(6, [&](int frame) {
        timer.Lap();
        if (frame % 2 == 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(3));
            timer.Lap();
        }
        return true;
    });
    EXPECT_EQ(timer.Frames(), 6u);
    EXPECT_EQ(timer.Percentile(1, 0.0), 0.0);
    EXPECT_GE(timer.Percentile(1, 1.0), 3.0);
}

}  // namespace
}  // namespace frontend
