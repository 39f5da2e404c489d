#pragma once
// Emitting items by identifier or by template name without the registry's fallbacks: an
// identifier no template carries, or a name that is not registered, yields nothing (with a
// log line) instead of some other item or an error, because content may leave an effect
// out and the game must go on without it.
#include <string_view>

#include "game/foundation/Content.h"
#include "game/foundation/Item.h"
#include "game/match/ItemID.h"

namespace game {

class ItemSpawn {
  public:
    // The first registered template whose Item has this id, or nothing.
    static Item* FindTemplate(ItemID id);

    // A live T from the template of `id` (pooled when the template is poolable).
    template <class T = Item>
    static T* Emit(ItemID id) {
        Item* templ = FindTemplate(id);
        if (templ == nullptr) return nullptr;
        Item* item = Content::Emit<Item>(templ);
        if (item == nullptr) return nullptr;
        auto* t = dynamic_cast<T*>(item);
        if (t == nullptr) item->Kill();
        return t;
    }

    // A live object from the registered template `name`, taken from the pool like any
    // reference emission; nothing for an empty or unknown name.
    static ILiveContent* EmitTemplate(std::string_view name);
};

}  // namespace game
