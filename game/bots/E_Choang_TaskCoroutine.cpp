/*
 * Puts a stunned bot into its pose and back: SetData reads the duration, attaches the effect and
 * pins the bot, IE_Task waits the time out, and Done undoes the pose and the effect. SetData must
 * run first, since Done relies on the pointers it stores.
 */
#include "game/bots/E_Choang_TaskCoroutine.h"

#include "engine/core/Transform.h"
#include "game/bots/ChoangTask.h"
#include "game/characters/CharactorAnimation.h"
#include "game/characters/CharactorSkin.h"
#include "game/characters/ItemEmit.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/Item.h"
#include "game/foundation/WaitForSecondsCache.h"

namespace game {

void E_Choang_TaskCoroutine::SetData(MainCharactor* _main, FrogTask* _task) {
    TaskCoroutine::SetData(_main, _task);
    // A task of another type leaves duration at its default of 3 seconds.
    if (auto* choang = dynamic_cast<ChoangTask*>(_task)) duration = choang->duration;
    if (main == nullptr) return;
    charactorAnimation = main->GetModule<CharactorAnimation>();
    if (Item* fx = EmitItemById(ItemID::Fx_Choang)) {
        fxChoang = fx;
        CharactorSkin* skin = charactorAnimation ? charactorAnimation->skin() : nullptr;
        if (skin != nullptr) fx->transform().SetParent(&skin->crownTf(), false);
        fx->transform().setLocalPosition(engine::Vec3(0.0f));
        fx->transform().setLocalRotation(engine::QuatIdentity());
    }
    if (charactorAnimation != nullptr) charactorAnimation->Die();
    // The bot's own position becomes its destination, so it has nowhere left to walk.
    SetDestination(Position());
}

engine::Routine E_Choang_TaskCoroutine::IE_Task() {
    co_await WaitForSecondsCache::Get(duration);
}

void E_Choang_TaskCoroutine::Done() {
    if (charactorAnimation != nullptr) charactorAnimation->Move();
    // The effect may have gone back to the pool with a scene clean-up already.
    if (Item* fx = fxChoang.Get()) KillIfLive(fx);
    fxChoang = nullptr;
}

}  // namespace game
