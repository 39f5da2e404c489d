/*
 * Chooses between pool and plain copy for each spawned object, and adds emission by item id.
 */
#include "game/foundation/ContentPoolable.h"

#include "engine/core/ComponentType.h"
#include "engine/core/Pool.h"
#include "game/foundation/ILiveContentPoolable.h"
#include "game/foundation/Item.h"

namespace game {

PB_COMPONENT(ContentPoolable);

engine::GameObject* ContentPoolable::Spawn(const engine::GameObject& templ) {
    if (templ.GetComponent<ILiveContentPoolable>() != nullptr) return engine::Pool::Spawn(templ);
    return engine::GameObject::Instantiate(templ);
}

game::Item* ContentPoolable::Emit(ItemID id) {
    game::Item* templ = GetPrefab<game::Item>([id](game::Item* item) { return item->id == id; });
    // Without a match, Emit gets no reference and returns null if no registered template has an
    // Item.
    return templ ? Content::Emit<game::Item>(templ) : Content::Emit<game::Item>();
}

}  // namespace game
