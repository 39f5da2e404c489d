#pragma once
// Advertising. The manager lives for the whole run over the ad service (engine/platform
// AdService): interstitials at natural breaks, no more often than the cooldown, and
// rewarded advertisements that grant something only when watched to the end. While an
// advertisement covers the screen the game is paused and the audio device muted; the
// player's own music and sound switches are never touched, so a run that dies during an
// advertisement leaves the profile as it was.
#include <functional>
#include <string>

#include "engine/core/Routine.h"
#include "engine/platform/AdService.h"
#include "game/foundation/Singleton.h"
#include "game/services/AdsTypes.h"

namespace game {

class AdsManager : public Singleton<AdsManager> {
  public:
    // Unit names, as a mediation service knows them; the stand-in serves any.
    static constexpr const char* kSdkKey = "pondbrawl-house-ads";
    static constexpr const char* kRewardedUnit = "house-rewarded";
    static constexpr const char* kInterstitialUnit = "house-interstitial";
    static constexpr const char* kBannerUnit = "house-banner";

    float interCooldown = 30.0f;
    // Earliest moment (service clock) of the next interstitial; belongs to the run.
    static inline double nextTimeShowInter = 0.0;
    bool isInterShowing = false;
    bool isRewardShowing = false;
    double lastTimeShowAds = 0.0;  // game clock
    int retryAttemptInter = 0;
    int retryAttemptVideo = 0;
    std::function<void()> callbackInterSuccess;
    std::function<void()> callbackInterFail;
    std::function<void()> OnRewardSuccess;
    std::function<void()> OnRewardFail;
    AdLocation rewardedLoc = AdLocation::None;
    bool isRewardSuccess = false;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // Registers the handlers and starts loading.
    void Init();

    // Shows an interstitial if allowed and ready and returns true (callbackSuccess runs
    // when it closes); otherwise callbackFail runs at once and the answer is false.
    bool TryToShowInterstitial(std::function<void()> callbackSuccess,
                               std::function<void()> callbackFail);
    // successAction runs once the reward is granted; failAction when none can be shown or
    // the viewer closes it early.
    void ShowVideoReward(AdLocation loc, std::function<void()> successAction,
                         std::function<void()> failAction);

    // The game shows no banner; popups and the match still say when one would show.
    void ShowBanner() {}
    void HideBanner() {}

    void PauseGame();
    void ResumeGame();

    // When the next load is due (service clock), < 0 when none waits (the debug panel).
    double InterRetryAt() const { return interRetryAt_; }
    double VideoRetryAt() const { return videoRetryAt_; }

    // The run's state back to start-up (a new run in tests).
    static void ResetRun();

  private:
    void OnSceneChanged();
    engine::Routine WaitForRemote();
    static double Now();
    static double RetryDelay(int attempt);

    void OnInterLoaded();
    void OnInterLoadFailed(int code);
    void OnInterDisplayed();
    void OnInterHidden();
    void OnInterDisplayFailed(int code);
    void OnRewardLoaded();
    void OnRewardLoadFailed(int code);
    void OnRewardDisplayed();
    void OnRewardClicked();
    void OnRewardReceived();
    void OnRewardHidden();
    void OnRewardDisplayFailed(int code);

    double interRetryAt_ = -1.0;
    double videoRetryAt_ = -1.0;
    static inline bool runStarted_ = false;  // the first interstitial delay was set
    static inline bool remoteApplied_ = false;
};

}  // namespace game
