/*
 * Plays the tutorial by polling: Step first lets go of a stick that has been held long enough,
 * then answers the tutorial's current step. The answers go through the Continue button and the
 * sticks, so the tutorial moves on by its own callbacks.
 */
#include "game/match/TutorialAutoplay.h"

#include "engine/core/Time.h"
#include "engine/ui/Controls.h"
#include "engine/ui/VirtualStick.h"
#include "game/match/GameManager.h"
#include "game/match/TutorialManager.h"

namespace game {

void TutorialAutoplay::Step() {
    ReleaseWhenDue();
    TutorialManager* tutorial = TutorialManager::Instance();
    GameManager* manager = GameManager::Instance();
    if (tutorial == nullptr || manager == nullptr || !tutorial->Running()) return;
    const int step = tutorial->step;
    // A step is answered once it has started, and once only.
    if (step != tutorial->prevStep || step <= answered_ || held_.Get() != nullptr) return;
    const double now = engine::Time::time();
    switch (step) {
        case 0:
            if (!tutorial->ContinueShown()) return;
            // The wait counts from the first Step that sees Continue: seen at 10.0 s, it is
            // pressed by the first Step at 13.0 s or later.
            if (continueSeenAt_ < 0.0) continueSeenAt_ = now;
            if (now - continueSeenAt_ < kWatchSeconds) return;
            if (engine::Button* button = tutorial->btnContinue.Get()) button->Press();
            break;
        case 1:
            Hold(manager->moveUJoystick.Get(), 0.6f, 0.8f);
            break;
        case 2:
            Hold(manager->jumpUJoystick.Get(), 0.0f, 0.0f);
            break;
        default:
            break;
    }
    answered_ = step;
}

void TutorialAutoplay::Hold(engine::VirtualStick* stick, float x, float y) {
    if (stick == nullptr) return;
    stick->SetInput(engine::Vec2(x, y), true);
    held_ = stick;
    releaseAt_ = engine::Time::time() + kHoldSeconds;
}

// Step calls this before its early returns, so a held stick is let go even if the tutorial has
// ended meanwhile.
void TutorialAutoplay::ReleaseWhenDue() {
    engine::VirtualStick* stick = held_.Get();
    if (stick == nullptr || engine::Time::time() < releaseAt_) return;
    stick->SetInput(engine::Vec2(0.0f), false);
    held_.Reset();
}

}  // namespace game
