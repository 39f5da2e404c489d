#pragma once
// One participant of a match: who a frog on the map stands for. Participants are shared
// objects: the matching screen keeps them, and a frog holds the one it took.
#include <memory>
#include <string>

#include "game/match/ItemID.h"
#include "game/ui/PlayerData.h"

namespace game {

struct PlayerInfo {
    std::string name;
    std::string cc;  // country code, may be empty
    ItemID frogID = ItemID::None;
    int botLevel = 0;  // 0 for the player

    PlayerInfo() = default;
    PlayerInfo(std::string n, std::string countryCode, ItemID frog)
        : name(std::move(n)), cc(std::move(countryCode)), frogID(frog) {}
    // A fake user with a frog drawn at random from every frog.
    explicit PlayerInfo(const PlayerData& data);
};

using PlayerInfoPtr = std::shared_ptr<PlayerInfo>;

}  // namespace game
