/*
 * Runs interstitial and rewarded advertisements as two parallel event flows over the ad service.
 * Awake initializes the service, whose answer leads to Init, which registers the handlers and
 * starts the first loads. A show request stores the caller's continuations, and the service's
 * events later run them, pause or resume the game and load the next advertisement. Failed loads
 * leave a due time that Update polls. The cooldown gate and its two flags are static, so they
 * outlive a manager object within one run.
 */
#include "game/services/AdsManager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Audio.h"
#include "engine/platform/ServiceClock.h"
#include "game/profile/User.h"
#include "game/services/FirebaseManager.h"
#include "game/ui/PopupManager.h"

namespace game {

PB_COMPONENT(AdsManager);

namespace {

engine::AdService& Service() {
    return engine::AdService::Instance();
}

std::string ErrorLine(const char* what, const char* unit, int code) {
    char line[160];
    std::snprintf(line, sizeof line, "%s adUnitId = %s; errorCode = %d", what, unit, code);
    return line;
}

// A pausing popup keeps the match stopped after the advertisement.
bool PausingPopupOpen() {
    // No popup manager counts as no pausing popup, so the game resumes.
    PopupManager* popups = PopupManager::Instance();
    if (popups == nullptr) return false;
    for (Popup* p : popups->GetOpeningPopups())
        if (p->isPause) return true;
    return false;
}

}  // namespace

double AdsManager::Now() {
    return engine::ServiceClock::Now();
}

// Doubles with each failure in a row and stops growing at the sixth: attempt 1 waits 2, attempt 3
// waits 8, attempt 6 and later wait 64.
double AdsManager::RetryDelay(int attempt) {
    return std::pow(2.0, std::min(6, attempt));
}

void AdsManager::Awake() {
    Singleton::Awake();
    // Continuations belong to the scene that asked; a new scene drops them.
    auto previous = engine::SceneManager::sceneLoaded;
    // The earlier handler is kept and called first, since assigning sceneLoaded replaces it. The
    // manager is looked up when the event fires rather than captured, so the handler may outlive
    // this object.
    engine::SceneManager::sceneLoaded = [previous](const std::string& name) {
        if (previous) previous(name);
        if (AdsManager* ads = AdsManager::Instance()) ads->OnSceneChanged();
    };
    // The service may answer after this manager is destroyed; the weak reference then turns the
    // answer into nothing.
    engine::Weak<AdsManager> self(this);
    Service().Initialize([self] {
        if (AdsManager* ads = self.Get()) ads->Init();
    });
}

void AdsManager::Start() {
    StartCoroutine(WaitForRemote(), "AdsManager.WaitForRemote");
}

engine::Routine AdsManager::WaitForRemote() {
    // Without analytics the fetch never finishes and the cooldown stays as it is.
    while (!FirebaseManager::remote().FetchDone) co_await engine::NextFrame{};
    interCooldown = static_cast<float>(FirebaseManager::remote().GetTimeShowInter());
    // Replaces the first delay that Init set from the values known before the fetch, counting from
    // now: a fetch done at 4 with a first delay of 20 opens the gate at 24. The static flag keeps
    // a manager made later in the run from closing the gate again.
    if (!remoteApplied_) {
        remoteApplied_ = true;
        nextTimeShowInter = Now() + FirebaseManager::remote().GetTimeFirstInter();
    }
}

void AdsManager::OnDestroy() {
    Singleton::OnDestroy();
    // A card cannot outlive the manager that paused the game for it.
    if (isInterShowing || isRewardShowing) engine::Audio::SetMuted(false);
}

void AdsManager::Init() {
    engine::Weak<AdsManager> self(this);
    // Wraps a member function as a callback that forwards its arguments and does nothing once the
    // manager is gone. The load-failure handlers are written out because they drop the message
    // argument.
    auto with = [self](auto method) {
        return [self, method](auto... args) {
            if (AdsManager* ads = self.Get()) (ads->*method)(args...);
        };
    };
    engine::AdCallbacks inter;
    inter.loaded = with(&AdsManager::OnInterLoaded);
    inter.loadFailed = [self](int code, const std::string&) {
        if (AdsManager* ads = self.Get()) ads->OnInterLoadFailed(code);
    };
    inter.displayed = with(&AdsManager::OnInterDisplayed);
    inter.hidden = with(&AdsManager::OnInterHidden);
    inter.displayFailed = [self](int code) {
        if (AdsManager* ads = self.Get()) ads->OnInterDisplayFailed(code);
    };
    // Registered before Load, so an answer that comes during the call still finds its handler.
    Service().SetCallbacks(engine::AdKind::Interstitial, std::move(inter));
    Service().Load(engine::AdKind::Interstitial);
    // Once per run: a second manager must not push the first interstitial further back.
    if (!runStarted_) {
        runStarted_ = true;
        nextTimeShowInter = Now() + FirebaseManager::remote().GetTimeFirstInter();
    }

    engine::AdCallbacks reward;
    reward.loaded = with(&AdsManager::OnRewardLoaded);
    reward.loadFailed = [self](int code, const std::string&) {
        if (AdsManager* ads = self.Get()) ads->OnRewardLoadFailed(code);
    };
    reward.displayed = with(&AdsManager::OnRewardDisplayed);
    reward.clicked = with(&AdsManager::OnRewardClicked);
    reward.rewardReceived = with(&AdsManager::OnRewardReceived);
    reward.hidden = with(&AdsManager::OnRewardHidden);
    reward.displayFailed = [self](int code) {
        if (AdsManager* ads = self.Get()) ads->OnRewardDisplayFailed(code);
    };
    Service().SetCallbacks(engine::AdKind::Rewarded, std::move(reward));
    Service().Load(engine::AdKind::Rewarded);
}

void AdsManager::Update() {
    const double now = Now();
    if (interRetryAt_ >= 0.0 && now >= interRetryAt_) {
        // Cleared before Load, so a load that fails during the call can set a new due time without
        // having it wiped here. The rewarded retry below follows the same order.
        interRetryAt_ = -1.0;
        Service().Load(engine::AdKind::Interstitial);
    }
    if (videoRetryAt_ >= 0.0 && now >= videoRetryAt_) {
        videoRetryAt_ = -1.0;
        Service().Load(engine::AdKind::Rewarded);
    }
}

// A reward granted after the change finds no continuation and so calls nothing in the scene that
// is gone.
void AdsManager::OnSceneChanged() {
    OnRewardSuccess = nullptr;
    OnRewardFail = nullptr;
    rewardedLoc = AdLocation::None;
}

// The checks run in order: play count, cooldown, readiness. A refusal calls the caller's own
// callbackFail directly and never stores it, so no later event can run it a second time.
bool AdsManager::TryToShowInterstitial(std::function<void()> callbackSuccess,
                                       std::function<void()> callbackFail) {
    auto fail = [&] {
        if (callbackFail) callbackFail();
        return false;
    };
    const int playCount = User::Instance().Item(ItemID::PlayCount);
    // Play counts 0 and 2 get no interstitial, while 1 and everything from 3 up go on to the
    // cooldown. This refusal comes before any state is touched.
    if (playCount == 0 || playCount == 2) return fail();
    isInterShowing = false;
    lastTimeShowAds = engine::Time::time();
    callbackInterSuccess = nullptr;
    callbackInterFail = nullptr;
    if (Now() < nextTimeShowInter) return fail();
    // Reported after the cooldown check but before readiness, so the click figures include
    // requests that found nothing loaded and leave out those the cooldown held back.
    FirebaseManager::Click_Ads(AdsType::Inter);
    if (!Service().IsReady(engine::AdKind::Interstitial)) return fail();
    // Stored before Show, because the service's events read these members and may arrive during
    // that call.
    callbackInterSuccess = std::move(callbackSuccess);
    callbackInterFail = std::move(callbackFail);
    Service().Show(engine::AdKind::Interstitial);
    FirebaseManager::Show_Inter();
    return true;
}

void AdsManager::OnInterLoaded() {
    retryAttemptInter = 0;
    FirebaseManager::Load_Ads_Success(AdsType::Inter);
}

void AdsManager::OnInterLoadFailed(int code) {
    engine::Log::Warning(ErrorLine("OnInterstitialFailedEvent", kInterstitialUnit, code));
    retryAttemptInter += 1;
    interRetryAt_ = Now() + RetryDelay(retryAttemptInter);
    // Moved out and cleared before the call, so the continuation runs once and can store new ones
    // by asking for another advertisement without losing them to the clean-up. The other
    // interstitial handlers do the same.
    auto fail = std::move(callbackInterFail);
    callbackInterFail = nullptr;
    callbackInterSuccess = nullptr;
    if (fail) fail();
    FirebaseManager::Load_Ads_Fail(AdsType::Inter);
}

void AdsManager::OnInterDisplayed() {
    PauseGame();
    isInterShowing = true;
    lastTimeShowAds = engine::Time::time();
}

void AdsManager::OnInterHidden() {
    Service().Load(engine::AdKind::Interstitial);
    // The cooldown counts from closing, not from showing: closed at 100 with a cooldown of 30, the
    // next one is allowed from 130.
    nextTimeShowInter = Now() + interCooldown;
    auto success = std::move(callbackInterSuccess);
    callbackInterSuccess = nullptr;
    callbackInterFail = nullptr;
    // Runs while the game is still paused. If it opens a pausing popup, ResumeGame below sees that
    // popup and leaves the time scale at 0.
    if (success) success();
    lastTimeShowAds = engine::Time::time();
    isInterShowing = false;
    ResumeGame();
}

// Leaves nextTimeShowInter alone, so an advertisement that never appeared costs no cooldown.
void AdsManager::OnInterDisplayFailed(int code) {
    engine::Log::Warning(ErrorLine("InterstitialFailedToDisplayEvent", kInterstitialUnit, code));
    Service().Load(engine::AdKind::Interstitial);
    auto fail = std::move(callbackInterFail);
    callbackInterSuccess = nullptr;
    callbackInterFail = nullptr;
    if (fail) fail();
}

// Neither the play count nor the cooldown applies here, since the player asked for this one.
// Clearing isRewardSuccess matters: OnRewardHidden reads it to tell a finished view from an early
// close.
void AdsManager::ShowVideoReward(AdLocation loc, std::function<void()> successAction,
                                 std::function<void()> failAction) {
    isRewardShowing = false;
    isRewardSuccess = false;
    lastTimeShowAds = engine::Time::time();
    OnRewardSuccess = std::move(successAction);
    OnRewardFail = std::move(failAction);
    rewardedLoc = loc;
    FirebaseManager::Click_Ads(AdsType::Video);
    if (Service().IsReady(engine::AdKind::Rewarded)) {
        Service().Show(engine::AdKind::Rewarded);
        FirebaseManager::Show_Video(loc);
    } else if (OnRewardFail) {
        // Called through a copy, because the callback may ask for another reward and so replace
        // OnRewardFail while it is still running.
        auto fail = OnRewardFail;
        fail();
    }
}

void AdsManager::OnRewardLoaded() {
    retryAttemptVideo = 0;
    FirebaseManager::Load_Ads_Success(AdsType::Video);
}

// Unlike the interstitial case, a failed load runs no continuation; it only schedules the retry.
void AdsManager::OnRewardLoadFailed(int code) {
    engine::Log::Warning(ErrorLine("OnRewardedAdFailedEvent", kRewardedUnit, code));
    retryAttemptVideo += 1;
    videoRetryAt_ = Now() + RetryDelay(retryAttemptVideo);
    FirebaseManager::Load_Ads_Fail(AdsType::Video);
}

void AdsManager::OnRewardDisplayed() {
    lastTimeShowAds = engine::Time::time();
    isRewardShowing = true;
    PauseGame();
}

void AdsManager::OnRewardClicked() {
    lastTimeShowAds = engine::Time::time();
}

void AdsManager::OnRewardReceived() {
    isRewardSuccess = true;
    engine::Log::Info("reward success");
    engine::Audio::PlaySound("Rewarded");
    // Taken out before the call, so a repeated grant event finds nothing to run and the reward is
    // given once per request.
    auto success = std::move(OnRewardSuccess);
    OnRewardSuccess = nullptr;
    if (success) success();
    rewardedLoc = AdLocation::None;
    nextTimeShowInter = Now() + interCooldown;
    lastTimeShowAds = engine::Time::time();
    ResumeGame();
}

void AdsManager::OnRewardHidden() {
    Service().Load(engine::AdKind::Rewarded);
    // A rewarded advertisement also restarts the interstitial cooldown, even when closed early, so
    // the two kinds do not follow each other closely.
    nextTimeShowInter = Now() + interCooldown;
    lastTimeShowAds = engine::Time::time();
    isRewardShowing = false;
    // Relies on the grant arriving before the close; OnRewardReceived has then set the flag and
    // failAction stays silent.
    if (!isRewardSuccess && OnRewardFail) {
        auto fail = OnRewardFail;
        fail();
    }
    ResumeGame();
}

void AdsManager::OnRewardDisplayFailed(int code) {
    engine::Log::Warning(
        std::string("OnRewardedAdFailedToDisplayEvent adUnitId = ") + kRewardedUnit +
        "; errorCode = " +
        (code == engine::AdService::kDisplayFailed ? "DisplayFailed" : std::to_string(code)));
    Service().Load(engine::AdKind::Rewarded);
    if (OnRewardFail) {
        auto fail = OnRewardFail;
        fail();
    }
    ResumeGame();
}

void AdsManager::PauseGame() {
    engine::Time::setTimeScale(0.0f);
    engine::Audio::SetMuted(true);
}

// The time scale is worked out afresh from the open popups rather than restored from a saved
// value. Calls need no matching PauseGame and may repeat, as when a reward is granted and its card
// then closes.
void AdsManager::ResumeGame() {
    engine::Time::setTimeScale(PausingPopupOpen() ? 0.0f : 1.0f);
    engine::Audio::SetMuted(false);
}

// Resets only static state and the mute; a living manager keeps its own fields. With both flags
// down, the next Init and the next finished fetch each set the first delay again.
void AdsManager::ResetRun() {
    nextTimeShowInter = 0.0;
    runStarted_ = false;
    remoteApplied_ = false;
    engine::Audio::SetMuted(false);
}

}  // namespace game
