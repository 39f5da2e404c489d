#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/platform/Storage.h"
#include "game/foundation/ILiveContent.h"
#include "game/profile/User.h"
#include "game/ui/MatchSimulator.h"

namespace game::testing {
namespace {

constexpr int kMatches = 4;  // modest: CI runs this

TEST(MatchSoak, SeededMatchesInARowEndCleanAndRepeat) {
    char pattern[] = "/tmp/pb-soak-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    engine::Storage::SetDataDirOverride(dir.string());
    SimOptions options;
    options.rank = 8;
    options.playCount = 6;
    MatchSimulator::PrepareProfile(options);
    std::vector<std::string> first;
    for (int m = 0; m < kMatches; ++m) {
        const SimMatchResult r = MatchSimulator::PlayMatch(100 + m, options);
        EXPECT_TRUE(r.finished) << "match " << m;
        EXPECT_GE(r.board.size(), 2u);
        EXPECT_GE(r.mapIndex, 0);
        EXPECT_TRUE(ILiveContent::all.empty()) << "live objects outlived match " << m;
        EXPECT_EQ(engine::RoutineScheduler::ActiveCount(), 0u);
        first.push_back(r.ToJson(false));
    }
    EXPECT_EQ(User::Instance().Item(ItemID::PlayCount), 6 + kMatches) << "every match booked";
    // The same seed plays the same match again, even after others.
    MatchSimulator::PrepareProfile(options);
    EXPECT_EQ(MatchSimulator::PlayMatch(100, options).ToJson(false), first[0]);
    engine::Storage::SetDataDirOverride("");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game::testing
