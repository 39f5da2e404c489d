/*
 * Puts an item's catalogue sprite on a pooled flying icon and ends the icon's tweens when it
 * despawns.
 */
#include "game/match/ItemMove.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/SpriteManager.h"

namespace game {

PB_COMPONENT(ItemMove);

engine::Image* ItemMove::icon() const {
    return gameObject()->GetComponentInChildren<engine::Image>(true);
}

void ItemMove::SetData(ItemID itemID) {
    engine::Image* image = icon();
    if (image == nullptr) return;
    if (const std::string* sprite = SpriteManager::Instance().GetSprite(itemID))
        image->sprite = *sprite;
}

void ItemMove::OnDespawn() {
    // The object goes back to be used again, so a tween still registered on it would carry on into
    // its next flight.
    engine::TweenManager::Instance().KillAll(this);
    ILiveContentPoolable::OnDespawn();
}

}  // namespace game
