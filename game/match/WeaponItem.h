#pragma once
// A weapon: held by a frog's weapon module and swung by it, or lying on the map on its
// glow after its boss died. Its hit colliders (every collider in its hierarchy) hurt
// other frogs only while switched on; its trails (WeaponTrail children) show during the
// upswing.
//
// Life: emitted for a frog and attached (unavailable, colliders off) -> detached when the
// frog dies: a jump away, then back to the pool, or, for the boss's weapon, onto a glow as
// a pickup (available) until a frog attaches it.
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TweenHandle.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/SkillData.h"
#include "game/foundation/ContentSound.h"
#include "game/foundation/ISounded.h"
#include "game/foundation/Item.h"
#include "game/match/IWeaponHolder.h"
#include "game/match/ItemFieldJson.h"
#include "game/match/WeaponDropFx.h"
#include "game/match/WeaponPosition.h"
#include "game/match/WeaponTrail.h"

namespace game {

class WeaponItem : public Item, public ISounded {
  public:
    // ---- template data
    SkillData skillData;  // the skill the weapon gives its holder
    std::string description;
    std::string weaponName;
    UnlockType unlockType = UnlockType::Ads;
    int requireMedal = 0;
    int requireRank = 0;
    int requireCompleteMap = 0;
    int star = 0;  // grade, 1 ... 5
    WeaponPosition weaponPosition = WeaponPosition::Right;
    float rotateAngleUp = 0.0f;    // degrees of the swing's upper pose
    float rotateAngleDown = 0.0f;  // degrees of the swing's lower pose
    float rotateSpeed = 0.0f;      // slerp rate per fixed step of the swing

    template <class F>
    static void DescribeFields(F& f) {
        Item::DescribeFields(f);
        f.Field("skillData", &WeaponItem::skillData);
        f.Field("description", &WeaponItem::description);
        f.Field("weaponName", &WeaponItem::weaponName);
        f.Field("unlockType", &WeaponItem::unlockType);
        f.Field("requireMedal", &WeaponItem::requireMedal, {0, 1000000});
        f.Field("requireRank", &WeaponItem::requireRank, {0, 1000});
        f.Field("requireCompleteMap", &WeaponItem::requireCompleteMap, {0, 1000});
        f.Field("star", &WeaponItem::star, {0, 10});
        f.Field("weaponPosition", &WeaponItem::weaponPosition);
        f.Field("rotateAngleUp", &WeaponItem::rotateAngleUp, {-360, 360});
        f.Field("rotateAngleDown", &WeaponItem::rotateAngleDown, {-360, 360});
        f.Field("rotateSpeed", &WeaponItem::rotateSpeed, {0, 100000});
    }

    // ---- what the weapon module and the sound player call
    void Attach(IWeaponHolder& parent);
    void Detach();
    // Hit colliders on (they hurt) or off; each gets the tag and layer "Bullet".
    void Active(bool isActive);
    void ActiveTrail(bool isActive);
    // The strike sound, "Attack", on the weapon's ContentSound.
    void Attack();
    AnyList GetSoundNames() const override { return {std::string(kAttackSound)}; }

    static constexpr const char* kAttackSound = "Attack";

    // ---- state
    // The module holding the weapon; nothing once dropped.
    IWeaponHolder* charactorWeapon() const { return holderLife_ ? holder_ : nullptr; }
    WeaponDropFx* weaponDropFx() const { return weaponDropFx_.Get(); }
    ContentSound* sound() const { return sound_.Get(); }
    const std::vector<engine::Collider*>& cols();
    const std::vector<WeaponTrail*>& trails();
    const std::vector<engine::TweenHandle>& tweens() const { return tweens_; }

    // Seconds of the drop jump and of its turn.
    static constexpr float kDropJumpDuration = 1.2f;
    static constexpr float kDropTurnDuration = 1.0f;

    void OnSpawn() override;
    void OnDespawn() override;

  private:
    void CollectParts();
    void KillTweens();
    void OnDropLanded(bool holderWasBoss, engine::Vec3 landing);
    WeaponDropFx* OwnedDropFx() const;
    void LeaveDropFx();

    IWeaponHolder* holder_ = nullptr;
    engine::Weak<engine::Component> holderLife_;
    engine::Weak<WeaponDropFx> weaponDropFx_;
    engine::Weak<ContentSound> sound_;
    std::vector<engine::TweenHandle> tweens_;
    std::vector<engine::Collider*> cols_;
    std::vector<WeaponTrail*> trails_;
    bool partsCollected_ = false;
};

}  // namespace game
