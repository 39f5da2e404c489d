/*
 * Runs a timed choice that ends in a revive message or a lost match. OnShow resets the state,
 * starts two tweens for the display and a coroutine for the deadline; the tweens only draw and
 * switch the button off, while the coroutine ends the match. A click on either button clears
 * coolDownRunning_, which the coroutine checks after its waits, so it stands down once a choice is
 * made. Give-up, deadline and failed offer all meet in Lose, which acts once per show.
 */
#include "game/ui/PopupRevive.h"

#include <cmath>
#include <memory>
#include <string>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Audio.h"
#include "engine/tween/TweenManager.h"
#include "game/match/GameEvent.h"
#include "game/match/GameManager.h"
#include "game/match/GameState.h"
#include "game/services/AdsManager.h"
#include "game/ui/RewardedOffer.h"
#include "game/ui/UiBind.h"

namespace game {

PB_COMPONENT(PopupRevive);

void PopupRevive::Awake() {
    Popup::Awake();
    Bind();
}

// Looks up only the handles that are still empty, so Awake and OnShow can both call it and objects
// already found are kept.
void PopupRevive::Bind() {
    if (imgCoolDown.Get() == nullptr) {
        imgCoolDown = Find<engine::Image>("imgCoolDown");
        if (engine::Image* ring = imgCoolDown.Get()) ring->type = engine::ImageType::Filled;
    }
    if (txtCoolDown.Get() == nullptr) txtCoolDown = Find<engine::Text>("txtCoolDown");
    if (btnRevive.Get() == nullptr) btnRevive = Find<engine::Button>("btnRevive");
    if (btnNoThank.Get() == nullptr) btnNoThank = Find<engine::Button>("btnNoThank");
}

void PopupRevive::OnShow() {
    Popup::OnShow();
    Bind();
    isReviveClicked = false;
    lost_ = false;
    // Tweens left from an earlier show have to go before the ring and counter are reset, or they
    // would write over the new values.
    KillTweens();
    const float seconds = static_cast<float>(coolDownTime);
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    if (engine::Image* ring = imgCoolDown.Get()) {
        ring->fillAmount = 1.0f;
        engine::Weak<engine::Image> weak(ring);
        // The getter supplies the start value, so the fill of 1 set just above is where the run
        // down to 0 begins. The closures hold a weak handle and skip the write when the image is
        // gone.
        ringTween_ = tweens
                         .To([weak] { return weak.Get() ? weak.Get()->fillAmount : 0.0f; },
                             [weak](float v) {
                                 if (engine::Image* r = weak.Get()) r->fillAmount = v;
                             },
                             0.0f, seconds)
                         .SetLink(*ring);
    }
    // The counter from coolDownTime down to 0; at 0 the revive can no longer be asked for.
    auto shown = std::make_shared<int>(coolDownTime);
    UiBind::SetText(txtCoolDown, std::to_string(coolDownTime));
    engine::Weak<PopupRevive> self(this);
    // The shared int is the tweened value itself; both closures own it, so it outlives this call.
    // Each step stores the number and shows it.
    countTween_ = tweens
                      .To([shown] { return *shown; },
                          [shown, self](int v) {
                              *shown = v;
                              if (PopupRevive* p = self.Get())
                                  UiBind::SetText(p->txtCoolDown, std::to_string(v));
                          },
                          0, seconds)
                      .SetLink(*this)
                      .OnComplete([self] {
                          if (PopupRevive* p = self.Get())
                              UiBind::SetInteractable(p->btnRevive, false);
                      });

    coolDownRunning_ = true;
    StartCoroutine(IE_CoolDown(), "PopupRevive.IE_CoolDown");

    UiBind::SetInteractable(btnRevive, true);
    UiBind::OnClick(btnRevive, [self] {
        if (PopupRevive* p = self.Get()) p->OnRevive();
    });
    UiBind::ShowOwner(btnNoThank, false);
    UiBind::OnClick(btnNoThank, [self] {
        if (PopupRevive* p = self.Get()) p->OnGiveUp();
    });
}

// The deadline is longer than the counter: with coolDownTime 6 the waits are 2 and 5 seconds, so
// the loss comes at 7, one second after the counter reaches 0. The flags are read again after each
// wait because a click or OnDisable may have changed them meanwhile.
engine::Routine PopupRevive::IE_CoolDown() {
    engine::WaitForSeconds untilGiveUp{kGiveUpShownAfter};
    co_await untilGiveUp;
    if (!coolDownRunning_) co_return;
    UiBind::ShowOwner(btnNoThank, true);
    if (isReviveClicked) co_return;
    engine::WaitForSeconds rest{static_cast<float>(coolDownTime - 1)};
    co_await rest;
    if (!coolDownRunning_ || isReviveClicked) co_return;
    coolDownRunning_ = false;
    LoseAfterInterstitial();
}

void PopupRevive::OnRevive() {
    engine::Audio::PlaySound("BtnClick");
    coolDownRunning_ = false;
    isReviveClicked = true;
    UiBind::ShowOwner(btnNoThank, false);
    UiBind::SetInteractable(btnRevive, false);
    engine::Weak<PopupRevive> self(this);
    // The revive message goes out even if the popup is gone by the time the reward arrives, since
    // only Close depends on the weak handle. A failed offer counts as a loss.
    RewardedOffer::Show(
        AdLocation::SaveMe,
        [self] {
            if (PopupRevive* p = self.Get()) p->Close();
            GameEvent::OnGameManagerMessage.Invoke(CharactorMessageID::Revive);
        },
        [self] {
            if (PopupRevive* p = self.Get()) p->Lose();
        });
}

void PopupRevive::OnGiveUp() {
    engine::Audio::PlaySound("BtnClick");
    coolDownRunning_ = false;
    UiBind::SetInteractable(btnNoThank, false);
    LoseAfterInterstitial();
}

// The same callback serves both outcomes of the interstitial, so the match ends whether or not it
// was shown. Without an ads manager nothing would call back, hence the direct call to Lose.
void PopupRevive::LoseAfterInterstitial() {
    engine::Weak<PopupRevive> self(this);
    const auto lose = [self] {
        if (PopupRevive* p = self.Get()) p->Lose();
    };
    if (AdsManager* ads = AdsManager::Instance())
        ads->TryToShowInterstitial(lose, lose);
    else
        Lose();
}

void PopupRevive::Lose() {
    // The interstitial's two callbacks, or a give-up racing the countdown, end it once.
    if (lost_) return;
    // Set before Close and OnEndGame, so a call that comes in while they run already finds the
    // loss taken.
    lost_ = true;
    coolDownRunning_ = false;
    Close();
    if (GameManager* manager = GameManager::Instance()) {
        manager->OnEndGame(false);
    } else {
        engine::Log::Error("PopupRevive: no match manager; the loss leads nowhere");
    }
}

void PopupRevive::KillTweens() {
    ringTween_.Kill();
    countTween_.Kill();
}

void PopupRevive::OnDisable() {
    KillTweens();
    coolDownRunning_ = false;
    Popup::OnDisable();
}

}  // namespace game
