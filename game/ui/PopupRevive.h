#pragma once
// Offered once a match when the player's frog dies with enough points: a countdown ring
// over a button that revives the frog after a rewarded video. Giving up, or letting the
// countdown run out, ends the match as a loss. The countdown runs on game time, so the
// popup must not pause the match.
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ui/Popup.h"

namespace game {

class PopupRevive : public Popup {
  public:
    // ---- template data
    int coolDownTime = 6;  // seconds

    template <class F>
    static void DescribeFields(F& f) {
        Popup::DescribeFields(f);
        f.Field("coolDownTime", &PopupRevive::coolDownTime, {1, 60});
    }

    static constexpr float kGiveUpShownAfter = 2.0f;  // seconds before "No thanks" shows

    // ---- scene objects, found by name
    engine::Weak<engine::Image> imgCoolDown;  // the ring, filled 1 -> 0
    engine::Weak<engine::Text> txtCoolDown;   // seconds left
    engine::Weak<engine::Button> btnRevive;
    engine::Weak<engine::Button> btnNoThank;

    bool isReviveClicked = false;

    void Awake() override;
    void OnDisable() override;
    void OnShow() override;

    void OnRevive();
    void OnGiveUp();
    // Closes, cleans the scene up and leads to the end of the match as a loss.
    void Lose();

  private:
    void Bind();
    // The interstitial of a give-up, then the loss whether it showed or not.
    void LoseAfterInterstitial();
    engine::Routine IE_CoolDown();
    void KillTweens();

    engine::TweenHandle ringTween_;
    engine::TweenHandle countTween_;
    bool coolDownRunning_ = false;
    bool lost_ = false;
};

}  // namespace game
