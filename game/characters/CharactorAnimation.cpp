/*
 * Dresses a frog in a skin and plays its poses and timed entry. Init loads the skin first, because
 * the weapon, the mouth, the sprint's ghost, the protection effects and the crown all depend on
 * it. The skin, crown and die module are held weakly and looked up at each use, so most steps
 * simply do nothing when one is gone. Later changes arrive through listeners on the rank and on
 * the die module, which Init renews and OnDestroy removes.
 */
#include "game/characters/CharactorAnimation.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Audio.h"
#include "game/characters/CharactorCells.h"
#include "game/characters/CharactorCollect.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/CharactorDie.h"
#include "game/characters/CharactorFastMove.h"
#include "game/characters/CharactorSkin.h"
#include "game/characters/CharactorWeapon.h"
#include "game/characters/ItemEmit.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/StateAction.h"
#include "game/foundation/WaitForSecondsCache.h"
#include "game/match/FxClaimItem.h"
#include "game/match/GameEvent.h"
#include "game/match/GameManager.h"

namespace game {

PB_COMPONENT(CharactorAnimation);
PB_STATE_ACTION(CharactorAnimation, Idle);
PB_STATE_ACTION(CharactorAnimation, Move);
PB_STATE_ACTION(CharactorAnimation, FastMove);
PB_STATE_ACTION(CharactorAnimation, Die);
PB_STATE_ACTION(CharactorAnimation, Win);
PB_STATE_ACTION(CharactorAnimation, Lose);
PB_STATE_ACTION(CharactorAnimation, DieTut);
PB_STATE_ACTION(CharactorAnimation, AnimationAppear);

engine::Animator* CharactorAnimation::animator() const {
    CharactorSkin* s = skin();
    return s ? s->animator() : nullptr;
}

void CharactorAnimation::Init() {
    LoadSkin();
    if (CharactorSkin* s = skin()) {
        if (root != nullptr) {
            // The weapon takes the scale of the skin's point, while the mouth keeps its own local
            // scale.
            PlaceOnPoint(root->GetModule<CharactorWeapon>(), s->weaponTf(), true);
            PlaceOnPoint(root->GetModule<CharactorCollect>(), s->eatTf(), false);
            // The sprint leaves its afterimages from this skin, in its colour.
            if (auto* fastMove = root->GetModule<CharactorFastMove>())
                fastMove->SetGhost(s->ghost(), s->ghostColor);
        }
    }
    if (root != nullptr)
        if (auto* die = root->GetModule<CharactorDie>()) {
            // Removing first keeps a repeated Init from leaving two handlers for the same object.
            die->onProtectionLook.Remove(this);
            dieModule_ = die;
            die->onProtectionLook.Add(
                this, [this](bool shield, bool bossFx) { ShowProtection(shield, bossFx); });
            // Sets the look for the present state, without waiting for the next event. A boss that
            // cannot die shows only the shield; once it can die, only the boss effect.
            ShowProtection(!die->canDie(), root->isBoss && die->canDie());
        }
    // No real rank is -1, so UpdateCrown gets past its check for an unchanged rank and makes the
    // crown again on the new skin, even if the frog is still first.
    prevRank = -1;
    UpdateCrown();
    if (data) {
        data->rank.RemoveListener(this);
        ListenCell(data->rank, this, [this](const int&) { UpdateCrown(); });
    }
}

void CharactorAnimation::ShowProtection(bool shield, bool bossFx) {
    CharactorSkin* s = skin();
    if (s == nullptr) return;
    if (engine::GameObject* o = s->objShield()) o->SetActive(shield);
    if (engine::GameObject* o = s->objBossFx()) o->SetActive(bossFx);
}

void CharactorAnimation::PlaceOnPoint(BaseCharactorModule* module, engine::Transform& point,
                                      bool resetScale) {
    if (module == nullptr || root == nullptr) return;
    engine::Transform& t = module->transform();
    // A module on the frog's own object (or above the point) cannot hang from the skin.
    if (&t == &root->transform() || point.IsChildOf(&t)) {
        engine::Log::Error(root->gameObject()->name() + ": " + module->typeName() +
                           " must sit on a child object to follow the skin");
        return;
    }
    t.SetParent(&point, false);
    t.setLocalPosition(engine::Vec3(0.0f));
    t.setLocalRotation(engine::QuatIdentity());
    if (resetScale) t.setLocalScale(engine::Vec3(1.0f));
}

void CharactorAnimation::LoadSkin() {
    if (CharactorSkin* old = skin_.Get()) {
        // The frog's own parts hang from the old skin's points: they come home first, so
        // the pooled skin never carries them to another frog.
        if (root != nullptr)
            for (BaseCharactorModule* m :
                 {static_cast<BaseCharactorModule*>(root->GetModule<CharactorWeapon>()),
                  static_cast<BaseCharactorModule*>(root->GetModule<CharactorCollect>())})
                if (m != nullptr && m->transform().IsChildOf(&old->transform()))
                    m->transform().SetParent(&transform(), false);
        KillIfLive(old);
    }
    // Cleared before anything can fail, so each early return below leaves the frog without a skin
    // rather than with the old one.
    skin_.Reset();
    if (!data) return;
    Item* item = EmitItemById(data->frogID);
    // The cast gives null both for a missing item and for one of another type. Only the second has
    // something to kill, or the stray item would stay in the scene.
    auto* s = dynamic_cast<CharactorSkin*>(item);
    if (s == nullptr) {
        if (item != nullptr) {
            engine::Log::Error("CharactorAnimation: the template of the frog's id is no skin");
            item->Kill();
        }
        return;
    }
    skin_ = s;
    engine::Transform& t = s->transform();
    // A pooled skin may come with the placement of its last use, so its local position, scale and
    // rotation are all set again under the new parent.
    t.SetParent(&transform(), false);
    t.setLocalPosition(engine::Vec3(0.0f));
    t.setLocalScale(engine::Vec3(1.0f));
    t.setLocalRotation(engine::QuatIdentity());
    // Must come after skin_ is set, as both skin() and animator() read it.
    LoadAnimation();
}

void CharactorAnimation::LoadAnimation() {
    CharactorSkin* s = skin();
    engine::Animator* a = animator();
    if (s == nullptr || a == nullptr) return;
    // A worn skin starts from its default pose, as a freshly made body would.
    s->DressAnimator(a->controller());
}

// The clip is found by the text of the enumerator, so the controller's state names must match
// ToString. The length returned is that of the whole clip; the 0.25 s cross-fade is not taken off.
float CharactorAnimation::PlayAnim(AnimationClipName name) {
    engine::Animator* a = animator();
    if (a == nullptr) return 0.0f;
    const std::string state = ToString(name);
    a->CrossFade(state, kCrossFadeSeconds);
    return a->controller().ClipLength(state);
}

void CharactorAnimation::UpdateCrown() {
    if (!data) return;
    const int rank = data->rank.Value();
    if (rank == prevRank) return;
    // Recorded before the crown is made, so a crown that could not be made is not tried again
    // until the rank changes or Init runs.
    prevRank = rank;
    // The old crown goes whatever the new rank is: from 1 to 2 it is replaced, from 1 to 4 the
    // switch returns and the frog stays bare.
    KillIfLive(crown_.Get());
    crown_.Reset();
    ItemID id = ItemID::None;
    switch (rank) {
        case 1:
            id = ItemID::CrownVang;
            break;
        case 2:
            id = ItemID::CrownBac;
            break;
        case 3:
            id = ItemID::CrownDong;
            break;
        default:
            return;
    }
    CharactorSkin* s = skin();
    if (s == nullptr) return;
    Item* c = EmitItemById(id);
    if (c == nullptr) return;
    crown_ = c;
    c->transform().SetParent(&s->crownTf(), false);
    c->transform().setLocalPosition(engine::Vec3(0.0f));
    c->transform().setLocalRotation(engine::QuatIdentity());
}

void CharactorAnimation::AnimationAppear() {
    StartCoroutine(IE_Appear(), "Appear");
}

engine::Routine CharactorAnimation::IE_Appear() {
    co_await WaitForSecondsCache::Get(kAppearSoundDelay);
    engine::Audio::PlaySound("Keu");
    co_await WaitForSecondsCache::Get(kAppearDuration);
    // Checked only after the waits, as everything below reads the root.
    if (root == nullptr) co_return;
    GameManager* manager = GameManager::Instance();
    // Without a manager the match counts as not running, so a frog on its first spawn plays Idle
    // instead of getting Start.
    const bool playing = manager != nullptr && manager->gameState() == GameState::Playing;
    if (root->isReSpawn || playing)
        ChangeState(State::Start);
    else
        Idle();
    ChangeState(State::Animation_Appear_Done);
    if (root->isEnemy || root->isTut) co_return;
    if (root->isReSpawn) {
        ChangeState(State::Move);
        co_return;
    }
    engine::Audio::PlaySound("GO");
    // The text is optional: without the effect object the wait and the start of the match still
    // follow.
    if (FxClaimItem* fx = FxClaimItem::Instance()) fx->Ready("FIGHT", engine::Color(1.0f));
    co_await WaitForSecondsCache::Get(kFightDelay);
    // Sent before Move, so listeners learn of the start before the player's modules are told to
    // move.
    GameEvent::OnGameManagerMessage.Invoke(CharactorMessageID::StartGame);
    ChangeState(State::Move);
}

void CharactorAnimation::DieTut() {
    StartCoroutine(IE_DieTut(), "DieTut");
}

// Only the poses play: no state change is raised, so the machines do not enter Die and the frog
// goes on taking changes after it returns to Idle.
engine::Routine CharactorAnimation::IE_DieTut() {
    engine::Audio::PlaySound("CaiChoi");
    Die();
    co_await WaitForSecondsCache::Get(kDieTutRecover);
    Idle();
}

// Both handlers capture this object, so they must be gone before it is. The die module may have
// been destroyed earlier, hence the weak lookup.
void CharactorAnimation::OnDestroy() {
    if (data) data->rank.RemoveListener(this);
    if (CharactorDie* die = dieModule_.Get()) die->onProtectionLook.Remove(this);
    BaseCharactorModule::OnDestroy();
}

}  // namespace game
