/*
 * Builds a match participant from a fake user's record, leaving botLevel at its default 0.
 */
#include "game/ui/PlayerInfo.h"

#include "game/foundation/CollectionUtil.h"
#include "game/match/ItemType.h"

namespace game {

PlayerInfo::PlayerInfo(const PlayerData& data)
    : name(data.name), cc(data.cc), frogID(CollectionUtil::GetRandom(ItemType::frogs())) {}

}  // namespace game
