#pragma once
// Serves Attack with nothing to do: frogs do not aim, their weapons swing all the time.
// The state is kept so templates and the animation can hang actions on it.
#include "game/characters/BaseCharactorModule.h"

namespace game {

class CharactorAttack : public BaseCharactorModule {
  public:
    template <class F>
    static void DescribeFields(F& f) {
        BaseCharactor::DescribeFields(f);
    }

    void Attack_Start() {}
    void Attack_Update() {}
    void Attack_Stop() {}
};

}  // namespace game
