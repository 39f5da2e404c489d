#pragma once
// Stamina: refilled by staminaFillPerSecond once per full second while the module is in
// StaminaAutoFill, changed by StaminaChange (jumps, skills) and refilled by every meal by
// the food's point. Stamina never leaves [0, maxStamina].
#include "game/characters/BaseCharactorModule.h"

namespace game {

class CharactorData_SO;

class CharactorStamina : public BaseCharactorModule {
  public:
    static constexpr float FillTime = 1.0f;  // seconds between refills

    float filledTime = 0.0f;  // seconds since the last refill

    template <class F>
    static void DescribeFields(F& f) {
        BaseCharactor::DescribeFields(f);
    }

    bool enableAutoFill() const { return enableAutoFill_; }
    void setEnableAutoFill(bool v) { enableAutoFill_ = v; }

    // The one way stamina is written: clamped to [0, maxStamina].
    static void SetStamina(CharactorData_SO& data, float value);

    void Init() override;

    // ---- state actions
    void StaminaAutoFill_Update();
    void StaminaChange_Start();
    void OnCollectDone();
    void EnableAutoFill() { setEnableAutoFill(true); }
    void DisableAutoFill() { setEnableAutoFill(false); }

  private:
    bool enableAutoFill_ = true;

  protected:
    std::span<const State> DataStates() const override;
};

}  // namespace game
