/*
 * Gives each dialog id its text, spelled exactly like the enumerator. Get() supplies the id and
 * name pairs for the engine's enum support, and ToString passes an id to engine::EnumToString for
 * callers such as the popup manager's error lines. The table holds all 42 enumerators in
 * declaration order, so an id added to the enum needs a pair here as well.
 */
#include "game/ui/PopupID.h"

using game::PopupID;

const std::vector<std::pair<PopupID, const char*>>& engine::EnumNames<PopupID>::Get() {
    // Built once, on the first call, and kept until the program ends, so the returned reference
    // stays valid and the start-up order of other statics does not matter. The names are string
    // literals and need no owner.
    static const std::vector<std::pair<PopupID, const char*>> names = {
        {PopupID::PopupComingSoon, "PopupComingSoon"},
        {PopupID::PopupDailyGift, "PopupDailyGift"},
        {PopupID::PopupDailyMission, "PopupDailyMission"},
        {PopupID::PopupGameLose, "PopupGameLose"},
        {PopupID::PopupGameWin, "PopupGameWin"},
        {PopupID::PopupPause, "PopupPause"},
        {PopupID::PopupQuitGame, "PopupQuitGame"},
        {PopupID::PopupRateGame, "PopupRateGame"},
        {PopupID::PopupSetting, "PopupSetting"},
        {PopupID::PopupShop, "PopupShop"},
        {PopupID::PopupUpdateGame, "PopupUpdateGame"},
        {PopupID::PopupWarning, "PopupWarning"},
        {PopupID::PopupRevive, "PopupRevive"},
        {PopupID::PopupLeaderBoard, "PopupLeaderBoard"},
        {PopupID::PopupLeaderboardProfile, "PopupLeaderboardProfile"},
        {PopupID::PopupLoading, "PopupLoading"},
        {PopupID::PopupOpenChest, "PopupOpenChest"},
        {PopupID::PopupRewardDetail, "PopupRewardDetail"},
        {PopupID::PopupSettingInGame, "PopupSettingInGame"},
        {PopupID::PopupMessage, "PopupMessage"},
        {PopupID::PopupDailyReward, "PopupDailyReward"},
        {PopupID::PopupSpin, "PopupSpin"},
        {PopupID::PopupSpecialOffers, "PopupSpecialOffers"},
        {PopupID::PopupStarChest, "PopupStarChest"},
        {PopupID::PopupIdleReward, "PopupIdleReward"},
        {PopupID::PopupEndLevel, "PopupEndLevel"},
        {PopupID::PopupRandomReward, "PopupRandomReward"},
        {PopupID::PopupBuyPlayTicket, "PopupBuyPlayTicket"},
        {PopupID::PopupConfirm, "PopupConfirm"},
        {PopupID::PopupUnlock, "PopupUnlock"},
        {PopupID::PopupAdsReward, "PopupAdsReward"},
        {PopupID::PopupBoosterIngame, "PopupBoosterIngame"},
        {PopupID::PopupTutorial, "PopupTutorial"},
        {PopupID::PopupSkins, "PopupSkins"},
        {PopupID::PopupUnlockItem, "PopupUnlockItem"},
        {PopupID::PopupSelectFrog, "PopupSelectFrog"},
        {PopupID::PopupEndGame, "PopupEndGame"},
        {PopupID::PopupMatching, "PopupMatching"},
        {PopupID::PopupTryNow, "PopupTryNow"},
        {PopupID::PopupNotice, "PopupNotice"},
        {PopupID::PopupSelectMap, "PopupSelectMap"},
        {PopupID::None, "None"}};
    return names;
}

namespace game {
// Callers join the result to a std::string, as PopupManager does in its log lines, so it has to be
// a real C string for the id passed.
const char* ToString(PopupID id) {
    return engine::EnumToString(id);
}
}  // namespace game
