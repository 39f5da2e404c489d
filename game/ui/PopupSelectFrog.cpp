/*
 * Keeps two things in step: a list of cells, rebuilt by ShowTab when the popup opens or a tab is
 * clicked, and the texts, stars and preview, redrawn by RefreshModel. The shared state is `tab`
 * together with the user's previewed frog and weapon. OnShow first sets the previewed items to
 * those in use, builds the tab, then subscribes to the four selection events, each of which leads
 * back to RefreshModel. OnDisable ends the subscriptions, while Close also gives the cells up.
 */
#include "game/ui/PopupSelectFrog.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Audio.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/AnimationClipName.h"
#include "game/characters/ItemEmit.h"
#include "game/match/GameEvent.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/User.h"
#include "game/profile/WeaponDataManager.h"
#include "game/ui/FrogCellView.h"
#include "game/ui/FrogPreview.h"
#include "game/ui/TextWrap.h"
#include "game/ui/WeaponCellView.h"

namespace game {

PB_COMPONENT(PopupSelectFrog);

const char* const PopupSelectFrog::kObjects[] = {"txtUsingFrogName", "txtUsingFrogDescription",
                                                 "frogPreview",      "stars",
                                                 "txtFrogTab",       "btnFrogTab",
                                                 "txtWeaponTab",     "btnWeaponTab",
                                                 "cellParent"};
// Derived from the array, so a name added to the list is counted without a second edit; the nine
// names above give 9.
const int PopupSelectFrog::kObjectCount = sizeof(kObjects) / sizeof(kObjects[0]);

namespace {

const engine::Color kWhite(1.0f, 1.0f, 1.0f, 1.0f);
const engine::Color kClear(1.0f, 1.0f, 1.0f, 0.0f);

// The inactive tab's image gets alpha 0 rather than being disabled, so only its colour changes,
// while its label takes the dim colour. Either pointer may be null and is then skipped.
void ColourTab(engine::Button* button, engine::Text* label, bool active, const engine::Color& dim) {
    if (button != nullptr)
        if (auto* image = button->GetComponent<engine::Image>())
            image->color = active ? kWhite : kClear;
    if (label != nullptr) label->color = active ? kWhite : dim;
}

}  // namespace

// Does its lookups once per popup: bound_ is set before them, so an object not found on the first
// call is not searched for again. The star marks are the direct children of "stars", in child
// order, which RefreshModel relies on.
void PopupSelectFrog::Bind() {
    if (bound_) return;
    bound_ = true;
    txtUsingFrogName = Find<engine::Text>("txtUsingFrogName");
    txtUsingFrogDescription = Find<engine::Text>("txtUsingFrogDescription");
    frogPreview = Find<FrogPreview>("frogPreview");
    txtFrogTab = Find<engine::Text>("txtFrogTab");
    txtWeaponTab = Find<engine::Text>("txtWeaponTab");
    btnFrogTab = Find<engine::Button>("btnFrogTab");
    btnWeaponTab = Find<engine::Button>("btnWeaponTab");
    cellParent = Find<engine::RectTransform>("cellParent");
    stars.clear();
    if (engine::GameObject* marks = UiLookup::Find(*gameObject(), "stars"))
        for (engine::Transform* child : marks->transform().children())
            stars.emplace_back(child->gameObject());
}

void PopupSelectFrog::OnShow() {
    Popup::OnShow();
    Bind();
    User& user = User::Instance();
    // Drops whatever was previewed in an earlier show. It has to come before ShowTab, whose
    // RefreshModel reads the previewed frog and weapon.
    user.SetUiFrog(user.usingFrog());
    user.SetUiWeapon(user.usingWeapon());

    engine::Weak<PopupSelectFrog> self(this);
    auto bindTab = [self](engine::Button* button, Tab which) {
        if (button == nullptr) return;
        // The buttons outlive a single show, so the old listeners are removed first; otherwise one
        // click would play the sound and rebuild the cells several times.
        button->onClick.RemoveAll();
        button->onClick.Add([self, which] {
            engine::Audio::PlaySound("BtnClick");
            if (PopupSelectFrog* p = self.Get()) {
                p->tab = which;
                p->ShowTab();
            }
        });
    };
    bindTab(btnFrogTab.Get(), Tab::Frog);
    bindTab(btnWeaponTab.Get(), Tab::Weapon);
    ShowTab();

    // Removing first keeps one listener per event when the popup is shown again. These handlers
    // capture a bare this, unlike the weak handle of the tab buttons, so they must be gone before
    // the popup is destroyed; OnDisable sees to that.
    Unsubscribe();
    for (engine::Event<ItemID>* e : {&GameEvent::ChangeUsingFrog, &GameEvent::ChangeUiFrog,
                                     &GameEvent::ChangeUsingWeapon, &GameEvent::ChangeUiWeapon})
        e->Add(this, [this](ItemID) { RefreshModel(); });
}

void PopupSelectFrog::Unsubscribe() {
    for (engine::Event<ItemID>* e : {&GameEvent::ChangeUsingFrog, &GameEvent::ChangeUiFrog,
                                     &GameEvent::ChangeUsingWeapon, &GameEvent::ChangeUiWeapon})
        e->Remove(this);
}

// The model and the tab colours are updated even when there is no cell parent; only the cells need
// it. Old cells are cleared before new ones are emitted, so the two tabs never mix under the one
// parent.
void PopupSelectFrog::ShowTab() {
    RefreshModel();
    ClearCells();
    const bool frogs = tab == Tab::Frog;
    ColourTab(btnFrogTab.Get(), txtFrogTab.Get(), frogs, dimTextTabColor);
    ColourTab(btnWeaponTab.Get(), txtWeaponTab.Get(), !frogs, dimTextTabColor);
    engine::RectTransform* parent = cellParent.Get();
    if (parent == nullptr) return;
    if (frogs) {
        for (const CharactorData_SO& frog : FrogDataManager::Instance().frogDatas) {
            FrogCellView* cell =
                ItemCellView::EmitUnder<FrogCellView>(parent->transform(), frogCellTemplate);
            // Every cell of the loop comes from the same template, so after one failure the rest
            // are not tried.
            if (cell == nullptr) break;
            cell->SetData(frog, AdLocation::FrogShop, false, {}, true, false, false);
            frogCellViews.emplace_back(cell);
        }
    } else {
        for (const WeaponData& weapon : WeaponDataManager::Instance().weaponDatas) {
            WeaponCellView* cell =
                ItemCellView::EmitUnder<WeaponCellView>(parent->transform(), weaponCellTemplate);
            if (cell == nullptr) break;
            cell->SetData(weapon, AdLocation::WeaponShop, false, {}, true, false, false);
            weaponCellViews.emplace_back(cell);
        }
    }
    // Run once after the loop, when all the cells are in place, instead of once per cell.
    engine::LayoutGroup::RebuildAll(*parent->gameObject());
}

// An item missing from its catalogue leaves the texts empty and the star count at 0, which clears
// the previous item's details instead of keeping them.
void PopupSelectFrog::RefreshModel() {
    Bind();
    const User& user = User::Instance();
    std::string name, description;
    int star = 0;
    if (tab == Tab::Weapon) {
        if (const WeaponData* w = WeaponDataManager::Instance().Get(user.uiWeapon())) {
            name = w->weaponName;
            description = w->description;
            star = w->star;
        }
    } else if (const CharactorData_SO* f = FrogDataManager::Instance().Get(user.uiFrog())) {
        name = f->frogName;
        description = f->frogDescription;
        star = f->star;
    }
    if (engine::Text* t = txtUsingFrogName.Get()) t->text = name;
    if (engine::Text* t = txtUsingFrogDescription.Get()) {
        t->gameObject()->SetActive(true);
        t->text = TextWrap::Wrap(description, descriptionChars);
    }
    // Marks with an index below the count are on: 3 stars light marks 0, 1 and 2 and turn the
    // others off.
    for (std::size_t i = 0; i < stars.size(); ++i)
        if (engine::GameObject* mark = stars[i].Get()) mark->SetActive(static_cast<int>(i) < star);
    // Takes both the frog and the weapon whichever tab is open, since the preview shows them
    // together.
    if (FrogPreview* preview = frogPreview.Get())
        preview->Init(user.uiFrog(), user.uiWeapon(), AnimationClipName::Idle, true);
}

// Clears both lists, not just the open tab's, because a tab click has already changed `tab` by the
// time ShowTab calls this. With the handles dropped, a second call finds nothing to do.
void PopupSelectFrog::ClearCells() {
    // A scene's clean-up may have shelved them already.
    for (const auto& cell : frogCellViews) KillIfLive(cell.Get());
    for (const auto& cell : weaponCellViews) KillIfLive(cell.Get());
    frogCellViews.clear();
    weaponCellViews.clear();
}

void PopupSelectFrog::Close() {
    // Leaves before ClearCells, so a call that is to be skipped, or that comes during closing,
    // does not empty the list.
    if (skipClose() || isClosing()) return;
    Popup::Close();
    ClearCells();
}

void PopupSelectFrog::OnDisable() {
    Unsubscribe();
    Popup::OnDisable();
}

}  // namespace game
