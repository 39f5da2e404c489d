/*
 * Fills a pooled floating text for its next showing. Both SetData overloads write the label's text
 * and colour and end in SetIcon, which shows or hides the icon. Going back to the pool stops the
 * tweens still tied to the object.
 */
#include "game/match/FxPoint.h"

#include <algorithm>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Graphic.h"
#include "game/foundation/SpriteManager.h"

namespace game {

PB_COMPONENT(FxPoint);

engine::Text* FxPoint::txtPoint() const {
    return gameObject()->GetComponentInChildren<engine::Text>(true);
}

engine::Image* FxPoint::icon() const {
    return gameObject()->GetComponentInChildren<engine::Image>(true);
}

void FxPoint::SetData(int point, const std::string& lable, ItemID itemID) {
    if (engine::Text* text = txtPoint()) {
        text->text = lable + std::to_string(point);
        if (!colors.empty()) {
            const int last = static_cast<int>(colors.size()) - 1;
            // With four colours, 7 takes element 0, 25 takes element 2, and 85 gives 8, which is
            // clamped to 3. Negative amounts take element 0. An empty list leaves the label's
            // colour as it was.
            const int index = std::clamp(point / 10, 0, last);
            text->color = colors[static_cast<std::size_t>(index)];
        }
    }
    SetIcon(itemID);
}

void FxPoint::SetData(const std::string& text, const engine::Color& color, ItemID itemID) {
    if (engine::Text* label = txtPoint()) {
        label->text = text;
        label->color = color;
    }
    SetIcon(itemID);
}

void FxPoint::SetIcon(ItemID itemID) {
    engine::Image* image = icon();
    if (image == nullptr) return;
    const std::string* sprite =
        itemID == ItemID::None ? nullptr : SpriteManager::Instance().GetSprite(itemID);
    // Switched both ways on each use, because a pooled object still carries the icon state of its
    // last showing.
    image->gameObject()->SetActive(sprite != nullptr);
    if (sprite != nullptr) image->sprite = *sprite;
}

void FxPoint::OnDespawn() {
    // A text killed before its tween ends (a scene's clean-up) must not be moved on
    // while it waits in the pool.
    engine::TweenManager::Instance().KillAll(this);
    ILiveContentPoolable::OnDespawn();
}

}  // namespace game
