/*
 * Keeps an app-open advertisement loaded and shows it on request or when the game resumes. Start
 * initialises the service and then calls Load, whose callbacks maintain ad and isShowingAd and
 * request the next advertisement after a close or a failed display. Show waits in a coroutine for
 * a loaded one, while OnApplicationPause does not wait; both end in ShowAdIfAvailable, which holds
 * the common conditions. The callbacks refer to the manager weakly, so one arriving after its
 * destruction finds null.
 */
#include "game/services/AppOpenAdManager.h"

#include <cstdio>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/AdService.h"
#include "engine/platform/AppLifecycle.h"
#include "game/profile/User.h"
#include "game/services/AdsManager.h"
#include "game/services/FirebaseManager.h"

namespace game {

PB_COMPONENT(AppOpenAdManager);

namespace {

const char* TrueFalse(bool v) {
    return v ? "True" : "False";
}

}  // namespace

void AppOpenAdManager::Awake() {
    Singleton::Awake();
    engine::Weak<AppOpenAdManager> self(this);
    // Removing by owner first keeps a repeated Awake from leaving two handlers.
    engine::AppLifecycle::OnPause().Remove(this);
    engine::AppLifecycle::OnPause().Add(this, [self](bool paused) {
        if (AppOpenAdManager* m = self.Get()) m->OnApplicationPause(paused);
    });
}

void AppOpenAdManager::OnDestroy() {
    engine::AppLifecycle::OnPause().Remove(this);
    Singleton::OnDestroy();
}

void AppOpenAdManager::Start() {
    engine::Weak<AppOpenAdManager> self(this);
    // Loading starts from the completion callback, so nothing is requested before the service is
    // initialised.
    engine::AdService::Instance().Initialize([self] {
        if (AppOpenAdManager* m = self.Get()) {
            engine::Log::Info("[AOA] Init AOA");
            m->Load();
        }
    });
}

void AppOpenAdManager::Load() {
    engine::Weak<AppOpenAdManager> self(this);
    engine::AdCallbacks cb;
    cb.loaded = [self] {
        if (AppOpenAdManager* m = self.Get()) {
            engine::Log::Info("[AOA] Loaded AOA");
            m->ad = true;
        }
    };
    // Only logs: ad stays false and no new request is made from here.
    cb.loadFailed = [](int, const std::string& message) {
        engine::Log::Error("[AOA] Failed to load the ad. (reason: " + message + ")");
    };
    cb.displayed = [self] {
        engine::Log::Info("[AOA] Displayed app open ad");
        if (AppOpenAdManager* m = self.Get()) m->isShowingAd = true;
        // Pairs with ResumeGame in hidden.
        if (AdsManager* ads = AdsManager::Instance()) ads->PauseGame();
    };
    cb.hidden = [self] {
        engine::Log::Info("[AOA] Closed app open ad");
        if (AdsManager* ads = AdsManager::Instance()) ads->ResumeGame();
        if (AppOpenAdManager* m = self.Get()) {
            // The flags are cleared before Load; clearing them afterwards could erase the true set
            // by an advertisement that loads at once.
            m->ad = false;
            m->isShowingAd = false;
            m->Load();
        }
    };
    cb.displayFailed = [self](int code) {
        engine::Log::Error("[AOA] Failed to present the ad (reason: display failed, code " +
                           std::to_string(code) + ")");
        if (AppOpenAdManager* m = self.Get()) {
            m->ad = false;
            m->Load();
        }
    };
    cb.impression = [] { engine::Log::Info("[AOA] Recorded ad impression"); };
    cb.paid = [](const std::string& currency, long long micros) {
        engine::Log::Info("[AOA] Received paid event. (currency: " + currency +
                          ", value: " + std::to_string(micros));
    };
    // Callbacks are registered before the request so that an immediate answer finds them.
    engine::AdService::Instance().SetCallbacks(engine::AdKind::AppOpen, std::move(cb));
    engine::AdService::Instance().Load(engine::AdKind::AppOpen);
}

void AppOpenAdManager::Show() {
    StartCoroutine(WaitAndShow(), "AppOpenAdManager.WaitAndShow");
}

// Checks once a frame and passes straight through if an advertisement is already loaded. The
// conditions are tested after the wait, so they use the play count and remote setting of that
// moment.
engine::Routine AppOpenAdManager::WaitAndShow() {
    while (!ad) co_await engine::NextFrame{};
    engine::Log::Info("[AOA] Load done");
    ShowAdIfAvailable();
}

void AppOpenAdManager::ShowAdIfAvailable() {
    // A play count of 0, 1 or 2 shows nothing; 3 is the first that can.
    if (User::Instance().Item(ItemID::PlayCount) <= 2) return;
    // Until a remote fetch has succeeded this answers its fallback, which is on.
    const bool remoteOn = FirebaseManager::remote().isShowAOA();
    engine::Log::Info(std::string("[AOA] Remote show: ") + TrueFalse(remoteOn));
    if (!remoteOn) return;
    if (!IsAdAvailable() || isShowingAd) {
        engine::Log::Error(std::string("[AOA] IsAdAvailable: ") + TrueFalse(IsAdAvailable()) +
                           " isShowingAd: " + TrueFalse(isShowingAd));
        return;
    }
    engine::Log::Info("[AOA] Show");
    engine::AdService::Instance().Show(engine::AdKind::AppOpen);
}

void AppOpenAdManager::OnApplicationPause(bool paused) {
    AdsManager* ads = AdsManager::Instance();
    // With the last advertisement at 50 s, a resume at 58 s gives 8 and shows nothing, while one
    // at 61 s gives 11 and goes on. Without an AdsManager the gap is the whole game time.
    const double s = engine::Time::time() - (ads ? ads->lastTimeShowAds : 0.0);
    const bool inter = ads && ads->isInterShowing;
    const bool reward = ads && ads->isRewardShowing;
    char line[128];
    std::snprintf(line, sizeof line, "[AOA] secondFromLastAds %g inter %s reward %s", s,
                  TrueFalse(inter), TrueFalse(reward));
    engine::Log::Info(line);
    // Pausing is only logged. An interstitial or rewarded advertisement still showing also blocks,
    // so two never stack.
    if (paused || inter || reward || s <= kForegroundGapSeconds) return;
    engine::Log::Info("[AOA] Show AOA when the app is foregrounded");
    ShowAdIfAvailable();
}

}  // namespace game
