#pragma once
// The sprint: while the jump button is held and stamina lasts, the frog runs at twice its
// speed, spending staminaFastMovePerSecond every 0.1 s (a negative catalogue value drains)
// and leaving fading afterimages every 0.3 s. The module holds FastMove and
// FastMove_Stop as its own states, so the speed is doubled and halved exactly once each.
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/characters/BaseCharactorModule.h"

namespace game {

class AfterimageEffect;
class Item;
class ParticleEffect;

class CharactorFastMove : public BaseCharactorModule {
  public:
    static constexpr float FillTime = 0.1f;   // seconds between stamina ticks
    static constexpr float GhostTime = 0.3f;  // seconds between afterimages

    // The skin's afterimage effect and its colour (the appearance module sets both; left
    // empty, the first AfterimageEffect in the frog is used).
    engine::Weak<AfterimageEffect> ghostFx;
    engine::Color ghostColor{1.0f};
    bool CanFastMove = true;
    engine::Weak<Item> fxRun;  // emitted on the first sprint, then kept
    engine::Weak<ParticleEffect> runParticle;
    // Not reset between sprints.
    float filledTime = 0.0f;
    float ghostTime = 0.0f;

    template <class F>
    static void DescribeFields(F& f) {
        BaseCharactor::DescribeFields(f);
        f.Field("ghostColor", &CharactorFastMove::ghostColor);
        f.Field("CanFastMove", &CharactorFastMove::CanFastMove);
    }

    void SetGhost(AfterimageEffect* effect, const engine::Color& color);

    void Init() override;

    // ---- state actions
    void InputJump_Start();
    void InputJump_Stop();
    void FastMove_Start();
    void StaminaFastMove_Update();
    void FastMove_Stop();
    void EnableFastMove() { CanFastMove = true; }
    void DisableFastMove() { CanFastMove = false; }

  private:
    AfterimageEffect* Ghost();
    void SpawnRunFx();
};

}  // namespace game
