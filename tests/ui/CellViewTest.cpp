/*
 * Checks the item cells of the collection: which state a cell derives from the profile, what it
 * shows in that state and what its buttons write back. Cells are emitted from templates under the
 * fixture's canvas and filled with SetData(). From then on they follow profile changes until
 * Kill() returns them to the pool. The text wrapping and the bonus formula are tested separately
 * as plain functions, without a scene.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/WeaponDataManager.h"
#include "game/ui/FrogCellView.h"
#include "game/ui/ItemIcon.h"
#include "game/ui/TextWrap.h"
#include "game/ui/WeaponCellView.h"
#include "tests/ui/CollectionFixture.h"

namespace game::testing {
namespace {

class CellView : public CollectionFixture {
  protected:
    // Emits a cell and fills it from the catalogue. The helper returns a value, so it uses EXPECT,
    // because GoogleTest's ASSERT macros need a void function.
    FrogCellView* Frog(ItemID id, bool changeUI = true, bool bonus = false) {
        FrogCellView* cell = ItemCellView::EmitUnder<FrogCellView>(canvas->transform());
        const CharactorData_SO* data = FrogDataManager::Instance().Get(id);
        EXPECT_NE(cell, nullptr);
        EXPECT_NE(data, nullptr);
        cell->SetData(*data, AdLocation::FrogShop, bonus, {}, changeUI, false, false);
        return cell;
    }
    // Asks for the whole hierarchy, so a part under a hidden parent counts as hidden. A null part
    // also counts as not shown.
    static bool Shown(engine::Component* c) {
        return c != nullptr && c->gameObject()->activeInHierarchy();
    }
    static bool Shown(engine::GameObject* o) { return o != nullptr && o->activeInHierarchy(); }
};

TEST(TextWrap, BreaksAtSpacesWithinTheLineLengthAndCutsAfterTheLastLine) {
    // A line count of 0 means no limit. With 6 characters, "a bb" fits but "a bb ccc" has 8, so
    // the break comes before "ccc". A word longer than the line stays whole as long as nothing is
    // cut.
    const struct {
        const char* text;
        int chars, lines;
        const char* wrapped;
    } cases[] = {{"a bb ccc dddd", 6, 0, "a bb\nccc\ndddd"},
                 {"short", 20, 0, "short"},
                 {"averyveryverylongword x", 5, 0, "averyveryverylongword\nx"},
                 {"two  spaces", 20, 0, "two spaces"},
                 {"", 5, 0, ""},
                 {"a bb ccc dddd", 6, 3, "a bb\nccc\ndddd"},
                 // Whole words give way to the dots, and so does a sentence mark.
                 {"one two three four", 9, 1, "one..."},
                 {"Slow and wise, with lungs", 14, 1, "Slow and..."},
                 {"Slow and, wise", 12, 1, "Slow and..."},
                 // A word too long for the dots is cut inside.
                 {"abcdefghij klm", 8, 1, "abcde..."},
                 {"ab cd", 2, 1, ".."}};
    // The dots count towards the length: "one two" has 7 characters and would need 10 with them,
    // so at 9 "two" is dropped. "Slow and," would fit into 12 with its dots, yet the comma goes.
    // In 8 characters a long word keeps 5 letters, and in 2 there is room for two dots and nothing
    // else.
    for (const auto& c : cases)
        EXPECT_EQ(TextWrap::Wrap(c.text, c.chars, c.lines), c.wrapped) << c.text;
}

TEST(CellBonus, HalfTheMissingMedalsAndNeverBelowFour) {
    // Halves are rounded up: 40 - 31 = 9 gives 4.5 and so 5. For 40 - 37 = 3 the half would be 2,
    // and the minimum of 4 applies, as it does when nothing is missing.
    const struct {
        int required, counted, bonus;
    } cases[] = {{40, 10, 15}, {40, 37, 4}, {40, 31, 5}, {40, 40, 4}, {100, 0, 50}, {9, 0, 5}};
    for (const auto& c : cases)
        EXPECT_EQ(ItemCellView::BonusCount(c.required, c.counted), c.bonus)
            << c.required << " " << c.counted;
}

TEST_F(CellView, AnOwnedFrogShowsItsDescriptionAndNothingOfTheLock) {
    // No item is granted beforehand: a fresh profile already owns this frog.
    FrogCellView* cell = Frog(ItemID::Frog_Blue);
    EXPECT_EQ(cell->state(), CellState::Owned);
    EXPECT_EQ(cell->txtName.Get()->text, "Pip");
    EXPECT_EQ(cell->imgIcon.Get()->sprite, "Icon/Frog_Blue");
    EXPECT_TRUE(Shown(cell->txtDescription.Get()));
    EXPECT_EQ(cell->txtDescription.Get()->color, engine::Color(1.0f));
    EXPECT_FALSE(Shown(cell->objLock.Get()));
    EXPECT_FALSE(Shown(cell->btnUnlock.Get()));
    EXPECT_FALSE(Shown(cell->medalProgress.Get()));
    EXPECT_TRUE(Shown(cell->objUsing.Get())) << "the default frog is the selected one";
}

TEST_F(CellView, ARankLockedFrogNamesItsLevelAndIsGrantedOnceTheRankIsReached) {
    // Fernie unlocks at rank 2.
    FrogCellView* cell = Frog(ItemID::Frog_Leaf);
    EXPECT_EQ(cell->state(), CellState::LockedByRank);
    EXPECT_EQ(cell->txtDescription.Get()->text, "Unlock at level 2");
    EXPECT_TRUE(Shown(cell->txtDescription.Get()));
    // A rank lock shows through the text and the background colour, without the lock object.
    EXPECT_FALSE(Shown(cell->objLock.Get()));
    EXPECT_EQ(cell->bg.Get()->color, cell->lockColor);

    Profile().SetRank(2);
    // Refresh() does more than redraw: once the rank is reached, the cell writes the item into the
    // profile, as the next line checks.
    cell->Refresh();
    EXPECT_EQ(Profile().Item(ItemID::Frog_Leaf), 1);
    EXPECT_EQ(cell->state(), CellState::Owned);
    EXPECT_EQ(cell->txtDescription.Get()->text,
              TextWrap::Wrap(FrogDataManager::Instance().Get(ItemID::Frog_Leaf)->frogDescription,
                             cell->descriptionChars, cell->descriptionLines))
        << "the lock text gives way to the description";
    EXPECT_EQ(cell->txtDescription.Get()->color, engine::Color(1.0f));
}

TEST_F(CellView, AMapRewardFrogWaitsForItsMapCountedFromOne) {
    // Gobbler is the reward of map index 0.
    FrogCellView* cell = Frog(ItemID::Frog_Edacious);
    EXPECT_EQ(cell->state(), CellState::LockedByMap);
    EXPECT_EQ(cell->txtDescription.Get()->text, "Complete map 1");
    // The profile counts maps from 0 while the text counts from 1, so index 0 is the "map 1" named
    // above.
    Profile().SetWinMap(0, 1000);
    cell->Refresh();
    EXPECT_EQ(cell->state(), CellState::Owned);
}

TEST_F(CellView, TheItemSavedForShowsItsMedalsAndTheBonusWhereAllowed) {
    Profile().SetItem(ItemID::FrogMedal, 3);
    // The profile decides which item is being saved for. It may be a frog or a weapon, so the test
    // handles both and continues with the common base class.
    const ProgressInfo progress = Profile().ProgressItem();
    ASSERT_TRUE(ItemType::IsFrog(progress.item) || ItemType::IsWeapon(progress.item));
    ItemCellView* cell = nullptr;
    if (ItemType::IsFrog(progress.item)) {
        cell = Frog(progress.item, true, true);
    } else {
        auto* w = ItemCellView::EmitUnder<WeaponCellView>(canvas->transform());
        w->SetData(*WeaponDataManager::Instance().Get(progress.item), AdLocation::WeaponShop, true,
                   {}, true, false, false);
        cell = w;
    }
    // Twelve frames are 0.2 s at 60 frames a second, twice the length of the glide.
    Frames(12);  // the slider glides there in 0.1 s
    EXPECT_EQ(cell->state(), CellState::Saving);
    EXPECT_EQ(cell->txtMedalRequire.Get()->text,
              std::to_string(progress.medals) + "/" + std::to_string(progress.required));
    EXPECT_NEAR(cell->medalProgress.Get()->normalizedValue(),
                static_cast<float>(progress.medals) / static_cast<float>(progress.required), 1e-3);
    EXPECT_TRUE(Shown(cell->btnBonusMedal.Get()));
    // Expected through the same BonusCount() that is tested above, so this line checks the wiring
    // and not the formula.
    EXPECT_EQ(cell->txtBonusMedal.Get()->text,
              "+" + std::to_string(ItemCellView::BonusCount(progress.required, progress.medals)));
    EXPECT_FLOAT_EQ(cell->medalProgressRect.Get()->anchoredPosition.y, 93.0f);
    EXPECT_FALSE(Shown(cell->objLock.Get()));
}

TEST_F(CellView, ChoosingMovesTheSelectionOfOwnedFrogsAndOnlyThePreviewOfLockedOnes) {
    // Blue is owned from the start and Blob is granted here, while Squidy stays locked.
    Profile().SetItem(ItemID::Frog_Blob, 1);
    FrogCellView* blue = Frog(ItemID::Frog_Blue);
    FrogCellView* blob = Frog(ItemID::Frog_Blob);
    FrogCellView* locked = Frog(ItemID::Frog_Squidy);

    // A locked frog becomes the previewed one, but the frog in use stays Blue.
    locked->OnChoose();
    EXPECT_EQ(Profile().uiFrog(), ItemID::Frog_Squidy);
    EXPECT_EQ(Profile().usingFrog(), ItemID::Frog_Blue);

    blob->OnChoose();
    EXPECT_EQ(Profile().usingFrog(), ItemID::Frog_Blob);
    EXPECT_EQ(Profile().uiFrog(), ItemID::Frog_Blob);
    // Nothing was called on the blue cell. It drops its mark because it follows the profile.
    EXPECT_FALSE(Shown(blue->objUsing.Get()));
    EXPECT_TRUE(Shown(blob->objUsing.Get()));
    EXPECT_FALSE(Shown(locked->objUsing.Get()));
}

TEST_F(CellView, ACellBackInThePoolNoLongerFollowsTheProfile) {
    FrogCellView* cell = Frog(ItemID::Frog_Leaf);
    cell->Kill();
    // Rank 3 is above the 2 this frog needs, so a cell that still listened would grant it at the
    // next change.
    Profile().SetRank(3);
    Profile().SetItem(ItemID::FrogMedal, 1);  // an item change a filled cell would refresh on
    EXPECT_EQ(Profile().Item(ItemID::Frog_Leaf), 0) << "a shelved cell granted its item";
}

TEST_F(CellView, AVideoUnlockOwnsAndSelectsTheItemAndPaysItsPrice) {
    // Sugarplum is offered for a video.
    FrogCellView* cell = Frog(ItemID::Frog_Candy);
    ASSERT_EQ(cell->state(), CellState::Unlockable);
    EXPECT_TRUE(Shown(cell->btnUnlock.Get()));
    EXPECT_FALSE(Shown(cell->btnUnlockBig.Get())) << "the collection shows no big button";
    int unlocked = 0;
    cell->onUnlock = [&unlocked] { ++unlocked; };
    cell->OnVideoUnlock();
    // The ad service answers without delay, but its reply still needs frames to arrive.
    Frames(2);
    EXPECT_EQ(Profile().Item(ItemID::Frog_Candy), 1);
    EXPECT_EQ(Profile().usingFrog(), ItemID::Frog_Candy);
    // The callback must run exactly once for one unlock.
    EXPECT_EQ(unlocked, 1);
    EXPECT_EQ(cell->state(), CellState::Owned);
}

TEST_F(CellView, AnItemWithoutAnIconShowsThePlaceholder) {
    EXPECT_EQ(ItemIcon::Of(ItemID::None), ItemIcon::kPlaceholder);
    EXPECT_EQ(ItemIcon::Of(ItemID::Win), ItemIcon::kPlaceholder);
    // A copy is changed, so the shared catalogue record stays as it is for other tests.
    CharactorData_SO odd = *FrogDataManager::Instance().Get(ItemID::Frog_Blob);
    odd.frogID = ItemID::Win;  // no sprite catalogue entry
    FrogCellView* cell = ItemCellView::EmitUnder<FrogCellView>(canvas->transform());
    cell->SetData(odd, AdLocation::FrogShop, false, {}, true, false, false);
    EXPECT_EQ(cell->imgIcon.Get()->sprite, ItemIcon::kPlaceholder);
}

}  // namespace
}  // namespace game::testing
