#pragma once
// Scoring: meals add the item's point, kills arrive as PointUp. On the player's frog,
// kills within 2 s of each other build a combo (levels 1 to 4) that adds a bonus, shows
// the combo banner and raises ComboKill; a fifth combo kill starts over. Every change of
// the point recomputes the frog's size and jump distance.
#include "game/characters/BaseCharactorModule.h"

namespace game {

class CharactorPointUp : public BaseCharactorModule {
  public:
    static constexpr float MaxComboKillTime = 2.0f;  // seconds of the combo window

    float comboKillTime = -1.0f;  // seconds left in the window; below 0: closed
    int comboLevel = 0;           // 0..4
    bool isCombo = false;

    CharactorPointUp() { updatesEveryFrame_ = true; }  // the combo window runs down

    template <class F>
    static void DescribeFields(F& f) {
        BaseCharactor::DescribeFields(f);
    }

    void Init() override;
    void OnUpdate() override;
    void OnDestroy() override;

    void OnPointChanged();

    // ---- state actions
    void PointUp_Start();
    void OnCollectDone();

  private:
    bool IsPlayer() const;
    void ShowPoint(int point);

  protected:
    std::span<const State> DataStates() const override;
};

}  // namespace game
