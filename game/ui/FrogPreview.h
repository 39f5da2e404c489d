#pragma once
// A live 3D frog holding its weapon and playing its clips, shown inside the UI rectangle
// of its object: the menu's selected frog, the collection's previewed one, the end of a
// match. The frog's skin and weapon hang below the preview's object; the frontend films
// them with a camera of their own into the rectangle, after the panel behind it. Headless
// the preview simply has no picture.
//
// The skin and the weapon come from the pool (the skin may also be a plain copy) and go
// back when the preview loads another frog, is disabled or destroyed. Their clips run on
// real time, so a preview over a paused match still moves.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/characters/AnimationClipName.h"
#include "game/match/ItemID.h"

namespace engine {
class Animator;
}

namespace game {

class CharactorSkin;
class WeaponItem;

class FrogPreview : public engine::Component {
  public:
    engine::Weak<CharactorSkin> skin;
    engine::Weak<engine::Animator> animator;
    engine::Weak<WeaponItem> weapon;
    ItemID frogID = ItemID::None;
    ItemID weaponID = ItemID::None;
    bool isFromPool = true;
    AnimationClipName clip = AnimationClipName::Idle;  // the clip last played

    // Wears `frog` holding `weapon` and plays `clipName`. An item without a template falls
    // back to the profile's selected frog or weapon (logged).
    void Init(ItemID frog, ItemID weapon, AnimationClipName clipName, bool isFromPool);
    // The skin while the preview still wears it: a scene's clean-up may have shelved it in
    // the pool, and the pool may have handed it to another frog since.
    CharactorSkin* wornSkin() const;
    WeaponItem* wornWeapon() const;

    // Plays the clip; its length in seconds (0 without a skin).
    float PlayAnim(AnimationClipName clipName);

    virtual void LoadSkin();
    virtual void LoadWeapon();
    virtual void LoadAnimation();

    void OnDisable() override;
    void OnDestroy() override;

    static constexpr float kWeaponYaw = -90.0f;  // degrees about the hand's up axis

  private:
    void ReleaseSkin();
    void ReleaseWeapon();
    CharactorSkin* MakeSkin(ItemID frog);
    bool skinPooled_ = true;
    bool skinIgnoredTimeScale_ = false;
};

}  // namespace game
