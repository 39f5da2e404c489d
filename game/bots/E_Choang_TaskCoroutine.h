#pragma once
// The stun forced on a bot: it stands where it is in its stunned pose, with the stun
// effect over its head, for the duration its ChoangTask carries.
#include "engine/core/Object.h"
#include "game/bots/TaskCoroutine.h"

namespace game {

class CharactorAnimation;
class Item;

class E_Choang_TaskCoroutine : public TaskCoroutine {
  public:
    engine::Weak<Item> fxChoang;
    float duration = 3.0f;  // seconds; replaced by the ChoangTask's
    CharactorAnimation* charactorAnimation = nullptr;

    void SetData(MainCharactor* _main, FrogTask* _task) override;
    engine::Routine IE_Task() override;
    void Done() override;
};

}  // namespace game
