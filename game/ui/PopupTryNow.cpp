/*
 * Decides whether a trial is due, then presents the chosen item and carries out the player's
 * answer. CanShowStart must come first, because it picks the id that SetData, OnTry and OnUnlock
 * read. SetData has two modes: the try mode offers the item for play and records it as the user's
 * trial, the other offers to unlock it through a rewarded video. The last offered item is saved in
 * the profile, so that later offers can alternate between frogs and weapons.
 */
#include "game/ui/PopupTryNow.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TransformTweens.h"
#include "game/foundation/CollectionUtil.h"
#include "game/match/ItemType.h"
#include "game/profile/User.h"
#include "game/ui/PopupUnlockItem.h"
#include "game/ui/RewardedOffer.h"
#include "game/ui/UiBind.h"

namespace game {

PB_COMPONENT(PopupTryNow);

namespace {

constexpr int kFirstOfferPlay = 5;
constexpr int kOfferEvery = 3;

// An endless pulse of a button, made once and kept while the popup lives.
void Pulse(const engine::Weak<engine::Button>& button, engine::TweenHandle& tween) {
    engine::Button* b = button.Get();
    // SetData calls this every time; the IsActive test keeps a second pulse from being stacked on
    // one already running.
    if (b == nullptr || tween.IsActive()) return;
    tween = engine::TweenLocalScale(b->transform(), PopupTryNow::kPulseScale,
                                    PopupTryNow::kPulseSeconds)
                .SetLoops(-1, engine::LoopType::Yoyo)
                .SetIgnoreTimeScale();
}

}  // namespace

const std::vector<int>& PopupTryNow::showLevel() {
    static const std::vector<int> levels = {5, 8, 11, 14};
    return levels;
}

// Paired by index with showLevel, so the two lists must keep the same length and order: play 8 is
// index 1 there and gives KiemXanhStarWar here.
const std::vector<ItemID>& PopupTryNow::showItem() {
    static const std::vector<ItemID> items = {ItemID::Frog_Evil, ItemID::KiemXanhStarWar,
                                              ItemID::Frog_Candy, ItemID::Blood_Sword};
    return items;
}

void PopupTryNow::Offer(ItemID item) {
    setId(item);
    User::Instance().SetItem(ItemID::LastTryNowOffer, static_cast<int>(item));
}

bool PopupTryNow::CanShowStart() {
    User& user = User::Instance();
    // The trial of the previous match is cleared before any return, so it ends even when no new
    // offer is due.
    isTried = false;
    user.tryingFrog = ItemID::None;
    user.tryingWeapon = ItemID::None;

    const int played = user.Item(ItemID::PlayCount);
    // Offers fall on plays 5, 8, 11, 14, 17 and so on; play 6 leaves a remainder of 1 and is
    // refused. The lower bound is needed as well, since for play 2 the remainder of -3 by 3 is 0
    // and would pass.
    if (played < kFirstOfferPlay || (played - kFirstOfferPlay) % kOfferEvery != 0) return false;

    const auto& levels = showLevel();
    const auto fixed = std::find(levels.begin(), levels.end(), played);
    setId(ItemID::None);
    if (fixed != levels.end()) {
        const ItemID item = showItem()[static_cast<std::size_t>(fixed - levels.begin())];
        // A fixed item the user already owns falls through to the random choice below instead of
        // cancelling the offer.
        if (!user.IsOwned(item)) {
            Offer(item);
            return true;
        }
    }

    const std::vector<ItemID> unlockable = user.CanUnlockItem();
    if (unlockable.empty()) return false;
    // The other kind than the item offered last (in an earlier match): weapons after a
    // frog, frogs otherwise.
    const auto last = static_cast<ItemID>(user.Item(ItemID::LastTryNowOffer));
    const bool preferWeapons = ItemType::IsFrog(last);
    std::vector<ItemID> preferred;
    for (ItemID item : unlockable)
        if (preferWeapons ? ItemType::IsWeapon(item) : ItemType::IsFrog(item))
            preferred.push_back(item);
    // Falls back to the whole list when the preferred kind has nothing left: after a frog, with
    // only frogs unlockable, a frog is offered again.
    Offer(CollectionUtil::GetRandom(preferred.empty() ? unlockable : preferred));
    return true;
}

void PopupTryNow::Awake() {
    Popup::Awake();
    Bind();
}

void PopupTryNow::Bind() {
    if (txtTitle.Get() == nullptr) txtTitle = Find<engine::Text>("txtTitle");
    if (btnTry.Get() == nullptr) btnTry = Find<engine::Button>("btnTry");
    if (btnUnlockAds.Get() == nullptr) btnUnlockAds = Find<engine::Button>("btnUnlockAds");
    card.Find(*gameObject());
}

// Binds again itself, so it does not depend on Awake having run. Both buttons are set up in either
// mode and only one is shown, which lets the same popup be refilled in the other mode.
void PopupTryNow::SetData(bool isTry) {
    Bind();
    isTry_ = isTry;
    const ItemID item = id();
    card.Fill(item);
    if (ItemType::IsFrog(item))
        UiBind::SetText(txtTitle, isTry ? "TRY NEW FROG" : "ENJOY PLAYING WITH THIS FROG");
    else
        UiBind::SetText(txtTitle, isTry ? "TRY NEW WEAPON" : "ENJOY PLAYING WITH THIS WEAPON");

    engine::Weak<PopupTryNow> self(this);
    UiBind::SetInteractable(btnTry, true);
    UiBind::ShowOwner(btnTry, isTry);
    UiBind::OnClick(btnTry, [self] {
        if (PopupTryNow* p = self.Get()) p->OnTry();
    });
    Pulse(btnTry, btnTryTween_);
    UiBind::SetInteractable(btnUnlockAds, true);
    UiBind::ShowOwner(btnUnlockAds, !isTry);
    UiBind::OnClick(btnUnlockAds, [self] {
        if (PopupTryNow* p = self.Get()) p->OnUnlock();
    });
    Pulse(btnUnlockAds, btnUnlockAdsTween_);
}

void PopupTryNow::OnTry() {
    UiBind::SetInteractable(btnTry, false);
    isTried = true;
    User& user = User::Instance();
    // The trial is stored in the field of its own kind; CanShowStart emptied both, so only one is
    // set after an offer.
    if (ItemType::IsFrog(id()))
        user.tryingFrog = id();
    else
        user.tryingWeapon = id();
    Close();
}

void PopupTryNow::OnUnlock() {
    UiBind::SetInteractable(btnUnlockAds, false);
    const ItemID item = id();
    engine::Weak<PopupTryNow> self(this);
    // On failure the notice says so and the button stays off.
    RewardedOffer::Show(AdLocation::TryNow, [self, item] {
        PopupUnlockItem::Grant(item);
        if (PopupTryNow* p = self.Get()) p->Close();
    });
}

}  // namespace game
