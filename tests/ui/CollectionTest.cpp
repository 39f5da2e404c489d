/*
 * Tests the collection popups and the main menu as whole screens: which cells are alive, what the
 * previews show and whether text and decorations stay readable at several screen sizes. Most tests
 * change the profile and then read the open screen directly, which shows that the screens react to
 * profile events at once. Frames are run where something has to open, close or be destroyed.
 * Popups come from the fixture's manager, while the menu is built from its template by Build().
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/characters/CharactorSkin.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/ItemType.h"
#include "game/match/MapManager.h"
#include "game/match/MapPrefab.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/WeaponDataManager.h"
#include "game/ui/FrogCellView.h"
#include "game/ui/FrogPreview.h"
#include "game/ui/LabelText.h"
#include "game/ui/MapCellView.h"
#include "game/ui/MenuScene.h"
#include "game/ui/PopupSelectFrog.h"
#include "game/ui/PopupSelectMap.h"
#include "game/ui/UiLookup.h"
#include "game/ui/WeaponCellView.h"
#include "tests/ui/CollectionFixture.h"

namespace game::testing {
namespace {

// Counts objects in use. Cells put back into the pool drop out of this count, which is how the
// tests notice cells that weren't returned.
template <class T>
std::size_t LiveCount() {
    return ILiveContent::GetAll<T>().size();
}

class Collection : public CollectionFixture {
  protected:
    PopupSelectFrog* Open(PopupSelectFrog::Tab tab) {
        // The tab is handed over in the callback, so that the popup is filled for that tab from
        // the start.
        PopupSelectFrog* popup = popups->OpenPopup<PopupSelectFrog>(
            PopupID::PopupSelectFrog, [tab](PopupSelectFrog* p) { p->tab = tab; });
        Frames(2);
        return popup;
    }
};

TEST_F(Collection, EachTabShowsItsCatalogueAndSwitchingShelvesTheOtherTabsCells) {
    PopupSelectFrog* popup = Open(PopupSelectFrog::Tab::Weapon);
    ASSERT_NE(popup, nullptr);
    const std::size_t weapons = WeaponDataManager::Instance().weaponDatas.size();
    const std::size_t frogs = FrogDataManager::Instance().frogDatas.size();
    EXPECT_EQ(popup->weaponCellViews.size(), weapons);
    EXPECT_EQ(LiveCount<WeaponCellView>(), weapons);
    EXPECT_EQ(popup->txtUsingFrogName.Get()->text, "Broom") << "the tab's previewed item";
    EXPECT_EQ(popup->txtWeaponTab.Get()->color, engine::Color(1.0f));
    EXPECT_EQ(popup->txtFrogTab.Get()->color, popup->dimTextTabColor);

    // The press has to do two things: return all weapon cells to the pool and fill the frog list.
    // The checks that follow need no frame in between.
    popup->btnFrogTab.Get()->Press();
    EXPECT_EQ(LiveCount<WeaponCellView>(), 0u) << "weapon cells stayed out of the pool";
    EXPECT_EQ(LiveCount<FrogCellView>(), frogs);
    EXPECT_TRUE(popup->weaponCellViews.empty());
    EXPECT_EQ(popup->txtUsingFrogName.Get()->text, "Pip");
    // The cells are in catalogue order.
    EXPECT_EQ(popup->frogCellViews.front().Get()->record().id,
              FrogDataManager::Instance().frogDatas.front().frogID);

    popup->Close();
    // Closing returns the cells as well. The popup object itself outlives Close(), so its lists
    // can still be read.
    EXPECT_EQ(LiveCount<FrogCellView>(), 0u);
    EXPECT_TRUE(popup->frogCellViews.empty());
}

TEST_F(Collection, TheModelFollowsThePreviewedFrogWithItsStarsAndItsPicture) {
    PopupSelectFrog* popup = Open(PopupSelectFrog::Tab::Frog);
    ASSERT_NE(popup, nullptr);
    const CharactorData_SO* squidy = FrogDataManager::Instance().Get(ItemID::Frog_Squidy);
    ASSERT_NE(squidy, nullptr);
    // Sets the previewed frog only. The open popup updates its name, stars and model within this
    // call.
    Profile().SetUiFrog(ItemID::Frog_Squidy);  // as a locked cell's choose does
    EXPECT_EQ(popup->txtUsingFrogName.Get()->text, squidy->frogName);
    int shown = 0;
    // The stars are fixed objects of the popup. The rating is the number of them that are switched
    // on.
    for (const auto& star : popup->stars) shown += star.Get()->activeSelf() ? 1 : 0;
    EXPECT_EQ(shown, squidy->star);
    ASSERT_NE(popup->frogPreview.Get(), nullptr);
    ASSERT_NE(popup->frogPreview.Get()->skin.Get(), nullptr);
    EXPECT_EQ(popup->frogPreview.Get()->skin.Get()->id, ItemID::Frog_Squidy);
    EXPECT_EQ(Profile().usingFrog(), ItemID::Frog_Blue) << "a preview selects nothing";
}

TEST_F(Collection, OnlyTheCurrentMapCelebratesAndOnlyWhenNewlyCompleted) {
    const std::vector<MapPrefab*> maps = MapManager::mapPrefabs();
    ASSERT_GE(maps.size(), 2u);
    Profile().SetMap(1);
    // Exactly the number of wins the map asks for, so this also checks that reaching the count is
    // enough.
    Profile().SetWinMap(1, maps[1]->completeWinCount);
    // The second pass opens the same popup without the new completion: the completed mark stays
    // and the fireworks must be gone.
    for (bool newComplete : {true, false}) {
        auto* popup = popups->OpenPopup<PopupSelectMap>(
            PopupID::PopupSelectMap,
            [newComplete](PopupSelectMap* p) { p->isNewComplete = newComplete; });
        ASSERT_NE(popup, nullptr);
        ASSERT_EQ(popup->mapCells.size(), maps.size());
        for (std::size_t i = 0; i < maps.size(); ++i) {
            MapCellView* cell = popup->mapCells[i].Get();
            // Just the cell at index 1 may celebrate, and only in the first pass.
            EXPECT_EQ(cell->objPhaoHoa.Get()->activeSelf(), newComplete && i == 1) << i;
            EXPECT_EQ(cell->objCompleted.Get()->activeSelf(), i == 1) << i;
        }
        MapCellView* done = popup->mapCells[1].Get();
        EXPECT_EQ(done->txtDescription.Get()->text, "Owned");
        EXPECT_FALSE(done->winProgress.Get()->gameObject()->activeSelf());
        MapCellView* open = popup->mapCells[0].Get();
        EXPECT_FALSE(open->txtDescription.Get()->gameObject()->activeSelf());
        // Map 0 has no wins in this profile, so its progress starts at 0 of its own target.
        EXPECT_EQ(open->txtProgress.Get()->text, "0/" + std::to_string(maps[0]->completeWinCount));
        popup->Close();
        // Gives the closing popup time to finish before the same one is opened again.
        Frames(40);
    }
}

TEST_F(Collection, EveryShownTextOfACellReadsOnTheSmallestPhone) {
    // Some items of every state: owned, saved for, locked by rank and by map, unlockable;
    // the longest description of each catalogue is owned, so it has to be cut to fit.
    engine::Screen::SetSize(540, 960);
    Profile().SetItem(ItemID::FrogMedal, 40);
    const auto& frogs = FrogDataManager::Instance().frogDatas;
    const auto& weapons = WeaponDataManager::Instance().weaponDatas;
    // The longest description is looked up in the catalogue, so the test keeps covering the worst
    // case when texts change.
    Profile().SetItem(std::max_element(frogs.begin(), frogs.end(),
                                       [](const auto& a, const auto& b) {
                                           return a.frogDescription.size() <
                                                  b.frogDescription.size();
                                       })
                          ->frogID,
                      1);
    Profile().SetItem(std::max_element(weapons.begin(), weapons.end(),
                                       [](const auto& a, const auto& b) {
                                           return a.description.size() < b.description.size();
                                       })
                          ->id,
                      1);
    for (PopupSelectFrog::Tab tab : {PopupSelectFrog::Tab::Frog, PopupSelectFrog::Tab::Weapon}) {
        PopupSelectFrog* popup = Open(tab);
        ASSERT_NE(popup, nullptr);
        Frames(30);  // opened: the panel at its full size
        std::vector<ItemCellView*> cells;
        // One tab is filled at a time and the other list is empty, so joining both gives the cells
        // of the open tab.
        for (auto& c : popup->frogCellViews) cells.push_back(c.Get());
        for (auto& c : popup->weaponCellViews) cells.push_back(c.Get());
        ASSERT_FALSE(cells.empty());
        int owned = 0;
        for (ItemCellView* cell : cells) {
            if (cell->state() == CellState::Owned) {
                ++owned;
                const engine::Text* d = cell->txtDescription.Get();
                ASSERT_NE(d, nullptr);
                EXPECT_TRUE(d->gameObject()->activeInHierarchy() && !d->text.empty())
                    << cell->gameObject()->name() << ": an owned cell shows its description";
            }
            for (engine::Text* text : cell->gameObject()->GetComponentsInChildren<engine::Text>()) {
                // Hidden or empty texts can't be read anyway and would only add false failures.
                if (!text->gameObject()->activeInHierarchy() || text->text.empty()) continue;
                const auto* rect = text->GetComponent<engine::RectTransform>();
                // Pixels on screen per layout unit, taken from the height. A box 60 units high and
                // 30 pixels tall gives 0.5, so font size 24 comes out at 12 pixels and passes,
                // while 18 gives 9 and fails.
                const float pixelsPerUnit = rect->ScreenRect().height / rect->size().y;
                const std::string where = cell->gameObject()->name() + "/" +
                                          text->gameObject()->name() + " \"" + text->text + "\"";
                EXPECT_GE(text->fontSize * pixelsPerUnit, 10.0f) << where;
                // Each line within the box's width, and all lines within its height.
                int lines = 0;
                // The condition includes at == size, so a text ending in a line break counts its
                // empty last line. "a\nb" takes two rounds: at is 0, then 2, then 4, which is past
                // the size of 3.
                for (std::size_t at = 0; at <= text->text.size(); ++lines) {
                    // find() returns npos on the last line; min() turns that into the end of the
                    // text.
                    const std::size_t end = std::min(text->text.find('\n', at), text->text.size());
                    const std::string line = text->text.substr(at, end - at);
                    EXPECT_LE(LabelText::EstimateWidth(line, text->fontSize), rect->size().x)
                        << where;
                    at = end + 1;
                }
                EXPECT_LE(static_cast<float>(lines) * text->fontSize, rect->size().y) << where;
            }
        }
        // Without this count, a catalogue with no owned cell would pass the description check
        // unnoticed.
        EXPECT_GE(owned, 2) << "the default item and the longest description";
        popup->Close();
        Frames(40);
    }
}

TEST_F(Collection, AMapsRewardIsTheCatalogueFrogTiedToIt) {
    // These indices count from 0, so index 0 is the map that cells call "map 1".
    EXPECT_EQ(MapCellView::RewardOf(0), ItemID::Frog_Edacious);
    EXPECT_EQ(MapCellView::RewardOf(1), ItemID::Frog_Three_Eyes);
    EXPECT_EQ(MapCellView::RewardOf(99), ItemID::None) << "a map without a reward shows none";
}

// Builds the menu from its template, since the fixture supplies just the registry, popups and
// canvas.
class Menu : public CollectionFixture {
  protected:
    MenuScene* Build() {
        engine::GameObject* root =
            ScreenBuilder::Instantiate(MenuScene::kTemplate, engine::SceneManager::ActiveScene());
        MenuScene* menu = root ? root->GetComponent<MenuScene>() : nullptr;
        EXPECT_NE(menu, nullptr);
        // The scene name is set before the first frame runs, so it matches the current scene the
        // fixture has set.
        if (menu != nullptr) menu->sceneName = SceneName::MenuScene;
        Frames(2);
        return menu;
    }
    // The slot is a weak reference: a destroyed object gives null and counts as not shown.
    // activeSelf() looks at the slot's own switch and ignores its parents.
    static bool SlotShown(const engine::Weak<engine::GameObject>& slot) {
        return slot.Get() != nullptr && slot.Get()->activeSelf();
    }
};

TEST_F(Menu, TheOfferStaysWhileUnlockableAndHidesWhenNothingIs) {
    MenuScene* menu = Build();
    ASSERT_NE(menu, nullptr);
    // Copied by value, because the menu changes adsItem later in this test.
    const ItemID first = menu->adsItem;
    ASSERT_NE(first, ItemID::None);
    const bool frog = ItemType::IsFrog(first);
    // The offer is either a frog or a weapon, and just the matching slot may be visible.
    EXPECT_EQ(SlotShown(menu->frogCellSlot), frog);
    EXPECT_EQ(SlotShown(menu->weaponCellSlot), !frog);
    const ItemCellView* cell =
        frog ? static_cast<const ItemCellView*>(menu->frogCell.Get()) : menu->weaponCell.Get();
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->record().id, first);
    // Unlike a cell in the collection, the offer has the big button and turns its model, and it
    // doesn't change the previewed item.
    EXPECT_TRUE(cell->isShowBigUnlock);
    EXPECT_TRUE(cell->showRotate);
    EXPECT_FALSE(cell->isChangeUI);

    // Another item changing keeps the offer while it can still be unlocked.
    std::vector<ItemID> unlockable = Profile().CanUnlockItem();
    const auto other = std::find_if(unlockable.begin(), unlockable.end(),
                                    [first](ItemID id) { return id != first; });
    ASSERT_NE(other, unlockable.end());
    // This raises the same kind of change event as owning the offered item would, so it shows that
    // the menu checks the offer before replacing it.
    Profile().SetItem(*other, 1);
    EXPECT_EQ(menu->adsItem, first);

    // Owned, it gives way to another.
    Profile().SetItem(first, 1);
    EXPECT_NE(menu->adsItem, first);
    unlockable = Profile().CanUnlockItem();
    // The new offer must come from the list as it stands now, after both items were granted.
    EXPECT_NE(std::find(unlockable.begin(), unlockable.end(), menu->adsItem), unlockable.end());

    // Everything owned: nothing to offer.
    for (ItemID id : ItemType::frogs()) Profile().SetItem(id, 1);
    for (ItemID id : ItemType::weapons()) Profile().SetItem(id, 1);
    ASSERT_TRUE(Profile().CanUnlockItem().empty());
    // Granting the items one by one moves the offer along until none is left, and then both slots
    // close.
    EXPECT_FALSE(SlotShown(menu->frogCellSlot));
    EXPECT_FALSE(SlotShown(menu->weaponCellSlot));
}

TEST_F(Menu, ThePreviewWearsTheSelectedFrogAndWeapon) {
    // Both items are granted first, so that the selections below are of owned items.
    Profile().SetItem(ItemID::Frog_Blob, 1);
    Profile().SetItem(ItemID::Iron_Sword, 1);
    MenuScene* menu = Build();
    ASSERT_NE(menu, nullptr);
    FrogPreview* preview = menu->frogPreview.Get();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->frogID, ItemID::Frog_Blue);
    Profile().SetUsingFrog(ItemID::Frog_Blob);
    Profile().SetUsingWeapon(ItemID::Iron_Sword);
    // No frame runs between the selection and this check, so the preview has to follow within the
    // setter.
    EXPECT_EQ(preview->frogID, ItemID::Frog_Blob);
    EXPECT_EQ(preview->weaponID, ItemID::Iron_Sword);
    ASSERT_NE(preview->skin.Get(), nullptr);
    EXPECT_EQ(preview->skin.Get()->id, ItemID::Frog_Blob);
}

// The decorations shown: active images with some colour and some size on screen.
std::set<std::string> ShownDecorations(const MenuScene& menu) {
    std::set<std::string> shown;
    engine::GameObject* theme = UiLookup::Find(*menu.gameObject(), "Theme");
    // A menu without this object yields an empty set, which the theme test reports as a failure.
    if (theme == nullptr) return shown;
    for (engine::Image* image : theme->GetComponentsInChildren<engine::Image>()) {
        const auto* rect = image->GetComponent<engine::RectTransform>();
        // Alpha up to 0.05 counts as invisible, and so does an image less than one pixel wide.
        if (!image->gameObject()->activeInHierarchy() || image->color.a <= 0.05f ||
            rect == nullptr || rect->ScreenRect().width < 1.0f)
            continue;
        // The parent's name is part of the key, so images with the same name under different
        // groups stay distinct.
        shown.insert(image->gameObject()->transform().parent()->gameObject()->name() + "/" +
                     image->gameObject()->name());
    }
    return shown;
}

TEST_F(Menu, TheSnowThemeVisiblyChangesTheDecorations) {
    std::set<std::string> seen[2];
    for (Theme theme : {Theme::Normal, Theme::Snow}) {
        // The theme is set before the menu is built, so each menu is created under its own theme.
        Profile().SetTheme(theme);
        MenuScene* menu = Build();
        ASSERT_NE(menu, nullptr);
        // The theme's value is used as the index, which relies on Normal and Snow being 0 and 1.
        seen[static_cast<int>(theme)] = ShownDecorations(*menu);
        engine::GameObject::Destroy(menu->gameObject());
        // The frame lets the destruction take effect before the next menu is built.
        Frames(1);
    }
    EXPECT_FALSE(seen[0].empty());
    EXPECT_FALSE(seen[1].empty());
    std::vector<std::string> common;
    // set_intersection() needs sorted input, which std::set provides.
    std::set_intersection(seen[0].begin(), seen[0].end(), seen[1].begin(), seen[1].end(),
                          std::back_inserter(common));
    // GoogleTest evaluates the message only on failure, so front() isn't called on an empty list.
    EXPECT_TRUE(common.empty()) << "shown under both themes: " << common.front();
    // rfind() with position 0 tests for a prefix: at least one decoration must sit directly under
    // "Snow".
    EXPECT_TRUE(std::any_of(seen[1].begin(), seen[1].end(),
                            [](const std::string& n) { return n.rfind("Snow/", 0) == 0; }));
}

// The comparisons are strict, so rectangles that only touch don't overlap: 0 to 10 and 10 to 20
// fail at 10 < 10.
bool Overlap(const engine::Rect& a, const engine::Rect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

// Edges may coincide here, so a cover of exactly the same size still hides what lies beneath it.
bool Contains(const engine::Rect& outer, const engine::Rect& inner) {
    return outer.x <= inner.x && inner.x + inner.width <= outer.x + outer.width &&
           outer.y <= inner.y && inner.y + inner.height <= outer.y + outer.height;
}

TEST_F(Menu, NoSeeThroughPanelLiesOverADecoration) {
    // A see-through panel over a flake or a leaf shows it as a smudge behind its text.
    const struct { int w, h; } screens[] = {{540, 960}, {1080, 1920}, {1080, 2400}, {1536, 2048}};
    for (Theme theme : {Theme::Normal, Theme::Snow}) {
        Profile().SetTheme(theme);
        MenuScene* menu = Build();
        ASSERT_NE(menu, nullptr);
        engine::GameObject* decorations = UiLookup::Find(*menu->gameObject(), "Theme");
        ASSERT_NE(decorations, nullptr);
        // Everything drawn after the decorations.
        const auto& layers = menu->transform().children();
        auto after = std::find(layers.begin(), layers.end(), &decorations->transform());
        // Also makes sure that the decorations are a direct child of the menu; otherwise there
        // would be no layer order to compare.
        ASSERT_NE(after, layers.end());
        std::vector<engine::Image*> above;
        // Starts behind the decorations' own layer, since later siblings are drawn on top. Fully
        // transparent images are left out, as they can't smudge anything.
        for (auto layer = after + 1; layer != layers.end(); ++layer)
            for (engine::Image* image :
                 (*layer)->gameObject()->GetComponentsInChildren<engine::Image>())
                if (image->gameObject()->activeInHierarchy() && image->color.a > 0.0f)
                    above.push_back(image);
        // The rectangle is asked for again each time, because it changes with the screen size
        // while the list of images stays the same.
        auto rectOf = [](const engine::Component* c) {
            return c->GetComponent<engine::RectTransform>()->ScreenRect();
        };
        for (const auto& screen : screens) {
            engine::Screen::SetSize(screen.w, screen.h);
            for (engine::Image* deco : decorations->GetComponentsInChildren<engine::Image>()) {
                if (!deco->gameObject()->activeInHierarchy() || deco->color.a <= 0.05f) continue;
                const engine::Rect at = rectOf(deco);
                // A decoration counts as hidden when one opaque image covers it completely. Two
                // images covering half each don't count.
                const bool hidden = std::any_of(above.begin(), above.end(), [&](auto* image) {
                    return image->color.a >= 1.0f && Contains(rectOf(image), at);
                });
                if (hidden) continue;
                for (engine::Image* panel : above) {
                    // Opaque panels may cover part of a decoration, because nothing shines through
                    // them.
                    if (panel->color.a >= 1.0f) continue;
                    EXPECT_FALSE(Overlap(rectOf(panel), at))
                        << panel->gameObject()->name() << " over " << deco->gameObject()->name()
                        << " at " << screen.w << "x" << screen.h;
                }
            }
        }
        // The default size comes back before the next theme, so its menu isn't built on the last
        // test screen.
        engine::Screen::SetSize(engine::Screen::kDefaultWidth, engine::Screen::kDefaultHeight);
        engine::GameObject::Destroy(menu->gameObject());
        Frames(1);
    }
}

}  // namespace
}  // namespace game::testing
