#include "game/services/AdsManager.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"

namespace game {

PB_COMPONENT(AdsManager);

bool AdsManager::TryToShowInterstitial(std::function<void()> callbackSuccess,
                                       std::function<void()> callbackFail) {
    isInterShowing = false;
    callbackInterSuccess_ = nullptr;
    callbackInterFail_ = nullptr;
    if (!mediation_ || !mediation_->IsInterstitialReady()) {
        engine::Log::Info("No interstitial available");
        if (callbackFail) callbackFail();
        return false;
    }
    callbackInterSuccess_ = std::move(callbackSuccess);
    callbackInterFail_ = std::move(callbackFail);
    isInterShowing = true;
    engine::Weak<AdsManager> self(this);
    mediation_->ShowInterstitial(
        [self] {
            if (AdsManager* m = self.Get()) m->OnInterstitialHidden();
        },
        [self] {
            if (AdsManager* m = self.Get()) m->OnInterstitialDisplayFailed();
        });
    return true;
}

void AdsManager::OnInterstitialHidden() {
    isInterShowing = false;
    auto success = std::move(callbackInterSuccess_);
    callbackInterSuccess_ = nullptr;
    callbackInterFail_ = nullptr;
    if (success) success();
}

void AdsManager::OnInterstitialDisplayFailed() {
    isInterShowing = false;
    engine::Log::Warning("The interstitial failed to display");
    auto fail = std::move(callbackInterFail_);
    callbackInterSuccess_ = nullptr;
    callbackInterFail_ = nullptr;
    if (fail) fail();
}

}  // namespace game
