// The frame benchmarks' timer: warm-up frames are dropped, the loop stops when asked,
// and every phase a frame marks lands in its own column.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>
#include <vector>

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

TEST(FrameTimerTest, WritesOneRowPerKeptFrameWithItsOwnFigures) {
    FrameTimer timer({"draw"}, 1);
    timer.LogWaiting(true);
    timer.Run(3, [&](int frame) {
        std::this_thread::sleep_for(std::chrono::milliseconds(frame == 2 ? 6 : 0));
        timer.Lap();
        return true;
    });
    std::FILE* f = std::tmpfile();
    ASSERT_NE(f, nullptr);
    timer.WriteFrames(f, {"triangles"}, {{10}, {20}, {30}});
    std::rewind(f);
    std::vector<std::string> lines;
    char line[256];
    while (std::fgets(line, sizeof line, f) != nullptr) lines.emplace_back(line);
    std::fclose(f);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0], "frame,draw,total,cpu,thread cpu,waiting,triangles\n");
    // The second kept frame is the one that slept; each row ends with its own extra.
    double draw[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        int index = -1;
        ASSERT_EQ(
            std::sscanf(lines[static_cast<size_t>(i) + 1].c_str(), "%d,%lf", &index, &draw[i]), 2);
        EXPECT_EQ(index, i);
        EXPECT_NE(lines[static_cast<size_t>(i) + 1].find("," + std::to_string((i + 1) * 10) + "\n"),
                  std::string::npos);
    }
    EXPECT_GE(draw[1], 6.0);
    EXPECT_LT(draw[0], 6.0);
}

}  // namespace
}  // namespace frontend
