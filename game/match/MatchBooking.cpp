/*
 * Converts a finished match into lasting progress: MatchEarnings copies the counters out of the
 * player's data, RewardMedal prices them, and Book records the result and medals in the shared
 * User. Nothing here remembers an earlier call, so Book must run once per match.
 */
#include "game/match/MatchBooking.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "game/characters/CharactorData_SO.h"
#include "game/match/MapManager.h"

namespace game {

MatchEarnings MatchEarnings::Of(const CharactorData_SO* player) {
    MatchEarnings e;
    if (player == nullptr) return e;
    e.killedFrog = player->killedFrog.Value();
    e.killedBoss = player->killedBoss.Value();
    e.bonusMedal = player->bonusMedal.Value();
    e.point = player->point.Value();
    e.rank = player->rank.Value();
    return e;
}

int MatchBooking::RewardMedal(const MatchEarnings& earned, bool isWin) {
    // Points and rank earn nothing here. The sum can drop below zero: a loss with 3 frogs, no boss
    // and a bonus of -5 gives -2, which becomes 0.
    const int medals = earned.killedFrog + kBossMedals * earned.killedBoss +
                       (isWin ? kWinMedals : 0) + earned.bonusMedal;
    // A damaged record never takes medals away.
    return std::max(0, medals);
}

BookedMatch MatchBooking::Book(bool isWin, const MatchEarnings& earned) {
    User& user = User::Instance();
    BookedMatch booked;
    booked.isWin = isWin;
    booked.map = user.Map();
    booked.medals = RewardMedal(earned, isWin);
    {
        const User::SaveBatch oneWrite;
        // Progress and completion are read before WinRate changes the record. Comparing completion
        // on both sides makes completedMap true only for the match that completes the map, not for
        // later ones.
        booked.progressBefore = user.ProgressItem();
        const bool wasCompleted = MapManager::IsCompleted(booked.map);
        user.WinRate(isWin);
        booked.completedMap = !wasCompleted && MapManager::IsCompleted(booked.map);
        if (booked.medals > 0)
            user.SetItem(ItemID::FrogMedal, user.Item(ItemID::FrogMedal) + booked.medals);
    }
    // On disk now, not at the end of the frame: the game may be closed any moment after.
    user.Flush();
    engine::Log::Info("Booked " + std::string(isWin ? "win" : "loss") + ", " +
                      std::to_string(booked.medals) + " medals");
    if (booked.completedMap) engine::Log::Info("Completed map " + std::to_string(booked.map));
    return booked;
}

}  // namespace game
