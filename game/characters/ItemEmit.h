#pragma once
// Emission helpers of the appearance and skill modules.
#include <string_view>

#include "game/match/ItemID.h"

namespace game {

class ILiveContent;
class Item;

// The item of `id` (none, logged, when no template carries it: never a stand-in). `who`
// names the caller in that log line.
Item* EmitItemById(ItemID id, std::string_view who = {});

// Kills a live object that is still listed; one already back in the pool (a scene's
// clean-up kills every live object) is left alone instead of being returned twice.
void KillIfLive(ILiveContent* live);

}  // namespace game
