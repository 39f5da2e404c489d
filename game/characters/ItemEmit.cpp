/*
 * Emits items by id and kills live objects only while ILiveContent::all still lists them.
 */
#include "game/characters/ItemEmit.h"

#include <string>

#include "engine/core/Log.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/ItemSpawn.h"

namespace game {

Item* EmitItemById(ItemID id, std::string_view who) {
    Item* item = ItemSpawn::Emit<Item>(id);
    if (item == nullptr && !who.empty() && Content::main() != nullptr)
        engine::Log::Warning(std::string(who) + ": went without item " +
                             std::to_string(static_cast<int>(id)));
    return item;
}

void KillIfLive(ILiveContent* live) {
    if (live == nullptr) return;
    // Only addresses are compared, so `live` is not dereferenced until a match proves it is still
    // listed.
    for (ILiveContent* listed : ILiveContent::all)
        if (listed == live) {
            live->Kill();
            return;
        }
}

}  // namespace game
