#pragma once
// A real match of the shipped content, eight seconds in (seed 3, rank 4, play count 5, on a
// scratch profile in its own data folder): every frog is on the map and the HUD is up.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/platform/Storage.h"
#include "game/match/MatchRun.h"
#include "game/match/RunState.h"

namespace game::testing {

class RunningMatchFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/pb-running-match-XXXXXX";
        if (::mkdtemp(pattern) != nullptr) dir_ = pattern;
        engine::Storage::SetDataDirOverride(dir_);
        MatchRun::LoadScratchProfile(4, 5);
        MatchRunOptions options;
        options.seed = 3;
        ASSERT_TRUE(run_.Start(options));
        while (run_.Seconds() < 8.0) run_.StepHeadless();
    }
    void TearDown() override {
        run_.End();
        RunState::ResetAll();
        engine::Storage::SetDataDirOverride("");
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::string dir_;
    MatchRun run_;
};

}  // namespace game::testing
