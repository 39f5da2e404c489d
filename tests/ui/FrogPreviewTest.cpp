/*
 * Puts a frog skin and a weapon from the shared content pool on a preview and checks what the
 * preview holds after each step. The tests call Init with a frog, a weapon, a clip and a flag,
 * then read the preview's references or its worn accessors. Because the pool is shared, the number
 * of live items shows what a second Init or a deactivation gave back.
 */
#include <gtest/gtest.h>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "game/characters/CharactorSkin.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/WeaponItem.h"
#include "game/ui/FrogPreview.h"
#include "tests/ui/CollectionFixture.h"

namespace game::testing {
namespace {

class Preview : public CollectionFixture {
  protected:
    void SetUp() override {
        CollectionFixture::SetUp();
        preview = engine::GameObject::Create("frogPreview")->AddComponent<FrogPreview>();
    }
    // Counts only what GetAll reports, so an item returned to the pool drops out of the number.
    static int Live(ItemID id) {
        int n = 0;
        for (Item* item : ILiveContent::GetAll<Item>())
            if (item->id == id) ++n;
        return n;
    }
    FrogPreview* preview = nullptr;
};

TEST_F(Preview, WearsTheFrogWithTheWeaponInItsHandAndPlaysTheClip) {
    preview->Init(ItemID::Frog_Blob, ItemID::Iron_Sword, AnimationClipName::Happy, true);
    CharactorSkin* skin = preview->skin.Get();
    WeaponItem* weapon = preview->weapon.Get();
    ASSERT_NE(skin, nullptr);
    ASSERT_NE(weapon, nullptr);
    EXPECT_EQ(skin->id, ItemID::Frog_Blob);
    EXPECT_EQ(weapon->id, ItemID::Iron_Sword);
    EXPECT_TRUE(skin->transform().IsChildOf(&preview->transform()));
    EXPECT_EQ(weapon->transform().parent(), &skin->weaponTf());
    ASSERT_NE(preview->animator.Get(), nullptr);
    EXPECT_EQ(preview->animator.Get()->controller().currentStateName(), "Happy");
    EXPECT_TRUE(preview->animator.Get()->ignoreTimeScale) << "a paused match must not freeze it";
}

TEST_F(Preview, AnotherFrogReturnsTheFirstToThePool) {
    preview->Init(ItemID::Frog_Blob, ItemID::Iron_Sword, AnimationClipName::Idle, true);
    // Taken before the second Init replaces preview->animator. The pool keeps the old object, so
    // its flag can still be read afterwards.
    engine::Animator* first = preview->animator.Get();
    preview->Init(ItemID::Frog_Leaf, ItemID::CayChoi, AnimationClipName::Idle, true);
    EXPECT_EQ(Live(ItemID::Frog_Blob), 0);
    EXPECT_EQ(Live(ItemID::Iron_Sword), 0);
    EXPECT_EQ(Live(ItemID::Frog_Leaf), 1);
    EXPECT_FALSE(first->ignoreTimeScale) << "the pooled skin keeps the match's clock";
    // Hiding the preview gives up frog and weapon without another Init: both counts fall to 0.
    preview->gameObject()->SetActive(false);
    EXPECT_EQ(Live(ItemID::Frog_Leaf), 0);
    EXPECT_EQ(Live(ItemID::CayChoi), 0);
}

TEST_F(Preview, ASkinShelvedByTheScenesCleanUpIsNoLongerWorn) {
    preview->Init(ItemID::Frog_Blob, ItemID::Iron_Sword, AnimationClipName::Idle, true);
    ASSERT_NE(preview->wornSkin(), nullptr);
    ASSERT_NE(preview->wornWeapon(), nullptr);
    // Nothing is called on the preview here, so wornSkin() and wornWeapon() must notice the loss
    // by themselves.
    ILiveContent::KillEverything();
    EXPECT_EQ(preview->wornSkin(), nullptr);
    EXPECT_EQ(preview->wornWeapon(), nullptr);
    // Worn again by the next frog, it is that frog's.
    Item* again = ContentPoolable::Emit(ItemID::Frog_Blob);
    ASSERT_NE(again, nullptr);
    // Without a parent the frog is live again but not under the preview, and being live is not
    // enough to count as worn.
    again->transform().SetParent(nullptr, false);
    EXPECT_EQ(preview->wornSkin(), nullptr);
}

TEST_F(Preview, AnItemWithoutATemplateFallsBackToTheSelectedOne) {
    // Neither id yields a template, so each slot falls back separately, to the profile's own frog
    // and weapon.
    preview->Init(ItemID::Win, ItemID::Cherry, AnimationClipName::Idle, true);
    ASSERT_NE(preview->skin.Get(), nullptr);
    ASSERT_NE(preview->weapon.Get(), nullptr);
    EXPECT_EQ(preview->skin.Get()->id, Profile().usingFrog());
    EXPECT_EQ(preview->weapon.Get()->id, Profile().usingWeapon());
}

}  // namespace
}  // namespace game::testing
