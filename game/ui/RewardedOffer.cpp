/*
 * Asks the advertising manager for a rewarded video and turns to a notice popup when there is no
 * manager or the manager calls the failure callback. The granted callback is handed on and is not
 * run here. On the way through the notice, afterNotice is attached to the popup's closing, or run
 * at once if no popup opens, so a flow waiting for it goes on either way.
 */
#include "game/ui/RewardedOffer.h"

#include "engine/core/Log.h"
#include "game/services/AdsManager.h"
#include "game/ui/PopupManager.h"
#include "game/ui/PopupNotice.h"

namespace game {

void RewardedOffer::Show(AdLocation location, std::function<void()> granted,
                         std::function<void()> afterNotice) {
    AdsManager* ads = AdsManager::Instance();
    if (ads == nullptr) {
        engine::Log::Warning("RewardedOffer: no advertising manager; nothing is granted");
        NotAvailable(std::move(afterNotice));
        return;
    }
    ads->ShowVideoReward(location, std::move(granted),
                         [afterNotice] { NotAvailable(afterNotice); });
}

void RewardedOffer::NotAvailable(std::function<void()> afterNotice) {
    PopupManager* popups = PopupManager::Instance();
    PopupNotice* notice =
        popups ? popups->OpenPopup<PopupNotice>(PopupID::PopupNotice,
                                                [afterNotice](PopupNotice* p) {
                                                    p->SetData(kNoticeTitle, kNoticeText);
                                                    if (afterNotice) p->onClose.Add(afterNotice);
                                                })
               : nullptr;
    // Without the notice the player still has to be let on.
    if (notice == nullptr && afterNotice) afterNotice();
}

}  // namespace game
