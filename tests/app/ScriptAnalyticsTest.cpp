// A scripted run of the game writes its analytics events, in order and with their
// parameters, to the data folder's database. The app folder builds only the executable,
// so the command's source is compiled into this suite directly.
#include "app/ScriptCommand.cpp"  // NOLINT: see above

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>

#include "app/DataDirTest.h"
#include "engine/platform/AnalyticsStore.h"
#include "game/match/ItemID.h"
#include "game/match/MatchRun.h"
#include "game/match/RunState.h"
#include "game/profile/User.h"

namespace game {
namespace {

namespace fs = std::filesystem;

using ScriptAnalyticsTest = testing::DataDirTest;

TEST_F(ScriptAnalyticsTest, TheEventsOfARunAreStoredInOrderWithTheirParameters) {
    // A profile past its first match, so the interstitial is allowed.
    engine::Storage::SetDataDirOverride(dir_.string());
    MatchRun::LoadProfile();
    User::Instance().SetTutCompleted(true);
    User::Instance().SetItem(ItemID::PlayCount, 1);
    RunState::ResetAll();
    engine::Storage::SetDataDirOverride("");

    const fs::path script = dir_ / "run.txt";
    std::ofstream(script) << "wait 5.5\n"
                             "expect-scene MenuScene\n"
                             "ad interstitial\n"
                             "wait 0.1\n"
                             "expect-ad success\n"
                             "ad rewarded SaveMe\n"
                             "wait 0.1\n"
                             "expect-ad success\n"
                             "press btnPlay\n"
                             "wait 3\n"
                             "expect-scene GameScene\n";
    Argv run({"script", script.string(), "--data-dir", dir_.string()});
    ASSERT_EQ(RunScriptCommand(run.argc(), run.argv()), 0);
    RunState::ResetAll();

    std::vector<engine::AnalyticsRow> rows;
    ASSERT_TRUE(engine::AnalyticsStore::ReadRows((dir_ / "analytics.sqlite").string(), "", rows));
    // Loads finish whenever the stand-in's delay ends; the rest comes in the run's order.
    std::vector<std::string> got;
    for (const auto& r : rows)
        if (r.name.find("Load_Ads") == std::string::npos &&
            r.name.find("api_called") == std::string::npos)
            got.push_back(r.kind + " " + r.name + " " + r.params);
    const std::vector<std::string> expected = {
        "analytics login {}",
        "attribution af_inters_ad_eligible {}",
        R"(analytics Click_Ads {"Ads_Type":"Inter"})",
        "analytics Show_Inter {}",
        "attribution af_inters_displayed {}",
        R"(analytics Show_Ads {"Ads_Type":"Inter"})",
        "attribution af_rewarded_ad_eligible {}",
        R"(analytics Click_Ads {"Ads_Type":"Video"})",
        R"(analytics Show_Video {"Position":"SaveMe"})",
        "attribution af_rewarded_ad_displayed {}",
        R"(analytics Show_Ads {"Ads_Type":"Video"})",
        R"(analytics Play_Count {"Level":"1"})",
        R"(analytics Play_Match {"Match":"1"})",
    };
    EXPECT_EQ(got, expected);
    // Every row of the run carries the same session.
    for (const auto& r : rows) EXPECT_EQ(r.session, rows.front().session);
}

}  // namespace
}  // namespace game
