#pragma once
// Advertising. The manager lives for the whole run and talks to one mediation service;
// without a service (headless runs, builds without advertising) no advertisement is ever
// ready, so every request takes its failure path at once.
#include <functional>
#include <memory>

#include "game/foundation/Singleton.h"

namespace game {

class AdsManager : public Singleton<AdsManager> {
  public:
    // The outside advertising service, as far as the manager uses it.
    class Mediation {
      public:
        virtual ~Mediation() = default;
        virtual bool IsInterstitialReady() = 0;
        // Shows the ready interstitial. The service calls exactly one of the two back, on
        // the main thread: onHidden when the player closed it, onDisplayFailed otherwise.
        virtual void ShowInterstitial(std::function<void()> onHidden,
                                      std::function<void()> onDisplayFailed) = 0;
    };

    bool isInterShowing = false;  // an interstitial covers the screen

    void SetMediation(std::shared_ptr<Mediation> mediation) { mediation_ = std::move(mediation); }

    // Shows an interstitial when one is ready and returns true; callbackSuccess runs when
    // it is closed. Otherwise callbackFail runs at once and the answer is false. Either
    // callback may be empty.
    bool TryToShowInterstitial(std::function<void()> callbackSuccess,
                               std::function<void()> callbackFail);

    // The game shows no banner; popups and the match still say when one would show.
    void ShowBanner() {}
    void HideBanner() {}

  private:
    void OnInterstitialHidden();
    void OnInterstitialDisplayFailed();

    std::shared_ptr<Mediation> mediation_;
    std::function<void()> callbackInterSuccess_;
    std::function<void()> callbackInterFail_;
};

}  // namespace game
