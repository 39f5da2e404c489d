#pragma once
// A frog's body: pooled under the frog's ItemID and worn by the frog's animation module.
// It carries the animation controller (an Animator on the skin's object or below it), the
// clip alternatives, the attachment points, the shield and boss effects, the sprint
// afterimage colour and the bullet its special skill fires.
//
// Points and effects are children of the skin, named by path in content
// ("weaponTfPath": "Body/WeaponPoint"); a path that finds nothing falls back to the skin's
// own transform (points) or to nothing (effects), with a log line.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/characters/CharactorAnimationData.h"
#include "game/characters/CharactorSkinLook.h"
#include "game/foundation/Item.h"

namespace engine {
class Animator;
class AnimatorController;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class AfterimageEffect;

class CharactorSkin : public Item {
  public:
    // ---- template data
    CharactorAnimationData animData;
    std::string weaponTfPath;
    std::string eatTfPath;
    std::string crownTfPath;
    std::string objShieldPath;
    std::string objBossFxPath;
    engine::Color ghostColor{1.0f, 1.0f, 1.0f, 1.0f};
    std::string bullet;  // template of the special-bullet skill's bullet (a BulletItem)
    CharactorSkinLook look;

    template <class F>
    static void DescribeFields(F& f) {
        Item::DescribeFields(f);
        f.Field("animData", &CharactorSkin::animData);
        f.Field("weaponTfPath", &CharactorSkin::weaponTfPath);
        f.Field("eatTfPath", &CharactorSkin::eatTfPath);
        f.Field("crownTfPath", &CharactorSkin::crownTfPath);
        f.Field("objShieldPath", &CharactorSkin::objShieldPath);
        f.Field("objBossFxPath", &CharactorSkin::objBossFxPath);
        f.Field("ghostColor", &CharactorSkin::ghostColor);
        f.Field("bullet", &CharactorSkin::bullet);
        f.Field("look", &CharactorSkin::look);
    }

    engine::Animator* animator() const;
    engine::Transform& weaponTf() const;
    engine::Transform& eatTf() const;
    engine::Transform& crownTf() const;
    engine::GameObject* objShield() const;
    engine::GameObject* objBossFx() const;

    // Fills the controller's clip slots from this skin's animation data and starts it from
    // its default pose. Earlier overrides go first (a pooled skin may have been worn by
    // another frog), so slots without data play the controller's own clip.
    void DressAnimator(engine::AnimatorController& controller) const;

    // The afterimage effect, added to the skin's object on first request and kept.
    AfterimageEffect* ghost();

  private:
    engine::Transform& Point(const std::string& path, const char* what) const;
    engine::GameObject* Effect(const std::string& path) const;
    engine::Weak<AfterimageEffect> ghost_;
};

}  // namespace game
