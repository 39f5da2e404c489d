#pragma once
// An icon that flies across the overlay (medals flying to their counter). Pooled; its icon
// is the first Image on or below it.
#include "game/foundation/ILiveContentPoolable.h"
#include "game/match/ItemID.h"

namespace engine {
class Image;
}

namespace game {

class ItemMove : public ILiveContentPoolable {
  public:
    engine::Image* icon() const;

    // The icon becomes the catalogue sprite of the item (unchanged when it has none).
    void SetData(ItemID itemID);

    void OnDespawn() override;
};

}  // namespace game
