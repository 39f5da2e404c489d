/*
 * Decides whether a contact kills the frog and carries the death through to its removal. Contacts
 * arrive in OnNotSupportStart, which checks mortality and kill tags and passes them to OnDie, or
 * to OnDieTut in the tutorial. OnDie finds the killer, rewards it, raises Die, spills food and
 * starts IE_Dying, which removes the frog after two timed steps. Init makes the frog ready for a
 * new life, and OnStart ends its protection at once or after a delay. The isDying_ flag, cleared
 * in Init, keeps one life from dying twice.
 */
#include "game/characters/CharactorDie.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/physics/Collider.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/CharactorMatchLinks.h"
#include "game/characters/CharactorWeapon.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/StateAction.h"
#include "game/foundation/CollectionUtil.h"
#include "game/foundation/Item.h"
#include "game/foundation/TagManager.h"
#include "game/match/BulletItem.h"
#include "game/match/GameEvent.h"
#include "game/match/ItemSpawn.h"
#include "game/match/WeaponItem.h"
#include "game/profile/User.h"

namespace game {

PB_COMPONENT(CharactorDie);
PB_STATE_ACTION(CharactorDie, OnStart);
PB_STATE_ACTION(CharactorDie, ShieldOn);
PB_STATE_ACTION(CharactorDie, ShieldOff);

namespace {

constexpr float kHitEffectRise = 0.3f;

engine::Quat FacingOf(engine::Vec3 direction) {
    direction.y = 0.0f;
    // A zero vector cannot be normalized, for instance when killer and victim stand on the same
    // spot or one above the other.
    if (glm::length(direction) < 1e-6f) return engine::QuatIdentity();
    return glm::quatLookAtLH(glm::normalize(direction), engine::Vec3(0, 1, 0));
}

}  // namespace

// A boss is worth 200 whatever its point. Otherwise 0 gives nothing, 199 gives 50, 200 gives 100
// and 500 gives 150.
int CharactorDie::KillPoints(bool victimIsBoss, int victimPoint) {
    if (victimIsBoss) return 200;
    if (victimPoint <= 0) return 0;
    if (victimPoint < 200) return 50;
    if (victimPoint < 500) return 100;
    return 150;
}

int CharactorDie::SpillCount(int eaten) {
    if (eaten <= 0) return 0;
    // Halving rounds down, so a single food would otherwise spill nothing; 5 eaten spill 2.
    if (eaten == 1) return 1;
    return eaten / 2;
}

bool CharactorDie::BossReturns() {
    // Late in the match the time test fails first and no random number is drawn.
    return CharactorMatchLinks::PlayingTime() < kBossReturnBefore &&
           engine::Random::Range(0, 100) <= 30;
}

bool CharactorDie::canDie() const {
    // In the tutorial canDie_ is overruled: enemies can die at any time and the player's frog
    // cannot.
    if (root != nullptr && root->isTut) return root->isEnemy;
    return canDie_;
}

void CharactorDie::setCanDie(bool v) {
    // While PlayCount is 0, enemies are mortal from the start, even when the caller asks for
    // protection.
    if (root != nullptr && root->isEnemy && User::Instance().Item(ItemID::PlayCount) == 0) v = true;
    canDie_ = v;
    // Listeners get the effective answer of canDie(), which may differ from v in the tutorial. The
    // first argument is true while the frog is protected, the second for a boss that can die.
    const bool mortal = canDie();
    onProtectionLook.Invoke(!mortal, root != nullptr && root->isBoss && mortal);
}

void CharactorDie::Init() {
    killTags.clear();
    if (data)
        for (TagID tag : data->killTags) killTags.push_back(TagManager::Get(tag));
    // Without this reset OnDie would turn away each later death of a reused frog.
    isDying_ = false;
    setCanDie(root != nullptr && root->isTut);
}

void CharactorDie::OnStart() {
    // A respawned enemy gets no protection time; the others wait out startProtect, or 0 seconds
    // without a record.
    if (root != nullptr && root->isEnemy && root->isReSpawn) {
        setCanDie(true);
        return;
    }
    const float seconds = data ? data->startProtect.Value() : 0.0f;
    if (gameObject()->activeInHierarchy()) StartCoroutine(IE_Protect(seconds), "Protect");
}

engine::Routine CharactorDie::IE_Protect(float seconds) {
    co_await engine::WaitForSeconds{seconds};
    setCanDie(true);
}

void CharactorDie::OnNotSupportStart(State state, const TransferDataPtr& transferData) {
    if (state != State::Collider || !canDie()) return;
    const auto* contact = AsData<CollierTransferData>(transferData);
    // The contact holds its collider weakly, so it may be gone by the time it is handled.
    engine::Collider* col = contact ? contact->col.Get() : nullptr;
    if (col == nullptr) return;
    if (std::find(killTags.begin(), killTags.end(), col->gameObject()->tag()) == killTags.end())
        return;
    if (root != nullptr && root->isTut) {
        OnDieTut(col);
        return;
    }
    OnDie(col);
}

// Looks for a weapon above the collider first, then for a bullet. Null means a death without a
// known killer, which OnDie still carries out. The byBullet pointer must not be null, as it is
// written in every case.
MainCharactor* CharactorDie::KillerOf(engine::Collider* killerCol, bool* byBullet) {
    *byBullet = false;
    if (killerCol == nullptr) return nullptr;
    engine::GameObject* o = killerCol->gameObject();
    if (auto* weapon = o->GetComponentInParent<WeaponItem>())
        if (auto* holder = dynamic_cast<CharactorWeapon*>(weapon->charactorWeapon()))
            if (holder->root != nullptr) return holder->root;
    if (auto* bullet = o->GetComponentInParent<BulletItem>())
        if (auto* thrower = bullet->Root<MainCharactor>()) {
            *byBullet = true;
            return thrower;
        }
    return nullptr;
}

// Needs a non-null root, which OnDie has checked. A victim with 350 points brings 100 through
// PointUp; one with 0 brings no PointUp but still counts in killedFrog.
void CharactorDie::Reward(MainCharactor& killer) {
    const bool victimIsBoss = root->isBoss;
    const int points = KillPoints(victimIsBoss, data ? data->point.Value() : 0);
    if (points > 0)
        killer.ChangeState(
            State::PointUp, State::None, nullptr,
            std::make_shared<PointUpTransferData>(points, PointUpTransferData::Reason::Kill_Frog));
    if (killer.data) {
        killer.data->killedFrog.SetValue(killer.data->killedFrog.Value() + 1);
        if (victimIsBoss) killer.data->killedBoss.SetValue(killer.data->killedBoss.Value() + 1);
    }
    auto* weapon = killer.GetModule<CharactorWeapon>();
    if (!killer.isEnemy) {
        CharactorMatchLinks::LightHaptic();
        if (weapon) weapon->Attack();
    } else if (killer.isBoss) {
        if (weapon) weapon->Attack();
    }
}

void CharactorDie::SpillFood() {
    if (!data) return;
    // Seven foods eaten spill three. Special foods are not in eatFoods, so they never come back
    // this way.
    const int count = SpillCount(static_cast<int>(data->eatFoods.size()));
    if (count == 0) return;
    const std::vector<ItemID> spilled = CollectionUtil::GetRandom(data->eatFoods, count);
    CharactorMatchLinks::SpawnFoodWhenDie(spilled, root->transform().position());
}

void CharactorDie::OnDie(engine::Collider* killerCol) {
    // Once per life, and never for a frog that has finished the match.
    if (root == nullptr || isDying_ || root->IsDead()) return;
    // The debug switch guards the death itself, whatever brings it (a swing, a bullet, a
    // bomb).
    if (!root->isEnemy && CharactorMatchLinks::NeverDie()) return;
    bool byBullet = false;
    MainCharactor* killer = KillerOf(killerCol, &byBullet);
    if (killer == root) return;  // its own weapon or bullet
    // Set before anything is announced, so a further contact raised by the calls below returns
    // early.
    isDying_ = true;
    CharactorMatchLinks::FrogDied(*root, killer);

    if (killer != nullptr) {
        if (byBullet)
            if (auto* bullet = killerCol->gameObject()->GetComponentInParent<BulletItem>())
                bullet->Hit();
        Reward(*killer);
    }
    ChangeState(State::Die);
    SpillFood();
    if (!root->isEnemy) {
        if (killer != nullptr)
            if (auto* weapon = killer->GetModule<CharactorWeapon>()) weapon->Attack();
        CharactorMatchLinks::LightHaptic();
    }
    // Points from the killer to the victim: a killer at (0,0,0) and a victim at (3,0,0) turn the
    // effect towards +x. Without a killer it faces the frog's back.
    const engine::Vec3 direction =
        killer != nullptr ? root->transform().position() - killer->transform().position()
                          : -root->transform().forward();
    if (gameObject()->activeInHierarchy()) StartCoroutine(IE_Dying(), "Dying");
    StartHitEffect(direction);
}

void CharactorDie::OnDieTut(engine::Collider* killerCol) {
    if (root == nullptr || killerCol == nullptr) return;
    auto* weapon = killerCol->gameObject()->GetComponentInParent<WeaponItem>();
    auto* holder = weapon ? dynamic_cast<CharactorWeapon*>(weapon->charactorWeapon()) : nullptr;
    // The tutorial death gives no reward, spills no food and does not start IE_Dying, so this path
    // does not remove the frog. It looks at weapons alone for the direction.
    ChangeState(State::DieTut);
    const engine::Vec3 direction =
        holder != nullptr && holder->root != nullptr
            ? root->transform().position() - holder->root->transform().position()
            : -root->transform().forward();
    StartHitEffect(direction);
}

void CharactorDie::StartHitEffect(const engine::Vec3& direction) {
    Item* fx = ItemSpawn::Emit<Item>(ItemID::Fx_Chem);
    if (fx == nullptr) return;
    engine::Transform& t = fx->transform();
    t.setPosition(transform().position() + engine::Vec3(0.0f, kHitEffectRise, 0.0f));
    t.setLocalScale(engine::Vec3(data ? data->scale.Value() : 1.0f));
    t.setRotation(FacingOf(direction));
    // The effect outlives the frog's dying second, so it times itself.
    if (fx->gameObject()->activeInHierarchy())
        fx->StartCoroutine(IE_KillAfter(fx, kHitEffectTime), "HitEffect");
}

engine::Routine CharactorDie::IE_KillAfter(engine::Component* owner, float seconds) {
    co_await engine::WaitForSeconds{seconds};
    // A component that is not live content is left alone. The raw pointer must last through the
    // wait, which is why StartHitEffect runs this on the effect itself.
    if (auto* live = dynamic_cast<ILiveContent*>(owner)) live->Kill();
}

engine::Routine CharactorDie::IE_Dying() {
    co_await engine::WaitForSeconds{kDyingStep};
    Item* fx = ItemSpawn::Emit<Item>(ItemID::Fx_Die);
    if (fx != nullptr) {
        // The skin's weapon point, where the appearance module hangs the weapon module.
        engine::Transform* point = nullptr;
        if (auto* weapon = root->GetModule<CharactorWeapon>()) point = &weapon->transform();
        engine::Transform& t = fx->transform();
        // Attached without keeping its world placement, then reset locally, so the effect sits
        // exactly on the point and follows it.
        t.SetParent(point != nullptr ? point : &root->transform(), false);
        t.setLocalPosition(engine::Vec3(0.0f));
        t.setLocalRotation(engine::QuatIdentity());
        t.setLocalScale(engine::Vec3(1.0f));
    }
    // Held weakly across the wait, since the effect may be destroyed meanwhile. It is killed
    // before the frog because it hangs on the frog's own objects.
    engine::Weak<Item> effect(fx);
    co_await engine::WaitForSeconds{kDyingStep};
    if (Item* e = effect.Get()) e->Kill();

    MainCharactor* frog = root;
    // Tested before isEnemy because a boss can be an enemy too; in the other order such a boss
    // would be killed as an ordinary enemy and could not return.
    if (frog->isBoss) {
        frog->DestroyObj();
        if (CharactorMatchLinks::PlayingTime() < kBossReturnBefore &&
            engine::Random::Range(0, 100) <= 30)
            CharactorMatchLinks::SpawnBossDelay(kBossReturnDelay);
    } else if (!frog->isEnemy) {
        frog->Kill();
        GameEvent::OnGameManagerMessage.Invoke(CharactorMessageID::PlayerDie);
    } else {
        // The frog is taken away before the message goes out, so its listeners run after the kill.
        frog->Kill();
        GameEvent::OnAllCharactorMessage.Invoke(CharactorMessageID::EnemyDie);
    }
}

}  // namespace game
