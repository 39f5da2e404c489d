#pragma once
// The registry of the game's scenes: templates that carry ILiveContentPoolable come from
// the object pool and go back to it on Kill; any other template is copied.
#include "game/foundation/Content.h"
#include "game/match/ItemID.h"

namespace game {

class Item;

class ContentPoolable : public Content {
  public:
    engine::GameObject* Spawn(const engine::GameObject& templ) override;

    using Content::Emit;
    // The first registered template whose Item has this id; for an id no template carries,
    // the first registered template with an Item.
    static game::Item* Emit(ItemID id);
};

}  // namespace game
