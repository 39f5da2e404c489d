/*
 * Runs the sprint as a pair of states: a press asks for FastMove, and a release or empty stamina
 * asks for FastMove_Stop. Entering the sprint doubles the shared moveSpeed and starts the run
 * effect, the update drains stamina and drops afterimages on two separate timers, and the stop
 * halves the speed again. The start and stop actions must therefore run in pairs, since neither
 * remembers the speed it found. The effect item and the afterimage source are held weakly and
 * looked up again when they are gone.
 */
#include "game/characters/CharactorFastMove.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Audio.h"
#include "game/characters/AfterimageEffect.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/CharactorStamina.h"
#include "game/characters/MainCharactor.h"
#include "game/characters/ParticleEffect.h"
#include "game/characters/StateAction.h"
#include "game/foundation/Item.h"
#include "game/match/ItemSpawn.h"

namespace game {

PB_COMPONENT(CharactorFastMove);
PB_STATE_ACTION(CharactorFastMove, InputJump_Start);
PB_STATE_ACTION(CharactorFastMove, InputJump_Stop);
PB_STATE_ACTION(CharactorFastMove, FastMove_Start);
PB_STATE_ACTION(CharactorFastMove, StaminaFastMove_Update);
PB_STATE_ACTION(CharactorFastMove, FastMove_Stop);
PB_STATE_ACTION(CharactorFastMove, EnableFastMove);
PB_STATE_ACTION(CharactorFastMove, DisableFastMove);

namespace {
constexpr const char* kSprintSound = "Jump";
}

void CharactorFastMove::SetGhost(AfterimageEffect* effect, const engine::Color& color) {
    ghostFx = effect;
    ghostColor = color;
}

void CharactorFastMove::Init() {}

// The cached effect counts only while it is active and still sits under this frog's root.
// Otherwise the search result replaces ghostFx, even one given through SetGhost; a failed search
// stores null, so the next afterimage searches again.
AfterimageEffect* CharactorFastMove::Ghost() {
    if (root == nullptr) return nullptr;
    // A skin of an earlier life went back to the pool with its effect: look again.
    if (AfterimageEffect* g = ghostFx.Get())
        if (g->gameObject()->activeInHierarchy() && g->transform().IsChildOf(&root->transform()))
            return g;
    AfterimageEffect* found = root->gameObject()->GetComponentInChildren<AfterimageEffect>(true);
    ghostFx = found;
    return found;
}

void CharactorFastMove::InputJump_Start() {
    if (!CanFastMove || !data) return;
    if (data->stamina.Value() < data->staminaFastMovePerSecond.Value()) return;
    if (GetState() == State::FastMove) return;
    ChangeState(State::FastMove);
}

void CharactorFastMove::InputJump_Stop() {
    // Only a running sprint is stopped. When stamina ran out first, the state has already left
    // FastMove, so letting go of the button later does not ask for a second halving of the speed.
    if (GetState() == State::FastMove) ChangeState(State::FastMove_Stop);
}

void CharactorFastMove::SpawnRunFx() {
    // A live effect from an earlier sprint is reused, so repeated sprints do not pile up items
    // under the frog.
    if (fxRun) return;
    Item* fx = ItemSpawn::Emit<Item>(ItemID::Fx_Run);
    if (fx == nullptr) return;
    engine::Transform& t = fx->transform();
    t.SetParent(&transform(), false);
    // Whatever pose the item came with is replaced, which puts the effect at this module's origin,
    // unrotated and at scale 1.
    t.setLocalRotation(engine::QuatIdentity());
    t.setLocalPosition(engine::Vec3(0.0f));
    t.setLocalScale(engine::Vec3(1.0f));
    fxRun = fx;
    runParticle = fx->gameObject()->GetComponentInChildren<ParticleEffect>(true);
}

void CharactorFastMove::FastMove_Start() {
    if (!data) return;
    // The factor applies to the current value, with no saved original: 3 becomes 6 here and
    // FastMove_Stop turns 6 back into 3.
    data->moveSpeed.SetValue(data->moveSpeed.Value() * 2.0f);
    SpawnRunFx();
    if (ParticleEffect* p = runParticle.Get()) p->Play();
    if (root != nullptr && !root->isEnemy) {
        // The sound keeps this predicate after the method returns, so it holds the module weakly:
        // a destroyed module ends the sound just as leaving FastMove does.
        engine::Weak<CharactorFastMove> self(this);
        engine::Audio::PlaySoundWhile(kSprintSound, [self] {
            CharactorFastMove* m = self.Get();
            return m != nullptr && m->GetState() == State::FastMove;
        });
    }
}

void CharactorFastMove::StaminaFastMove_Update() {
    if (!data) return;
    const float dt = engine::Time::deltaTime();
    filledTime += dt;
    // At most one tick is paid per call and the remainder is dropped. With frames of 0.04 s the
    // timer reads 0.04, 0.08, 0.12, so a tick falls on every third frame.
    if (filledTime >= FillTime) {
        filledTime = 0.0f;
        CharactorStamina::SetStamina(
            *data, data->stamina.Value() + data->staminaFastMovePerSecond.Value());
        if (data->stamina.Value() <= 0.0f) {
            ChangeState(State::FastMove_Stop);
            // Returning here leaves the afterimage timer alone, so the frame that exhausts the
            // stamina spawns no ghost.
            return;
        }
    }
    ghostTime += dt;
    if (ghostTime >= GhostTime) {
        ghostTime = 0.0f;
        if (AfterimageEffect* ghost = Ghost()) {
            AfterimageEffect::Look look;
            look.color = ghostColor;
            look.fresnelStrength = 1.2f;
            look.fresnelColorStrength = 1.0f;
            look.alpha = 0.7f;
            look.fadeOutTime = 0.5f;
            look.mainTextureStrength = 0.0f;
            ghost->Spawn(look);
        }
    }
}

void CharactorFastMove::FastMove_Stop() {
    if (data) data->moveSpeed.SetValue(data->moveSpeed.Value() * 0.5f);
    if (ParticleEffect* p = runParticle.Get()) p->Stop();
}

}  // namespace game
