/*
 * Shows one catalogue item on a card. Find collects the icon, labels and star marks below a root,
 * and Fill writes an item's data into them, so Find has to run first unless the parts were set
 * beforehand. Fill also breaks the description into lines with FitToBox, from the label's box
 * width and font size.
 */
#include "game/ui/ItemCard.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/match/ItemType.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/WeaponDataManager.h"
#include "game/ui/ItemIcon.h"
#include "game/ui/LabelText.h"
#include "game/ui/UiBind.h"
#include "game/ui/UiLookup.h"

namespace game {

namespace {

// The description broken at spaces into lines that fit the width of its label's box (a
// word longer than the box stands alone on its line).
std::string FitToBox(const std::string& text, const engine::Text& label) {
    const auto* rect = label.GetComponent<engine::RectTransform>();
    if (rect == nullptr || rect->sizeDelta.x <= 0.0f) return text;
    std::string out, line;
    std::size_t at = 0;
    while (at <= text.size()) {
        // Without a further separator end becomes the text's length, so the last word is still
        // handled and at = end + 1 ends the loop.
        const std::size_t end = std::min(text.find_first_of(" \n", at), text.size());
        const std::string word = text.substr(at, end - at);
        const std::string longer = line.empty() ? word : line + " " + word;
        // If "big red" fits and "big red frog" does not, "frog" starts a new line. The test for an
        // empty line keeps an overlong first word from pushing out a blank line.
        if (!line.empty() && LabelText::EstimateWidth(longer, label.fontSize) > rect->sizeDelta.x) {
            out += line + "\n";
            line = word;
        } else {
            line = longer;
        }
        if (end < text.size() && text[end] == '\n') {
            out += line + "\n";
            line.clear();
        }
        at = end + 1;
    }
    return out + line;
}

}  // namespace

// Parts that are already set are kept. Missing stars are left out, so without Star1 the mark Star2
// sits at index 1.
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
    if (engine::Text* d = txtDescription.Get()) d->text = FitToBox(d->text, *d);
    UiBind::ShowOwner(txtDescription, true);
    // An item with star 3 shows indexes 0 to 2 and hides the rest; an unknown item has 0 and hides
    // them all.
    for (std::size_t i = 0; i < stars.size(); ++i)
        UiBind::Show(stars[i], static_cast<int>(i) < star);
    return star;
}

}  // namespace game
