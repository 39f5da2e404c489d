#pragma once
// A reward that the player earns by watching a rewarded video (a revive, an unlock). When
// no video can be shown the player is told so in the notice popup, "RETRY" / "Video Ads
// not available", and nothing is granted.
#include <functional>

#include "game/services/AdsTypes.h"

namespace game {

class RewardedOffer {
  public:
    static constexpr const char* kNoticeTitle = "RETRY";
    static constexpr const char* kNoticeText = "Video Ads not available";

    // `granted` runs once the video has paid out; otherwise the notice opens and
    // `afterNotice` (when given) runs once the player has closed it.
    static void Show(AdLocation location, std::function<void()> granted,
                     std::function<void()> afterNotice = {});
    // The notice alone.
    static void NotAvailable(std::function<void()> afterNotice = {});
};

}  // namespace game
