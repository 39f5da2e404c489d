#pragma once
// Item targeting: every autoTargetDelay seconds the frog looks for an available item in
// reach (anything closer than half its jump distance, or within the jump distance and the
// cone of autoTargetAngle in front), claims the first one so no other frog takes it, and
// raises Collect. Each meal stops the scan; AutoTarget starts it again.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/characters/BaseCharactorModule.h"

namespace game {

class ConeDisplay;
class Item;

class CharactorAutoTarget : public BaseCharactorModule {
  public:
    static constexpr float kConeStartDistance = 0.5f;

    engine::Weak<ConeDisplay> coneVisual;  // the first ConeDisplay of the frog; may be absent

    template <class F>
    static void DescribeFields(F& f) {
        BaseCharactor::DescribeFields(f);
    }

    bool canDectect() const { return canDectect_; }
    void setCanDectect(bool v);

    void Init() override;
    void OnDestroy() override;
    void OnJumpDistanceChanged();

    // Whether the item counts as in reach of the frog now.
    bool InRange(const Item& target) const;

    // ---- state actions
    void AutoTarget_Start();
    void AutoTarget_Stop();
    void ForceStop();
    void ForceRestart();

  private:
    engine::Routine IE_Scan();
    // True when a meal was started.
    bool Scan();
    void ShowCone(bool show);
    bool canDectect_ = true;
};

}  // namespace game
