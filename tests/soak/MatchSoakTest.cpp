/*
 * Plays several seeded matches in a row in one process and checks that each ends properly, leaves
 * no live objects or routines behind and reports consistent results. It then replays the first
 * seed on a fresh profile and expects the identical JSON, so state leaking from one match into the
 * next shows up as a difference.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Routine.h"
#include "engine/platform/Storage.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/MatchRun.h"
#include "game/match/RunState.h"
#include "game/profile/User.h"

namespace game::testing {
namespace {

constexpr int kMatches = 4;  // modest: CI runs this

// The second argument is the play count the profile starts with; the booking check below builds on
// that 6.
void PrepareScratchProfile() {
    MatchRun::LoadScratchProfile(8, 6);
}

TEST(MatchSoak, SeededMatchesInARowEndCleanAndRepeat) {
    char pattern[] = "/tmp/pb-soak-XXXXXX";
    const std::filesystem::path dir = ::mkdtemp(pattern);
    engine::Storage::SetDataDirOverride(dir.string());
    RunState::ResetAll();
    PrepareScratchProfile();
    std::vector<std::string> first;
    MatchRunOptions options;
    for (int m = 0; m < kMatches; ++m) {
        // The seeds run from 100 to 103. The profile isn't reloaded between matches, so later ones
        // play with what earlier ones booked.
        options.seed = 100 + static_cast<std::uint64_t>(m);
        const MatchResult r = MatchRun::Play(options);
        EXPECT_TRUE(r.finished()) << "match " << m;
        EXPECT_GE(r.mapIndex, 0);
        EXPECT_TRUE(ILiveContent::all.empty()) << "live objects outlived match " << m;
        EXPECT_EQ(engine::RoutineScheduler::ActiveCount(), 0u);

        // Everyone who played is listed, the player once, and only the clock names a winner.
        const auto j = nlohmann::json::parse(r.ToJson(false));
        int players = 0, bots = 0;
        for (const auto& p : j["participants"]) {
            players += p["isPlayer"].get<bool>() ? 1 : 0;
            // A boss is neither player nor bot, so it enters neither count.
            bots += !p["isPlayer"].get<bool>() && !p["isBoss"].get<bool>() ? 1 : 0;
            for (const char* key : {"name", "point", "kills", "deaths", "alive"})
                EXPECT_TRUE(p.contains(key)) << key;
        }
        EXPECT_EQ(players, 1);
        EXPECT_GE(bots, 1);
        EXPECT_EQ(j["totals"]["bossesSpawned"].get<int>(), r.bossesSpawned);
        // Both endings are accepted, since the seed decides which one occurs. A player's death
        // leaves the winner null.
        if (r.end == MatchEnd::Clock) {
            EXPECT_EQ(j["end"], "clock");
            EXPECT_FALSE(j["winner"].get<std::string>().empty());
        } else {
            EXPECT_EQ(j["end"], "playerDied");
            EXPECT_TRUE(j["winner"].is_null());
            EXPECT_FALSE(r.Player()->alive);
            EXPECT_GE(r.Player()->deaths, 1);
        }
        first.push_back(r.ToJson(false));
    }
    // Starting from 6, four matches give 10. This has to be checked before the profile is prepared
    // again.
    EXPECT_EQ(User::Instance().Item(ItemID::PlayCount), 6 + kMatches) << "every match booked";
    // The same seed plays the same match again, even after others.
    PrepareScratchProfile();
    options.seed = 100;
    // Compared as text, so a change in any field of the JSON or in its order fails the test.
    EXPECT_EQ(MatchRun::Play(options).ToJson(false), first[0]);
    RunState::ResetAll();
    engine::Storage::SetDataDirOverride("");
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game::testing
