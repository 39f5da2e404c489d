#pragma once
// The app-open advertisement: one at start-up (the splash asks for it) and one whenever
// the game comes back to the foreground (the window regains focus) more than 10 s of
// game time after the last advertisement.
#include "engine/core/Routine.h"
#include "game/foundation/Singleton.h"

namespace game {

class AppOpenAdManager : public Singleton<AppOpenAdManager> {
  public:
    static constexpr const char* kAdUnit = "house-app-open";
    static constexpr double kForegroundGapSeconds = 10.0;

    bool ad = false;  // an app-open advertisement is loaded
    bool isShowingAd = false;
    bool IsAdAvailable() const { return ad; }

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    // Waits (without limit) for an advertisement, then shows it if allowed.
    void Show();
    void ShowAdIfAvailable();
    // The platform's application pause (true) and resume (false).
    void OnApplicationPause(bool paused);

  private:
    void Load();
    engine::Routine WaitAndShow();
};

}  // namespace game
