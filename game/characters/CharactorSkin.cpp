/*
 * Turns the paths and clip data a skin carries into live objects for the modules that wear it.
 * Attachment points and effects are looked up by path on every call and not cached, so they follow
 * the current hierarchy. Only the afterimage is remembered, through a weak reference.
 */
#include "game/characters/CharactorSkin.h"

#include "engine/animation/Animator.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/characters/AfterimageEffect.h"

namespace game {

PB_COMPONENT(CharactorSkin);

// Slots the controller lacks are skipped, and so are names without a clip. Reset comes last so
// that the restart already sees the new overrides.
void CharactorSkin::DressAnimator(engine::AnimatorController& controller) const {
    controller.ClearOverrides();
    for (AnimationClipName name : AllAnimationClipNames()) {
        const std::string slot = ToString(name);
        if (!controller.HasSlot(slot)) continue;
        if (const engine::AnimationClip* clip = animData.GetClip(name))
            controller.SetOverride(slot, *clip);
    }
    controller.Reset();
}

engine::Animator* CharactorSkin::animator() const {
    return gameObject()->GetComponentInChildren<engine::Animator>(true);
}

// An empty path also ends in the warning, and the result is always a usable transform.
engine::Transform& CharactorSkin::Point(const std::string& path, const char* what) const {
    if (!path.empty())
        if (engine::Transform* t = transform().Find(path)) return *t;
    engine::Log::Warning(gameObject()->name() + ": skin has no " + what + " point \"" + path +
                         "\"; using the skin itself");
    return transform();
}

engine::GameObject* CharactorSkin::Effect(const std::string& path) const {
    if (path.empty()) return nullptr;
    engine::Transform* t = transform().Find(path);
    // Unlike an empty path, which quietly means no effect, a path that finds nothing is logged.
    // Callers must handle null in both cases.
    if (t == nullptr) {
        engine::Log::Warning(gameObject()->name() + ": skin has no effect \"" + path + "\"");
        return nullptr;
    }
    return t->gameObject();
}

engine::Transform& CharactorSkin::weaponTf() const {
    return Point(weaponTfPath, "weapon");
}
engine::Transform& CharactorSkin::eatTf() const {
    return Point(eatTfPath, "mouth");
}
engine::Transform& CharactorSkin::crownTf() const {
    return Point(crownTfPath, "crown");
}
engine::GameObject* CharactorSkin::objShield() const {
    return Effect(objShieldPath);
}
engine::GameObject* CharactorSkin::objBossFx() const {
    return Effect(objBossFxPath);
}

AfterimageEffect* CharactorSkin::ghost() {
    if (AfterimageEffect* g = ghost_.Get()) return g;
    // An afterimage already on the object is reused, so a second one is not added.
    AfterimageEffect* g = gameObject()->GetComponent<AfterimageEffect>();
    if (g == nullptr) g = gameObject()->AddComponent<AfterimageEffect>();
    ghost_ = g;
    return g;
}

}  // namespace game
