/*
 * Fills a popup with one item and hands that item to the player's profile once it is claimed.
 * SetData stores the item and the callback and wires two buttons, of which one is shown: the plain
 * one goes straight to Claim, the other reaches it through a rewarded video. Claim then grants the
 * item, runs the callback and closes, in that order.
 */
#include "game/ui/PopupUnlockItem.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Log.h"
#include "engine/platform/Audio.h"
#include "game/match/ItemType.h"
#include "game/profile/User.h"
#include "game/ui/RewardedOffer.h"
#include "game/ui/UiBind.h"

namespace game {

PB_COMPONENT(PopupUnlockItem);

void PopupUnlockItem::Awake() {
    Popup::Awake();
    Bind();
}

void PopupUnlockItem::Bind() {
    if (txtTitle.Get() == nullptr) txtTitle = Find<engine::Text>("txtTitle");
    if (btnClaim.Get() == nullptr) btnClaim = Find<engine::Button>("btnClaim");
    if (btnUnlockAds.Get() == nullptr) btnUnlockAds = Find<engine::Button>("btnUnlockAds");
    card.Find(*gameObject());
}

void PopupUnlockItem::SetData(ItemID item, const std::string& title, bool unlockAds,
                              std::function<void()> onClaimed) {
    // Binding here too means SetData does not rely on Awake having run; references already found
    // are kept.
    Bind();
    id = item;
    onClaim = std::move(onClaimed);
    UiBind::SetText(txtTitle, title);
    card.Fill(item);

    // The handlers hold the popup weakly, so a click or a video that finishes after the popup is
    // gone does nothing.
    engine::Weak<PopupUnlockItem> self(this);
    UiBind::ShowOwner(btnClaim, !unlockAds);
    UiBind::SetInteractable(btnClaim, true);
    UiBind::OnClick(btnClaim, [self] {
        if (PopupUnlockItem* p = self.Get()) p->Claim();
    });
    UiBind::ShowOwner(btnUnlockAds, unlockAds);
    UiBind::SetInteractable(btnUnlockAds, true);
    UiBind::OnClick(btnUnlockAds, [self] {
        RewardedOffer::Show(AdLocation::FrogGame, [self] {
            if (PopupUnlockItem* p = self.Get()) p->Claim();
        });
    });
}

void PopupUnlockItem::Claim() {
    engine::Audio::PlaySound("BtnClick");
    Grant(id);
    if (onClaim) onClaim();
    Close();
}

void PopupUnlockItem::Grant(ItemID item) {
    User& user = User::Instance();
    // Stays alive until the function returns, so it spans both the selection and the SetItem call
    // below.
    const User::SaveBatch oneWrite;
    if (ItemType::IsFrog(item))
        user.SetUsingFrog(item);
    else if (ItemType::IsWeapon(item))
        user.SetUsingWeapon(item);
    else
        engine::Log::Warning("PopupUnlockItem: granting item " +
                             std::to_string(static_cast<int>(item)) + ", no frog or weapon");
    user.SetItem(item, 1);
}

}  // namespace game
