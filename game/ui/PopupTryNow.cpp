#include "game/ui/PopupTryNow.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "game/foundation/CollectionUtil.h"
#include "game/foundation/SpriteManager.h"
#include "game/match/ItemType.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/User.h"
#include "game/profile/WeaponDataManager.h"

namespace game {

PB_COMPONENT(PopupTryNow);

namespace {

constexpr int kFirstOfferPlay = 5;
constexpr int kOfferEvery = 3;

void SetText(const engine::Weak<engine::Text>& label, const std::string& text) {
    if (engine::Text* t = label.Get()) t->text = text;
}

void ShowButton(const engine::Weak<engine::Button>& button, bool shown) {
    if (engine::Button* b = button.Get()) {
        b->interactable = true;
        b->gameObject()->SetActive(shown);
    }
}

}  // namespace

const std::vector<int>& PopupTryNow::showLevel() {
    static const std::vector<int> levels = {5, 8, 11, 14};
    return levels;
}

const std::vector<ItemID>& PopupTryNow::showItem() {
    static const std::vector<ItemID> items = {ItemID::Frog_Evil, ItemID::KiemXanhStarWar,
                                              ItemID::Frog_Candy, ItemID::Blood_Sword};
    return items;
}

bool PopupTryNow::CanShowStart() {
    User& user = User::Instance();
    isTried = false;
    user.tryingFrog = ItemID::None;
    user.tryingWeapon = ItemID::None;

    const int played = user.Item(ItemID::PlayCount);
    if (played < kFirstOfferPlay || (played - kFirstOfferPlay) % kOfferEvery != 0) return false;

    const auto& levels = showLevel();
    const auto fixed = std::find(levels.begin(), levels.end(), played);
    if (fixed != levels.end()) {
        setId(showItem()[static_cast<std::size_t>(fixed - levels.begin())]);
        if (user.IsOwned(id())) setId(ItemID::None);
    } else {
        setId(ItemID::None);
    }
    if (id() != ItemID::None) return true;

    const std::vector<ItemID> unlockable = user.CanUnlockItem();
    if (unlockable.empty()) return false;
    // Offer the other kind than the item offered last.
    const bool preferWeapons = ItemType::IsFrog(prevId);
    std::vector<ItemID> preferred;
    for (ItemID item : unlockable)
        if (preferWeapons ? ItemType::IsWeapon(item) : ItemType::IsFrog(item))
            preferred.push_back(item);
    if (!preferred.empty()) setId(CollectionUtil::GetRandom(preferred));
    if (id() == ItemID::None) setId(CollectionUtil::GetRandom(unlockable));
    return true;
}

void PopupTryNow::SetData(bool isTry) {
    isTry_ = isTry;
    const ItemID item = id();
    if (engine::Image* icon = imgIcon.Get())
        if (const std::string* sprite = SpriteManager::Instance().GetSprite(item))
            icon->sprite = *sprite;

    int star = 0;
    if (ItemType::IsFrog(item)) {
        SetText(txtTitle, isTry ? "TRY NEW FROG" : "ENJOY PLAYING WITH THIS FROG");
        if (const CharactorData_SO* frog = FrogDataManager::Instance().Get(item)) {
            SetText(txtName, frog->frogName);
            SetText(txtDescription, frog->frogDescription);
            star = frog->star;
        }
    } else {
        SetText(txtTitle, isTry ? "TRY NEW WEAPON" : "ENJOY PLAYING WITH THIS WEAPON");
        if (const WeaponData* weapon = WeaponDataManager::Instance().Get(item)) {
            SetText(txtName, weapon->weaponName);
            SetText(txtDescription, weapon->description);
            star = weapon->star;
        }
    }
    if (engine::Text* description = txtDescription.Get())
        description->gameObject()->SetActive(true);
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (engine::GameObject* mark = stars[i].Get()) mark->SetActive(static_cast<int>(i) < star);

    ShowButton(btnTry, isTry);
    if (engine::Button* b = btnTry.Get()) {
        b->onClick.RemoveAll();
        engine::Weak<PopupTryNow> self(this);
        b->onClick.Add([self] {
            if (PopupTryNow* p = self.Get()) p->OnTry();
        });
    }
    ShowButton(btnUnlockAds, !isTry);
}

void PopupTryNow::OnTry() {
    if (engine::Button* b = btnTry.Get()) b->interactable = false;
    isTried = true;
    User& user = User::Instance();
    if (ItemType::IsFrog(id()))
        user.tryingFrog = id();
    else
        user.tryingWeapon = id();
    Close();
}

}  // namespace game
