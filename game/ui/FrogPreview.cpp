/*
 * Shows a frog with its weapon, playing a chosen clip. Init loads the skin, hangs the weapon from
 * its hand and starts the clip, in that order, since each step uses what the one before it left.
 * Skins come from the pool or are private copies of a prefab, and skinPooled_ records which, so
 * that release returns or destroys them accordingly.
 */
#include "game/ui/FrogPreview.h"

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/characters/CharactorSkin.h"
#include "game/characters/ItemEmit.h"
#include "game/foundation/Content.h"
#include "game/foundation/ContentPoolable.h"
#include "game/match/ItemType.h"
#include "game/match/WeaponItem.h"
#include "game/profile/User.h"

namespace game {

PB_COMPONENT(FrogPreview);

namespace {

std::string NameOf(ItemID id) {
    const auto name = ItemIDName(id);
    return name ? std::string(*name) : std::to_string(static_cast<int>(id));
}

void PlaceUnder(engine::Transform& child, engine::Transform& parent, const engine::Quat& rotation) {
    child.SetParent(&parent, false);
    child.setLocalPosition(engine::Vec3(0.0f));
    child.setLocalScale(engine::Vec3(1.0f));
    child.setLocalRotation(rotation);
}

// The pooled item of exactly this id: the registry hands out a stand-in for an id no
// template carries, which a preview must not show as if it were the item.
template <class T>
T* EmitExactly(ItemID id) {
    if (id == ItemID::None) return nullptr;
    Item* item = ContentPoolable::Emit(id);
    if (item == nullptr) return nullptr;
    auto* typed = dynamic_cast<T*>(item);
    // A wrong item was already taken from the pool, so it is killed before reporting failure.
    if (typed == nullptr || item->id != id) {
        item->Kill();
        return nullptr;
    }
    return typed;
}

}  // namespace

void FrogPreview::Init(ItemID frog, ItemID weaponItem, AnimationClipName clipName, bool fromPool) {
    frogID = frog;
    weaponID = weaponItem;
    isFromPool = fromPool;
    engine::Log::Info("Frog Preview " + NameOf(frog) + " " + NameOf(weaponItem));
    LoadSkin();
    LoadWeapon();
    PlayAnim(clipName);
}

// Sets skinPooled_ before any attempt, so the flag matches the source even when nothing is found.
CharactorSkin* FrogPreview::MakeSkin(ItemID frog) {
    if (isFromPool) {
        skinPooled_ = true;
        return EmitExactly<CharactorSkin>(frog);
    }
    skinPooled_ = false;
    CharactorSkin* templ =
        Content::GetPrefab<CharactorSkin>([frog](CharactorSkin* s) { return s->id == frog; });
    if (templ == nullptr) return nullptr;
    engine::GameObject* copy = engine::GameObject::Instantiate(*templ->gameObject());
    return copy ? copy->GetComponent<CharactorSkin>() : nullptr;
}

void FrogPreview::LoadSkin() {
    ReleaseSkin();
    CharactorSkin* s = MakeSkin(frogID);
    if (s == nullptr) {
        engine::Log::Warning("+++++++++ Load fail skin " + NameOf(frogID));
        // The fallback is pooled even when isFromPool is false. The flag must say so, or
        // ReleaseSkin would destroy a pool object.
        skinPooled_ = true;
        s = EmitExactly<CharactorSkin>(User::Instance().usingFrog());
    }
    if (s == nullptr) return;
    skin = s;
    PlaceUnder(s->transform(), transform(), engine::QuatIdentity());
    if (engine::GameObject* o = s->objShield()) o->SetActive(false);
    if (engine::GameObject* o = s->objBossFx()) o->SetActive(false);
    animator = s->animator();
    if (engine::Animator* a = animator.Get()) {
        // The old value is saved because a pooled skin goes back to other users. Ignoring the time
        // scale keeps the preview moving while the game is paused.
        skinIgnoredTimeScale_ = a->ignoreTimeScale;
        a->ignoreTimeScale = true;
    }
    LoadAnimation();
}

void FrogPreview::LoadAnimation() {
    CharactorSkin* s = skin.Get();
    engine::Animator* a = animator.Get();
    if (s == nullptr || a == nullptr) return;
    s->DressAnimator(a->controller());
}

void FrogPreview::LoadWeapon() {
    ReleaseWeapon();
    WeaponItem* w = EmitExactly<WeaponItem>(weaponID);
    if (w == nullptr) {
        engine::Log::Warning("+++++++++ Load fail weapon " + NameOf(weaponID));
        // The player's equipped weapon stands in; weaponID still holds the id that was asked for.
        w = EmitExactly<WeaponItem>(User::Instance().usingWeapon());
    }
    if (w == nullptr) return;
    weapon = w;
    // Shown, never swung: its hit colliders stay off.
    w->Active(false);
    CharactorSkin* s = skin.Get();
    // Without a skin the weapon hangs from the preview itself.
    engine::Transform& hand = s != nullptr ? s->weaponTf() : transform();
    PlaceUnder(w->transform(), hand,
               engine::QuatFromEulerDegrees(engine::Vec3(0.0f, kWeaponYaw, 0.0f)));
}

// The weak reference can outlive the wearing: a pooled skin may have been killed or taken
// elsewhere. Only one that is active and still under this preview counts.
CharactorSkin* FrogPreview::wornSkin() const {
    CharactorSkin* s = skin.Get();
    if (s == nullptr || !s->gameObject()->activeInHierarchy() ||
        !s->transform().IsChildOf(&transform()))
        return nullptr;
    return s;
}

WeaponItem* FrogPreview::wornWeapon() const {
    WeaponItem* w = weapon.Get();
    if (w == nullptr || !w->gameObject()->activeInHierarchy() ||
        !w->transform().IsChildOf(&transform()))
        return nullptr;
    return w;
}

// Returns the clip's length, or 0 without an animator; the clip name is recorded either way.
float FrogPreview::PlayAnim(AnimationClipName clipName) {
    clip = clipName;
    engine::Animator* a = animator.Get();
    if (a == nullptr) return 0.0f;
    const std::string state = ToString(clipName);
    a->Play(state);
    return a->controller().ClipLength(state);
}

void FrogPreview::ReleaseWeapon() {
    if (WeaponItem* w = weapon.Get()) KillIfLive(w);
    weapon.Reset();
}

void FrogPreview::ReleaseSkin() {
    // The weapon hangs from the skin's hand: it goes home first.
    ReleaseWeapon();
    if (CharactorSkin* s = skin.Get()) {
        // Restored before the skin is handed back, while the animator reference is still held.
        if (engine::Animator* a = animator.Get()) a->ignoreTimeScale = skinIgnoredTimeScale_;
        if (skinPooled_)
            KillIfLive(s);
        else
            engine::GameObject::Destroy(s->gameObject());
    }
    skin.Reset();
    animator.Reset();
}

void FrogPreview::OnDisable() {
    ReleaseSkin();
}

// Repeats the release harmlessly if OnDisable already ran, as the references are empty by then.
void FrogPreview::OnDestroy() {
    ReleaseSkin();
}

}  // namespace game
