/*
 * Draws the ad service's current card by polling it every frame, so the service stays the only
 * owner of the card's state. Update decides whether the card shows, calls Fill once for each new
 * card, then refreshes the parts that change with time. Bind looks up the widgets first and wires
 * the buttons straight back to the service; the effect of a press reaches the screen through the
 * next Update.
 */
#include "game/services/AdCardView.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/platform/Input.h"
#include "engine/platform/ServiceClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/ui/KeptScreen.h"
#include "game/ui/UiLookup.h"

namespace game {

PB_COMPONENT(AdCardView);

// A failure is not remembered, so each later call tries to make the view again.
AdCardView* AdCardView::Ensure() {
    if (instance_ != nullptr) return instance_;
    AdCardView* view = MakeKeptScreen<AdCardView>(kTemplateName, kResourcePath, "AdCardView");
    if (view == nullptr) {
        engine::Log::Error("AdCardView: advertisements go by unseen");
        return nullptr;
    }
    instance_ = view;
    return view;
}

// Rounds up, so the number shown never reaches 0 while there is still time to wait: 2.1 gives "3",
// 0.4 gives "1", and 0.0 gives the empty text that makes Update hide the label.
std::string AdCardView::CountdownText(engine::AdKind kind, double remaining) {
    if (remaining <= 0.0) return "";
    char text[32];
    std::snprintf(text, sizeof text, "%s in %d",
                  kind == engine::AdKind::Rewarded ? "Reward" : "Close",
                  static_cast<int>(std::ceil(remaining)));
    return text;
}

const char* AdCardView::KindText(engine::AdKind kind) {
    return kind == engine::AdKind::Rewarded ? "REWARDED AD" : "ADVERTISEMENT";
}

void AdCardView::Awake() {
    if (instance_ == nullptr) instance_ = this;
    Bind();
}

// Only the registered view clears the pointer; destroying a second copy leaves the first one
// reachable.
void AdCardView::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

// The references are weak and tested at each use, so a template without one of these objects loses
// just that part. Without "Card" itself, Update does nothing.
void AdCardView::Bind() {
    const engine::GameObject& root = *gameObject();
    card_ = UiLookup::Find(root, "Card");
    kind_ = UiLookup::FindComponent<engine::Text>(root, "txtAdKind");
    countdown_ = UiLookup::FindComponent<engine::Text>(root, "txtAdCountdown");
    close_ = UiLookup::FindComponent<engine::Button>(root, "btnAdClose");
    promo_ = UiLookup::FindComponent<engine::Button>(root, "btnAdPromo");
    icon_ = UiLookup::FindComponent<engine::Image>(root, "imgAdIcon");
    title_ = UiLookup::FindComponent<engine::Text>(root, "txtAdTitle");
    // Read before Fill can shrink the title. It is the upper limit for every later card, so a long
    // name does not leave the next one small.
    if (engine::Text* t = title_.Get()) titleSize_ = t->fontSize;
    line_ = UiLookup::FindComponent<engine::Text>(root, "txtAdLine");
    reward_ = UiLookup::FindComponent<engine::Image>(root, "imgAdReward");
    progress_ = UiLookup::FindComponent<engine::Image>(root, "imgAdProgress");
    if (engine::Image* bar = progress_.Get()) bar->type = engine::ImageType::Filled;
    if (engine::Button* close = close_.Get()) {
        // Clearing first keeps one listener per button if Bind runs again; two would pass a single
        // press to the service twice.
        close->onClick.RemoveAll();
        close->onClick.Add([] { engine::AdService::Instance().Close(); });
    }
    if (engine::Button* promo = promo_.Get()) {
        promo->onClick.RemoveAll();
        promo->onClick.Add([] { engine::AdService::Instance().Click(); });
    }
}

bool AdCardView::Showing() const {
    const engine::GameObject* card = card_.Get();
    return card != nullptr && card->activeSelf();
}

void AdCardView::Fill(const engine::AdCard& card) {
    filledFor_ = card.shownAt;
    const engine::AdPromotion& p = card.promotion;
    if (engine::Text* t = kind_.Get()) t->text = KindText(card.kind);
    if (engine::Text* t = title_.Get()) {
        // A long name shrinks to the card's width (bold capitals run about 0.72 em).
        t->text = p.title;
        const float width = 840.0f, em = 0.72f;
        // A 20-character title gives 840 / (0.72 * 20) = 58.3, below a template size of 70, so it
        // shrinks; 10 characters give 116.7 and keep 70. Counting at least one character avoids
        // dividing by zero on an empty title.
        const float fits =
            width / (em * static_cast<float>(std::max<std::size_t>(1, p.title.size())));
        t->fontSize = std::min(titleSize_, fits);
    }
    if (engine::Text* t = line_.Get()) t->text = p.subtitle;
    if (engine::Image* icon = icon_.Get()) {
        icon->gameObject()->SetActive(!p.itemName.empty());
        icon->sprite = engine::Image::IconSprite(p.itemName);
    }
}

void AdCardView::Update() {
    const engine::AdService& service = engine::AdService::Instance();
    const engine::AdCard& card = service.Card();
    engine::GameObject* root = card_.Get();
    if (root == nullptr) return;
    const bool show = card.showing && service.DrawsCards();
    if (root->activeSelf() != show) root->SetActive(show);
    if (!show) {
        // Forgetting the card makes the next showing fill the texts again, even if its shownAt
        // were the same.
        filledFor_ = -1.0;
        return;
    }
    if (filledFor_ != card.shownAt) Fill(card);
    const double now = engine::ServiceClock::Now();
    // The back key belongs to the card while it is up (popups below see nothing of it);
    // once the countdown is over it closes the card like its close button.
    if (engine::Input::BackPressed()) {
        // Consumed before CanClose is asked, so a press during the countdown is swallowed too
        // instead of reaching a popup below.
        engine::Input::ConsumeBack();
        if (card.CanClose(now)) {
            engine::AdService::Instance().Close();
            return;
        }
    }
    const double remaining = card.Remaining(now);
    if (engine::Text* t = countdown_.Get()) {
        t->text = CountdownText(card.kind, remaining);
        t->gameObject()->SetActive(!t->text.empty());
    }
    if (engine::Button* close = close_.Get())
        if (close->gameObject()->activeSelf() != card.CanClose(now))
            close->gameObject()->SetActive(card.CanClose(now));
    if (engine::Image* reward = reward_.Get())
        if (reward->gameObject()->activeSelf() != card.rewardGranted)
            reward->gameObject()->SetActive(card.rewardGranted);
    // The bar grows as time runs out: a 5-second card with 2 seconds left stands at 1 - 2/5 = 0.6.
    // A card of no length counts as full, which also avoids the division by zero.
    if (engine::Image* bar = progress_.Get())
        bar->fillAmount =
            card.seconds > 0.0 ? static_cast<float>(1.0 - remaining / card.seconds) : 1.0f;
}

}  // namespace game
