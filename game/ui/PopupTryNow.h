#pragma once
// The try-now offer. Before some matches it lends a locked frog or weapon for one match;
// after a match played with it, it offers to unlock the item for good. Which item and
// when follows a fixed schedule over the matches played; the trial itself is not saved.
#include <vector>

#include "engine/core/Object.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/Controls.h"
#include "engine/ui/Graphic.h"
#include "game/match/ItemID.h"
#include "game/ui/ItemCard.h"
#include "game/ui/Popup.h"

namespace game {

class PopupTryNow : public Popup {
  public:
    // ---- scene objects, found by name (all optional)
    engine::Weak<engine::Text> txtTitle;
    ItemCard card;
    engine::Weak<engine::Button> btnTry;
    engine::Weak<engine::Button> btnUnlockAds;

    static constexpr float kPulseScale = 1.1f;
    static constexpr float kPulseSeconds = 0.5f;

    // The item on offer; setting it also sets prevId.
    static ItemID id() { return id_; }
    static void setId(ItemID value) {
        id_ = value;
        prevId = value;
    }
    static inline ItemID prevId = ItemID::None;
    // The player chose to try the item for the current match.
    static inline bool isTried = false;
    // Matches-played counts with a fixed offer, and the offers at the same positions.
    static const std::vector<int>& showLevel();
    static const std::vector<ItemID>& showItem();

    // At the start of every match after the tutorial: ends the last trial and decides
    // whether the offer is shown before this match, and which item it offers. A random
    // offer prefers the other kind (frog or weapon) than the one offered last, which the
    // profile keeps across matches.
    static bool CanShowStart();
    // After a match: was an item tried in it.
    static bool CanShowEnd() { return isTried; }

    // True: the offer before a match (try); false: the offer after a tried match (unlock).
    void SetData(bool isTry);
    bool isTry() const { return isTry_; }

    void Awake() override;

    // The try button: lend the item for this match and close.
    void OnTry();
    // The unlock button: after a rewarded video the item is the player's for good.
    void OnUnlock();

  private:
    void Bind();
    static void Offer(ItemID item);

    static inline ItemID id_ = ItemID::None;
    bool isTry_ = true;
    engine::TweenHandle btnTryTween_;
    engine::TweenHandle btnUnlockAdsTween_;
};

}  // namespace game
