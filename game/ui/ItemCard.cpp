#include "game/ui/ItemCard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/match/ItemType.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/WeaponDataManager.h"
#include "game/ui/ItemIcon.h"
#include "game/ui/UiBind.h"
#include "game/ui/UiLookup.h"

namespace game {

void ItemCard::Find(const engine::GameObject& root) {
    if (imgIcon.Get() == nullptr) imgIcon = UiLookup::FindComponent<engine::Image>(root, "imgIcon");
    if (txtName.Get() == nullptr) txtName = UiLookup::FindComponent<engine::Text>(root, "txtName");
    if (txtDescription.Get() == nullptr)
        txtDescription = UiLookup::FindComponent<engine::Text>(root, "txtDescription");
    if (stars.empty())
        for (int i = 0; i < kStarMarks; ++i)
            if (engine::GameObject* star = UiLookup::Find(root, "Star" + std::to_string(i)))
                stars.emplace_back(star);
}

int ItemCard::Fill(ItemID id) {
    if (engine::Image* icon = imgIcon.Get()) icon->sprite = ItemIcon::Of(id);
    int star = 0;
    if (const CharactorData_SO* frog =
            ItemType::IsFrog(id) ? FrogDataManager::Instance().Get(id) : nullptr) {
        UiBind::SetText(txtName, frog->frogName);
        UiBind::SetText(txtDescription, frog->frogDescription);
        star = frog->star;
    } else if (const WeaponData* weapon =
                   ItemType::IsWeapon(id) ? WeaponDataManager::Instance().Get(id) : nullptr) {
        UiBind::SetText(txtName, weapon->weaponName);
        UiBind::SetText(txtDescription, weapon->description);
        star = weapon->star;
    } else {
        engine::Log::Warning("ItemCard: item " + std::to_string(static_cast<int>(id)) +
                             " is in no catalogue");
        UiBind::SetText(txtName, "");
        UiBind::SetText(txtDescription, "");
    }
    UiBind::ShowOwner(txtDescription, true);
    for (std::size_t i = 0; i < stars.size(); ++i)
        UiBind::Show(stars[i], static_cast<int>(i) < star);
    return star;
}

}  // namespace game
