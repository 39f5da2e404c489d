/*
 * Runs the advertisement flow against the engine's ad service, with its behaviour set by an option
 * string and its clock moved by hand. StartServices stores the play count, starts the services and
 * runs a few frames so the first advertisements can load. A test then asks AdsManager or
 * AppOpenAdManager for an advertisement, runs more frames so the callbacks arrive, and checks the
 * two counters, the service's state, the log or the stored analytics events.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/platform/AppLifecycle.h"
#include "game/services/AdsManager.h"
#include "game/services/AppOpenAdManager.h"
#include "game/services/FirebaseManager.h"
#include "services/ServicesFixture.h"

namespace game::testing {
namespace {

class Ads : public ServicesFixture {
  protected:
    // Starts the services with the ad service set by `spec` (load delay 0 unless given)
    // and runs the frames that initialise it and load the first advertisements.
    void StartServices(const std::string& spec = "", int playCount = 3) {
        User::Instance().SetItem(ItemID::PlayCount, playCount);
        ServiceOptions o;
        o.ads = "delay=0" + (spec.empty() ? "" : "," + spec);
        Services::SetOptions(o);
        Services::Start();
        ads = AdsManager::Instance();
        ASSERT_NE(ads, nullptr);
        Frames(3);
    }
    std::vector<std::string> Events() {
        // Flushing first brings waiting events into the database file, which is then read by its
        // path. A row becomes its name followed by its parameters, or the name alone when they are
        // an empty object.
        FirebaseManager::store().Flush();
        std::vector<engine::AnalyticsRow> rows;
        engine::AnalyticsStore::ReadRows(Path("analytics.sqlite"), "", rows);
        std::vector<std::string> names;
        for (const auto& r : rows) names.push_back(r.name + (r.params == "{}" ? "" : r.params));
        return names;
    }
    engine::AdService& service() { return engine::AdService::Instance(); }

    AdsManager* ads = nullptr;
    int succeeded = 0, failed = 0;
    std::function<void()> success = [this] { ++succeeded; };
    std::function<void()> fail = [this] { ++failed; };
};

TEST_F(Ads, InterstitialSkipsTheFirstAndThirdPlay) {
    for (auto [playCount, shows] : {std::pair{0, false}, {1, true}, {2, false}, {3, true}}) {
        // Restarts the fixture for each case. The test framework has already called SetUp once and
        // will call TearDown once at the end, so the pairs stay balanced in this order.
        TearDown();
        SetUp();
        StartServices("", playCount);
        // With an advertisement loaded, a refusal below can only come from the play count. 0 is
        // the first play and 2 the third, so these two are refused and the caller gets the failure
        // continuation instead.
        ASSERT_TRUE(service().IsReady(engine::AdKind::Interstitial));
        succeeded = failed = 0;
        EXPECT_EQ(ads->TryToShowInterstitial(success, fail), shows) << playCount;
        Frames(2);
        EXPECT_EQ(succeeded, shows ? 1 : 0) << playCount;
        EXPECT_EQ(failed, shows ? 0 : 1) << playCount;
    }
}

TEST_F(Ads, InterstitialInsideTheCooldownIsRefused) {
    StartServices();
    EXPECT_TRUE(ads->TryToShowInterstitial(success, fail));
    Frames(3);  // shown and closed in zero time; the next one loads
    ASSERT_TRUE(service().IsReady(engine::AdKind::Interstitial));
    EXPECT_FALSE(ads->TryToShowInterstitial(success, fail));
    EXPECT_EQ(failed, 1);
    // The wait is 30 seconds or a little less: this step goes just past it, and another test is
    // still refused after 29.
    engine::ServiceClock::Advance(30.5);
    EXPECT_TRUE(ads->TryToShowInterstitial(success, fail));
    Frames(2);
    EXPECT_EQ(succeeded, 2);
    const std::vector<std::string> events = Events();
    const std::vector<std::string> shown = {
        "af_inters_ad_eligible", R"(Click_Ads{"Ads_Type":"Inter"})", "Show_Inter",
        "af_inters_displayed", R"(Show_Ads{"Ads_Type":"Inter"})"};
    // Looks for the five events as one unbroken run, so others may come before or after but not in
    // between.
    EXPECT_NE(std::search(events.begin(), events.end(), shown.begin(), shown.end()), events.end());
}

TEST_F(Ads, RewardedRunsExactlyOneContinuation) {
    // The expected counts add up to one in all four cases: watched to the end, closed early,
    // nothing to show, and failed to display.
    const struct {
        const char* spec;
        int success, fail;
    } cases[] = {{"", 1, 0}, {"early-close", 0, 1}, {"fill=0", 0, 1}, {"display-failure", 0, 1}};
    for (const auto& c : cases) {
        TearDown();
        SetUp();
        StartServices(c.spec);
        succeeded = failed = 0;
        ads->ShowVideoReward(AdLocation::SaveMe, success, fail);
        Frames(3);
        EXPECT_EQ(succeeded, c.success) << c.spec;
        EXPECT_EQ(failed, c.fail) << c.spec;
        // Game speed and sound must be back to normal whatever the outcome, or the game would stay
        // frozen or silent.
        EXPECT_EQ(engine::Time::timeScale(), 1.0f) << c.spec;
        EXPECT_FALSE(engine::Audio::Muted()) << c.spec;
    }
}

TEST_F(Ads, AfterARewardedTheNextInterstitialWaitsAWholeCooldown) {
    StartServices();
    ads->ShowVideoReward(AdLocation::AddMedal, success, fail);
    Frames(3);
    ASSERT_EQ(succeeded, 1);
    engine::ServiceClock::Advance(29.0);
    EXPECT_FALSE(ads->TryToShowInterstitial(nullptr, fail));
    // The refusal at 29 seconds did not restart the wait, so 29 + 1.5 = 30.5 seconds after the
    // rewarded one is enough.
    engine::ServiceClock::Advance(1.5);
    EXPECT_TRUE(ads->TryToShowInterstitial(nullptr, fail));
}

TEST_F(Ads, ACardPausesAndMutesWithoutTouchingTheProfile) {
    StartServices();
    User::Instance().SetEnableMusic(true);
    User::Instance().SetEnableSound(true);
    // With cards drawn, the advertisement stays open until it is closed, which lets the test look
    // at the paused state.
    service().SetDrawsCards(true);
    ads->ShowVideoReward(AdLocation::TryNow, success, fail);
    Frames(2);
    ASSERT_TRUE(service().Card().showing);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    EXPECT_TRUE(engine::Audio::Muted());
    // Muting happens in the audio engine. The player's own switches stay on, so the saved settings
    // are not changed by an advertisement.
    EXPECT_TRUE(User::Instance().EnableMusic());
    EXPECT_TRUE(User::Instance().EnableSound());
    // The countdown runs on although the game's time scale is 0.
    Seconds(5.1);  // the countdown: the reward comes, the close button appears
    EXPECT_EQ(succeeded, 1);
    service().Close();
    Frames(1);
    EXPECT_FALSE(service().Card().showing);
    EXPECT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(engine::Audio::Muted());
    // The reward was already given, so closing the card must not run the failure continuation too.
    EXPECT_EQ(failed, 0);
}

TEST_F(Ads, FailedLoadsRetryWithGrowingDelays) {
    StartServices("failures=8");
    // The first load failed at start-up: the next waits 2 s, then 4, 8 ... 64, 64.
    const double expected[] = {2, 4, 8, 16, 32, 64, 64};
    for (double delay : expected) {
        const double at = ads->InterRetryAt();
        ASSERT_GT(at, 0.0);
        EXPECT_NEAR(at - engine::ServiceClock::Now(), delay, 0.05);
        engine::ServiceClock::Advance(delay);
        Frames(2);
    }
    // One failure at start-up and seven in the loop use up the eight set by the option.
    EXPECT_EQ(ads->retryAttemptInter, 8);
    engine::ServiceClock::Advance(64);
    Frames(2);  // the ninth load fills
    // A successful load resets the count, so a later failure starts again from the short delay. A
    // negative time means no retry is waiting.
    EXPECT_EQ(ads->retryAttemptInter, 0);
    EXPECT_LT(ads->InterRetryAt(), 0.0);
    EXPECT_TRUE(service().IsReady(engine::AdKind::Interstitial));
}

TEST_F(Ads, ASceneChangeDropsTheRewardContinuations) {
    StartServices();
    service().SetDrawsCards(true);
    ads->ShowVideoReward(AdLocation::FrogShop, success, fail);
    Frames(2);
    ASSERT_TRUE(service().Card().showing);
    engine::SceneManager::Register("Other", [](engine::Scene&) {});
    engine::SceneManager::LoadScene("Other");
    Seconds(5.1);
    service().Close();
    Frames(1);
    // The advertisement ran to its end after the scene change, yet neither continuation was
    // called: they may belong to objects of the scene that is gone.
    EXPECT_EQ(succeeded + failed, 0);
    EXPECT_EQ(ads->rewardedLoc, AdLocation::None);
}

TEST_F(Ads, AppOpenShowsOnReturnOnlyLongAfterTheLastAdvertisement) {
    StartServices();
    AppOpenAdManager* aoa = AppOpenAdManager::Instance();
    ASSERT_NE(aoa, nullptr);
    ASSERT_TRUE(aoa->IsAdAvailable());
    // The wait starts now: 5 seconds are too short, while 5 + 6.2 = 11.2 are enough.
    ads->lastTimeShowAds = engine::Time::time();
    // The window's focus is the application's pause and resume.
    engine::AppLifecycle::ReportFocus(false);
    Seconds(5);
    engine::AppLifecycle::ReportFocus(true);
    EXPECT_EQ(service().CountsOf(engine::AdKind::AppOpen).shows, 0);
    // These seconds pass with the window in focus, so the wait counts from the last advertisement
    // and not from the time spent away.
    Seconds(6.2);
    engine::AppLifecycle::ReportFocus(false);  // going away never shows one
    EXPECT_EQ(service().CountsOf(engine::AdKind::AppOpen).shows, 0);
    engine::LogCapture log;
    engine::AppLifecycle::ReportFocus(true);
    EXPECT_EQ(service().CountsOf(engine::AdKind::AppOpen).shows, 1);
    EXPECT_TRUE(log.Contains("[AOA] Show AOA when the app is foregrounded"));
    Frames(3);
    EXPECT_FALSE(aoa->isShowingAd);
    EXPECT_TRUE(log.Contains("[AOA] Closed app open ad"));
}

TEST_F(Ads, AppOpenWaitsForThreeMatches) {
    StartServices("", 2);
    AppOpenAdManager* aoa = AppOpenAdManager::Instance();
    // An advertisement is ready, so the play count of 2 is what holds it back; raising it to 3 is
    // enough.
    ASSERT_TRUE(aoa->IsAdAvailable());
    aoa->ShowAdIfAvailable();
    EXPECT_EQ(service().CountsOf(engine::AdKind::AppOpen).shows, 0);
    User::Instance().SetItem(ItemID::PlayCount, 3);
    aoa->ShowAdIfAvailable();
    EXPECT_EQ(service().CountsOf(engine::AdKind::AppOpen).shows, 1);
}

}  // namespace
}  // namespace game::testing
