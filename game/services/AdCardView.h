#pragma once
// The advertisement on screen: the ad service's card (engine/platform AdService) as a
// full-screen UI overlay above everything else (its own canvas, the highest sorting
// order), made from the template "Ads/AdCard" once per engine life and kept across scene
// loads. It shows the house promotion (the item's icon, its name and a line of text), the
// countdown and a progress bar; the close button appears when the countdown is over, and
// a rewarded card shows the "reward received" moment when its reward is granted. Its
// full-screen backdrop takes every touch and the card takes the back key, so nothing below
// reacts while a card is up; back closes it once the countdown is over.
//
// It only shows while the frontend draws cards (AdService::DrawsCards); without one the
// service lets a card go by in zero time and this view stays hidden.
#include <cstddef>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/platform/AdService.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class AdCardView : public engine::Component {
  public:
    static constexpr const char* kResourcePath = "Ads/AdCard";
    static constexpr const char* kTemplateName = "AdCard";
    // The objects below the view, found by these names (the scripted driver presses and
    // reads them by the same names).
    static constexpr const char* kObjects[] = {
        "Card",      "txtAdKind",  "txtAdCountdown", "btnAdClose",  "btnAdPromo",
        "imgAdIcon", "txtAdTitle", "txtAdLine",      "imgAdReward", "imgAdProgress"};
    static constexpr std::size_t kObjectCount = sizeof(kObjects) / sizeof(kObjects[0]);

    // The card's overlay of this engine life (made on first use; nothing, logged, when
    // its template is missing).
    static AdCardView* Ensure();
    static AdCardView* Instance() { return instance_; }

    // "Reward in 3", "Close in 5"; empty once the card can be closed.
    static std::string CountdownText(engine::AdKind kind, double remaining);
    static const char* KindText(engine::AdKind kind);

    void Awake() override;
    void Update() override;
    void OnDestroy() override;

    bool Showing() const;

  private:
    void Bind();
    void Fill(const engine::AdCard& card);

    engine::Weak<engine::GameObject> card_;
    engine::Weak<engine::Text> kind_;
    engine::Weak<engine::Text> countdown_;
    engine::Weak<engine::Button> close_;
    engine::Weak<engine::Button> promo_;
    engine::Weak<engine::Image> icon_;
    engine::Weak<engine::Text> title_;
    engine::Weak<engine::Text> line_;
    engine::Weak<engine::Image> reward_;
    engine::Weak<engine::Image> progress_;
    float titleSize_ = 70.0f;  // the template's size of the title
    double filledFor_ = -1.0;  // shownAt of the card the texts belong to
    static inline AdCardView* instance_ = nullptr;
};

}  // namespace game
