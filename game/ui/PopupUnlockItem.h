#pragma once
// Shows one frog or weapon and grants it when claimed (or after a rewarded video): the
// gift of a new rank, the reward of a completed map. A granted item becomes the one the
// player uses.
#include <functional>
#include <string>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "game/match/ItemID.h"
#include "game/ui/ItemCard.h"
#include "game/ui/Popup.h"

namespace game {

class PopupUnlockItem : public Popup {
  public:
    static constexpr const char* kRankGiftTitle = "YOU HAVE A GIFT!";
    static constexpr const char* kMapRewardTitle = "COMPLETE MAP REWARD!";

    // ---- scene objects, found by name
    engine::Weak<engine::Text> txtTitle;
    ItemCard card;
    engine::Weak<engine::Button> btnClaim;
    engine::Weak<engine::Button> btnUnlockAds;

    ItemID id = ItemID::None;
    std::function<void()> onClaim;

    void Awake() override;
    // unlockAds false: a claim button; true: the item is granted after a rewarded video.
    void SetData(ItemID item, const std::string& title, bool unlockAds,
                 std::function<void()> onClaimed = {});

    // Grants the item (selected and owned), runs onClaim and closes.
    void Claim();

    // Grants `item` to the profile: owned, and the frog or weapon in use.
    static void Grant(ItemID item);

  private:
    void Bind();
};

}  // namespace game
