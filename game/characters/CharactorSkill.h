#pragma once
// The frog's skills: its own (from its record) and its weapon's (the weapon held when the
// module was set up; a weapon eaten later does not change it). Skills fire on kills, boss
// kills, meals and combos; passive ones once for the life of the module object; a special
// food's skill when it is eaten. ApplySkill performs one: stat changes, a timed size, a
// shield, the killing and the stunning bomb, a volley of bullets.
//
// Kill counters follow rises of the record's killedFrog and killedBoss only: a respawn's
// refill writes those cells too and must not count as a kill.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/characters/BaseCharactorModule.h"
#include "game/characters/SkillData.h"

namespace game {

class FoodItem;
class Item;
class MainCharactor;

class CharactorSkill : public BaseCharactorModule {
  public:
    static constexpr float BombChoangTime = 5.0f;  // seconds a stun lasts
    static constexpr float kBombRadius = 4.0f;     // frogs closer than this are caught
    static constexpr float kGrantDelay = 0.5f;     // seconds before points and medals
    static constexpr int kSpecialBulletCount = 5;
    static constexpr float kSpecialBulletInterval = 2.0f;  // seconds between bullets

    bool updatedPassive = false;
    SkillData frogSkillData;
    SkillData weapoonSkillData;
    int killFrog_FrogSkill = 0;
    int killFrog_WeaponSkill = 0;
    int killBoss_FrogSkill = 0;
    int killBoss_WeaponSkill = 0;

    Item* fxChoang() const { return fxChoang_.Get(); }

    void Init() override;
    void ApplySkill(const SkillData& skill);

    // ---- state actions
    void OnCollectDone();
    void OnStateComboKill();
    void OnChoangBomb();

    // Listeners of the record's kill counters.
    void OnKillFrog();
    void OnKillBoss();

    void OnDespawn() override;
    void OnDestroy() override;

    // Stamina granted by an eaten food under an Eat_* skill (Stamina stat), and points
    // (Point stat).
    static int EatStamina(const SkillData& skill, int foodPoint);
    static int EatPoint(const SkillData& skill, int foodPoint);
    // Whether the skill takes part in eating this food.
    static bool TakesPartInMeal(const SkillData& skill, const FoodItem& food);

  private:
    void StopListening();
    void EatRule(const SkillData& skill, const FoodItem& food);
    static void CheckKill(const SkillData& skill, SkillCondition condition, int& counter,
                          CharactorSkill& self);
    void GrantPoint(int amount);
    void StartRoutine(engine::Routine routine, const char* name);
    void BombNoTron();
    void BombNgao();
    std::vector<MainCharactor*> FrogsInBombRange() const;

    engine::Routine IE_GrantPoint(int amount);
    engine::Routine IE_GrantMedal(int amount);
    engine::Routine IE_SizeTimer(SkillModifyType type, float amount, float duration);
    engine::Routine IE_Shield(float seconds);
    engine::Routine IE_SpecialBullet();
    engine::Routine IE_Choang();

    engine::Weak<Item> fxChoang_;
    int seenKilledFrog_ = 0;
    int seenKilledBoss_ = 0;

  protected:
    std::span<const State> DataStates() const override;
};

}  // namespace game
