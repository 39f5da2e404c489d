#pragma once
// The unlock terms of one catalogue item (a frog record or a weapon template), which is
// all the unlock rules need to know of it.
#include "game/characters/CharactorData_SO.h"
#include "game/match/ItemID.h"

namespace game {

struct UnlockEntry {
    ItemID id = ItemID::None;
    UnlockType unlockType = UnlockType::Ads;
    int requireMedal = 0;
    int requireRank = 0;
    int requireCompleteMap = 0;
    int star = 0;
};

}  // namespace game
