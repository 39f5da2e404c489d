/*
 * Numbers the dialogs and declares how their names are looked up: ToString for game code, and an
 * engine::EnumNames specialization for the engine's enum helpers.
 */
#pragma once
// Identity of every dialog. The numbers are shared with content (a popup template names
// its id) and must not move.
#include <vector>

#include "engine/core/JsonValue.h"

namespace game {

enum class PopupID : int {
    PopupComingSoon = 0,
    PopupDailyGift = 1,
    PopupDailyMission = 2,
    PopupGameLose = 3,
    PopupGameWin = 4,
    PopupPause = 5,
    PopupQuitGame = 6,
    PopupRateGame = 7,
    PopupSetting = 8,
    PopupShop = 9,
    PopupUpdateGame = 10,
    PopupWarning = 11,
    PopupRevive = 12,
    PopupLeaderBoard = 13,
    PopupLeaderboardProfile = 14,
    PopupLoading = 15,
    PopupOpenChest = 16,
    PopupRewardDetail = 17,
    PopupSettingInGame = 18,
    PopupMessage = 19,
    PopupDailyReward = 20,
    PopupSpin = 21,
    PopupSpecialOffers = 22,
    PopupStarChest = 23,
    PopupIdleReward = 24,
    PopupEndLevel = 25,
    PopupRandomReward = 26,
    PopupBuyPlayTicket = 27,
    PopupConfirm = 28,
    PopupUnlock = 29,
    PopupAdsReward = 30,
    PopupBoosterIngame = 31,
    PopupTutorial = 32,
    PopupSkins = 33,
    PopupUnlockItem = 34,
    PopupSelectFrog = 35,
    PopupEndGame = 36,
    PopupMatching = 37,
    PopupTryNow = 38,
    PopupNotice = 39,
    PopupSelectMap = 40,
    // Stands for no popup, as when showingPopup() finds nothing open. It is 41 and not 0, so a
    // zero-initialised PopupID means PopupComingSoon.
    None = 41
};

const char* ToString(PopupID id);

}  // namespace game

// Has to be declared before code uses EnumNames for this enum, or the primary template would be
// instantiated instead.
template <>
struct engine::EnumNames<game::PopupID> {
    static const std::vector<std::pair<game::PopupID, const char*>>& Get();
};
