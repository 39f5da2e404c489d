/*
 * Runs the skills of a frog and of its weapon. Init copies both skill records, applies passive
 * ones and listens to the kill cells; kills, combos and meals then reach OnKillFrog, OnKillBoss,
 * OnStateComboKill and OnCollectDone, which test the skill's condition. A match goes to
 * ApplySkill, or for meals to EatRule, and ends in a changed cell of the record, a state change, a
 * bomb or a timed routine. The routines go through StartRoutine, which drops them on an inactive
 * frog. StopListening takes the cell callbacks off again.
 */
#include "game/characters/CharactorSkill.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Audio.h"
#include "game/characters/CharactorAnimation.h"
#include "game/characters/CharactorCells.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/CharactorDie.h"
#include "game/characters/CharactorSkin.h"
#include "game/characters/CharactorWeapon.h"
#include "game/characters/IChoangTarget.h"
#include "game/characters/ItemEmit.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/StateAction.h"
#include "game/foundation/Content.h"
#include "game/foundation/WaitForSecondsCache.h"
#include "game/match/BulletItem.h"
#include "game/match/FoodItem.h"
#include "game/match/FxClaimItem.h"
#include "game/match/SpecialFood.h"
#include "game/match/WeaponItem.h"

namespace game {

PB_COMPONENT(CharactorSkill);
PB_STATE_ACTION(CharactorSkill, OnCollectDone);
PB_STATE_ACTION(CharactorSkill, OnStateComboKill);
PB_STATE_ACTION(CharactorSkill, OnChoangBomb);

namespace {

// The whole part, dropping the fraction toward zero.
int Whole(float v) {
    return static_cast<int>(std::trunc(v));
}

// Writes through SetValue, so listeners of the cell, such as the one that sets the agent's speed,
// follow the change. A type that is neither Add nor Mul leaves the cell alone.
void Modify(engine::FloatRef& cell, SkillModifyType type, float amount) {
    switch (type) {
        case SkillModifyType::Add:
            cell.SetValue(cell.Value() + amount);
            break;
        case SkillModifyType::Mul:
            cell.SetValue(cell.Value() * amount);
            break;
    }
}

float Modified(float value, SkillModifyType type, float amount) {
    return type == SkillModifyType::Mul ? value * amount : value + amount;
}

}  // namespace

void CharactorSkill::Init() {
    KillIfLive(fxChoang_.Get());
    fxChoang_.Reset();

    // A frog without skill data gets a default record, so later code can read the condition
    // without a null check.
    frogSkillData = data && data->skillData ? *data->skillData : SkillData{};
    weapoonSkillData = SkillData{};
    if (root != nullptr)
        if (auto* weaponModule = root->GetModule<CharactorWeapon>())
            if (WeaponItem* weapon = weaponModule->Weapon()) weapoonSkillData = weapon->skillData;

    // Guards against stacking when Init runs again: a Mul speed skill of 1.2 applied twice would
    // leave 1.44 times the speed.
    if (!updatedPassive) {
        updatedPassive = true;
        if (frogSkillData.condition == SkillCondition::Passive) ApplySkill(frogSkillData);
        if (weapoonSkillData.condition == SkillCondition::Passive) ApplySkill(weapoonSkillData);
    }

    killFrog_FrogSkill = killFrog_WeaponSkill = 0;
    killBoss_FrogSkill = killBoss_WeaponSkill = 0;
    if (!data) return;
    // The counts are noted before listening, so kills already in the cells earn nothing. A later
    // drop, say from 3 to 0, moves the mark down without firing, and the next rise to 1 fires
    // once.
    seenKilledFrog_ = data->killedFrog.Value();
    seenKilledBoss_ = data->killedBoss.Value();
    ListenCell(data->killedFrog, this, [this](const int& v) {
        const bool rose = v > seenKilledFrog_;
        seenKilledFrog_ = v;
        if (rose) OnKillFrog();
    });
    ListenCell(data->killedBoss, this, [this](const int& v) {
        const bool rose = v > seenKilledBoss_;
        seenKilledBoss_ = v;
        if (rose) OnKillBoss();
    });
}

// Both callbacks hold this module's pointer. They are removed on despawn as well as on
// destruction, so that changes to the cells no longer reach a frog out of play and Init can
// register afresh.
void CharactorSkill::StopListening() {
    if (!data) return;
    data->killedFrog.RemoveListener(this);
    data->killedBoss.RemoveListener(this);
}

void CharactorSkill::OnDespawn() {
    StopListening();
    BaseCharactorModule::OnDespawn();
}

void CharactorSkill::OnDestroy() {
    StopListening();
    BaseCharactorModule::OnDestroy();
}

// ---- triggers

void CharactorSkill::CheckKill(const SkillData& skill, SkillCondition condition, int& counter,
                               CharactorSkill& self) {
    if (skill.condition != condition || counter < skill.require) return;
    // Paid before the skill runs, so a kill caused by the skill itself is counted from the reduced
    // value. With require 3 the third kill takes the counter from 3 back to 0, and a surplus is
    // carried over.
    counter -= skill.require;
    self.ApplySkill(skill);
}

void CharactorSkill::OnKillFrog() {
    ++killFrog_FrogSkill;
    ++killFrog_WeaponSkill;
    // Copies: a skill may end the frog's life and with it the module's fields.
    const SkillData frog = frogSkillData, weapon = weapoonSkillData;
    CheckKill(frog, SkillCondition::Kill_Frog, killFrog_FrogSkill, *this);
    CheckKill(weapon, SkillCondition::Kill_Frog, killFrog_WeaponSkill, *this);
}

void CharactorSkill::OnKillBoss() {
    ++killBoss_FrogSkill;
    ++killBoss_WeaponSkill;
    const SkillData frog = frogSkillData, weapon = weapoonSkillData;
    CheckKill(frog, SkillCondition::Kill_Boss, killBoss_FrogSkill, *this);
    CheckKill(weapon, SkillCondition::Kill_Boss, killBoss_WeaponSkill, *this);
}

void CharactorSkill::OnStateComboKill() {
    const auto* combo = AsData<ComboKillTransferData>(GetTransferData(State::ComboKill));
    if (combo == nullptr) return;
    // A level above the required one fires too: with require 2, levels 2, 3 and 4 of one combo
    // trigger the skill in turn.
    const SkillData frog = frogSkillData, weapon = weapoonSkillData;
    for (const SkillData* s : {&frog, &weapon})
        if (s->condition == SkillCondition::Combo_Kill && combo->level >= s->require)
            ApplySkill(*s);
}

void CharactorSkill::OnCollectDone() {
    const auto* collect = AsData<CollectTransferData>(GetTransferData(State::Collect_Done));
    if (collect == nullptr) return;
    // The cast gives null for a null item and for one that is no food, so both end here.
    auto* food = dynamic_cast<FoodItem*>(collect->targetItem.Get());
    if (food == nullptr) return;
    const SkillData frog = frogSkillData, weapon = weapoonSkillData;
    EatRule(frog, *food);
    EatRule(weapon, *food);
    // Special food brings its own skill, applied whatever its condition says and on top of the eat
    // rules.
    if (auto* special = dynamic_cast<SpecialFood*>(food)) ApplySkill(special->skillData);
}

bool CharactorSkill::TakesPartInMeal(const SkillData& skill, const FoodItem& food) {
    switch (skill.condition) {
        case SkillCondition::Eat_Food:
            return true;
        case SkillCondition::Eat_Bug:
            return food.type == FoodType::Bug;
        case SkillCondition::Eat_Fruit:
            return food.type == FoodType::Fruit;
        default:
            return false;
    }
}

int CharactorSkill::EatPoint(const SkillData& skill, int foodPoint) {
    switch (skill.modifyType) {
        case SkillModifyType::Add:
            return Whole(skill.modifyAmount);
        // The meal's own points are added by CharactorPointUp, so this is just the extra: factor
        // 1.5 on 5 points gives 2.5, rounded up to 3. A factor of 1 or less still yields 1.
        case SkillModifyType::Mul: {
            const int bonus = static_cast<int>(
                std::ceil((skill.modifyAmount - 1.0f) * static_cast<float>(foodPoint)));
            return bonus > 1 ? bonus : 1;
        }
    }
    return foodPoint;
}

int CharactorSkill::EatStamina(const SkillData& skill, int foodPoint) {
    switch (skill.modifyType) {
        case SkillModifyType::Add:
            return Whole(skill.modifyAmount);
        // The factor less one is cut to a whole number before multiplying: 3 on 5 points gives 10,
        // while 1.5 gives 0.
        case SkillModifyType::Mul:
            return foodPoint * Whole(skill.modifyAmount - 1.0f);
    }
    return foodPoint;
}

void CharactorSkill::EatRule(const SkillData& skill, const FoodItem& food) {
    if (!TakesPartInMeal(skill, food)) return;
    if (skill.modifyStat == SkillModifyStat::Point) {
        GrantPoint(EatPoint(skill, food.point));
    } else if (skill.modifyStat == SkillModifyStat::Stamina) {
        ChangeState(
            State::StaminaChange, State::None, nullptr,
            std::make_shared<StaminaChangeData>(static_cast<float>(EatStamina(skill, food.point))));
    }
}

// ---- effects

void CharactorSkill::ApplySkill(const SkillData& skill) {
    if (!data) return;
    const float amount = skill.modifyAmount;
    switch (skill.modifyStat) {
        case SkillModifyStat::Size: {
            // Undoing a timed change divides by the amount; a zero factor could never be
            // undone and would leave the frog without size.
            if (skill.modifyType != SkillModifyType::Mul &&
                skill.modifyType != SkillModifyType::Add)
                return;
            if (skill.modifyType == SkillModifyType::Mul && amount == 0.0f) {
                engine::Log::Warning("CharactorSkill: a size skill multiplies by 0; ignored");
                return;
            }
            if (skill.duration > 0.0f) {
                // The timed factor is kept apart from the lasting mulScale, so IE_SizeTimer can
                // take its share back without touching permanent growth.
                data->SetMulScaleTimer(Modified(data->mulScaleTimer(), skill.modifyType, amount));
                StartRoutine(IE_SizeTimer(skill.modifyType, amount, skill.duration), "SizeTimer");
            } else {
                data->SetMulScale(Modified(data->mulScale(), skill.modifyType, amount));
            }
            break;
        }
        case SkillModifyStat::Speed:
            Modify(data->moveSpeed, skill.modifyType, amount);
            break;
        case SkillModifyStat::Stamina:
            // modifyType plays no part here: the whole part of the amount is the change.
            ChangeState(State::StaminaChange, State::None, nullptr,
                        std::make_shared<StaminaChangeData>(static_cast<float>(Whole(amount))));
            break;
        case SkillModifyStat::Base_Stamina:
            // The maximum changes first, as stamina is then filled up to it: 100 with Mul 1.2 ends
            // at 120 of 120.
            Modify(data->maxStamina, skill.modifyType, amount);
            data->stamina.SetValue(data->maxStamina.Value());
            break;
        case SkillModifyStat::Point:
            GrantPoint(Whole(amount));
            break;
        case SkillModifyStat::Shiled:
            // For a shield the amount is its length in seconds.
            StartRoutine(IE_Shield(amount), "Shield");
            break;
        case SkillModifyStat::Stamina_Refill:
            Modify(data->staminaFillPerSecond, skill.modifyType, amount);
            break;
        case SkillModifyStat::Medal:
            if (skill.modifyType == SkillModifyType::Add)
                StartRoutine(IE_GrantMedal(Whole(amount)), "Medal");
            break;
        case SkillModifyStat::Bomb_No_Tron:
            BombNoTron();
            break;
        case SkillModifyStat::Bomb_Ngao:
            BombNgao();
            break;
        case SkillModifyStat::Special_Bullet:
            StartRoutine(IE_SpecialBullet(), "SpecialBullet");
            break;
    }
}

void CharactorSkill::StartRoutine(engine::Routine routine, const char* name) {
    // A frog being set up inactive (or already back in the pool) runs no timed effect.
    if (!gameObject()->activeInHierarchy()) return;
    StartCoroutine(std::move(routine), name);
}

void CharactorSkill::GrantPoint(int amount) {
    StartRoutine(IE_GrantPoint(amount), "GrantPoint");
}

// The grant is sent as Collect_Item rather than Kill_Frog, so CharactorPointUp adds the points
// without extending a combo.
engine::Routine CharactorSkill::IE_GrantPoint(int amount) {
    co_await WaitForSecondsCache::Get(kGrantDelay);
    ChangeState(
        State::PointUp, State::None, nullptr,
        std::make_shared<PointUpTransferData>(amount, PointUpTransferData::Reason::Collect_Item));
}

engine::Routine CharactorSkill::IE_GrantMedal(int amount) {
    co_await WaitForSecondsCache::Get(kGrantDelay);
    // The effect is optional: medals are counted below even with no FxClaimItem around.
    if (FxClaimItem* fx = FxClaimItem::Instance())
        fx->ShowPoint(amount, root ? root->gameObject() : gameObject(), "+", ItemID::FrogMedal);
    if (data) data->bonusMedal.SetValue(data->bonusMedal.Value() + amount);
}

engine::Routine CharactorSkill::IE_SizeTimer(SkillModifyType type, float amount, float duration) {
    co_await WaitForSecondsCache::Get(duration);
    if (!data) co_return;
    // The share is taken out of the present value instead of restoring a saved one, so two Mul
    // skills can overlap: 1 times 2 times 1.5 is 3, the end of the first leaves 1.5, the end of
    // the second 1. ApplySkill has refused a factor of 0, so the division is defined.
    const float timer = data->mulScaleTimer();
    data->SetMulScaleTimer(type == SkillModifyType::Mul ? timer / amount : timer - amount);
}

engine::Routine CharactorSkill::IE_Shield(float seconds) {
    ChangeState(State::Shield_Start);
    co_await WaitForSecondsCache::Get(seconds);
    ChangeState(State::Shield_End);
}

std::vector<MainCharactor*> CharactorSkill::FrogsInBombRange() const {
    // The victims are gathered before any is touched, so deaths and state changes happen outside
    // the walk over the live frogs.
    std::vector<MainCharactor*> out;
    if (root == nullptr) return out;
    const engine::Vec3 centre = root->transform().position();
    for (MainCharactor* frog : ILiveContent::GetAll<MainCharactor>()) {
        if (frog == root || !frog->gameObject()->activeInHierarchy()) continue;
        // Height counts in this distance, and a frog exactly at the radius is left out.
        if (glm::length(frog->transform().position() - centre) < kBombRadius) out.push_back(frog);
    }
    return out;
}

void CharactorSkill::BombNoTron() {
    engine::Audio::PlaySound("Bomb");
    if (root == nullptr) return;
    if (Item* fx = EmitItemById(ItemID::Fx_Bomb_No_Tron))
        fx->transform().setPosition(root->transform().position());
    // The frog's own weapon is the killer, so the frog earns the kills as from a swing.
    engine::Collider* killer = nullptr;
    // killer stays null when the frog has no weapon or the weapon has no collider; OnDie is then
    // called without one.
    if (auto* weaponModule = root->GetModule<CharactorWeapon>())
        if (WeaponItem* weapon = weaponModule->Weapon())
            if (!weapon->cols().empty()) killer = weapon->cols().front();
    for (MainCharactor* victim : FrogsInBombRange()) {
        engine::Weak<MainCharactor> alive(victim);
        if (alive.Get() == nullptr) continue;  // destroyed by an earlier victim's death
        // A frog already dying, or finished, is not killed a second time (its death module
        // refuses it): no second reward, spill or dying routine.
        if (auto* die = victim->GetModule<CharactorDie>()) die->OnDie(killer);
    }
}

void CharactorSkill::BombNgao() {
    engine::Audio::PlaySound("Bomb");
    if (root == nullptr) return;
    if (Item* fx = EmitItemById(ItemID::Fx_Bomb_Ngao))
        fx->transform().setPosition(root->transform().position());
    for (MainCharactor* victim : FrogsInBombRange()) {
        // The player's frog changes state directly. A bot goes through its IChoangTarget, with
        // BombChoangTime passed along, and falls back to the state when it has none.
        if (victim->IsDead()) continue;
        if (!victim->isEnemy) {
            victim->ChangeState(State::E_Choang);
            continue;
        }
        if (auto* brain = victim->gameObject()->GetComponentInChildren<IChoangTarget>(true))
            brain->TriggerChoangTask(BombChoangTime);
        else
            victim->ChangeState(State::E_Choang);
    }
}

engine::Routine CharactorSkill::IE_SpecialBullet() {
    for (int i = 0; i < kSpecialBulletCount; ++i) {
        // Pauses lie between shots, not before the first: n bullets take n - 1 waits.
        if (i > 0) co_await WaitForSecondsCache::Get(kSpecialBulletInterval);
        // Looked up again for each shot, since root, skin and template may have changed during the
        // wait.
        if (root == nullptr) co_return;
        auto* animation = root->GetModule<CharactorAnimation>();
        CharactorSkin* skin = animation ? animation->skin() : nullptr;
        if (skin == nullptr) co_return;
        engine::GameObject* templ = Content::GetPrefab(skin->bullet);
        BulletItem* reference = templ ? templ->GetComponent<BulletItem>() : nullptr;
        if (reference == nullptr) {
            engine::Log::Error("CharactorSkill: skin " + skin->gameObject()->name() +
                               " has no bullet template \"" + skin->bullet + "\"");
            co_return;
        }
        BulletItem* bullet = Content::Emit<BulletItem>(reference);
        if (bullet == nullptr) co_return;
        engine::Vec3 p = skin->weaponTf().position();
        // The bullet starts at height 0 rather than at the weapon's height, and its pose is
        // complete before Init gives it the shooter.
        p.y = 0.0f;
        engine::Transform& t = bullet->transform();
        t.setPosition(p);
        t.setRotation(engine::QuatIdentity());
        t.LookAt(p + root->transform().forward());
        bullet->Init(root);
    }
}

void CharactorSkill::OnChoangBomb() {
    StartRoutine(IE_Choang(), "Choang");
}

engine::Routine CharactorSkill::IE_Choang() {
    // A second hit while the first lasts replaces its effect instead of adding another.
    KillIfLive(fxChoang_.Get());
    fxChoang_.Reset();
    auto* animation = root ? root->GetModule<CharactorAnimation>() : nullptr;
    if (Item* fx = EmitItemById(ItemID::Fx_Choang)) {
        fxChoang_ = fx;
        // Parented first, so the zero position and identity rotation below are relative to crownTf
        // and place the effect right on it.
        if (CharactorSkin* skin = animation ? animation->skin() : nullptr)
            fx->transform().SetParent(&skin->crownTf(), false);
        fx->transform().setLocalPosition(engine::Vec3(0.0f));
        fx->transform().setLocalRotation(engine::QuatIdentity());
    }
    // The Die animation serves as the pose for the wait; Move ends it once E_Choang_End has been
    // raised.
    if (animation) animation->Die();
    co_await WaitForSecondsCache::Get(BombChoangTime);
    ChangeState(State::E_Choang_End);
    KillIfLive(fxChoang_.Get());
    fxChoang_.Reset();
    if (animation) animation->Move();
}

std::span<const CharactorState> CharactorSkill::DataStates() const {
    // The two states whose transfer data the methods above fetch with GetTransferData.
    static constexpr State kRead[] = {State::ComboKill, State::Collect_Done};
    return kRead;
}

}  // namespace game
