#include "game/ui/PopupMatching.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/bots/RankToBotLevelManager.h"
#include "game/foundation/CollectionUtil.h"
#include "game/match/GameManager.h"
#include "game/match/ItemType.h"
#include "game/profile/User.h"
#include "game/ui/FlagManager.h"

namespace game {

int PopupMatching::MaxLevelBotCount(int winStreak, int n) {
    const int s = std::clamp(winStreak * 8 + 20, 0, 60);
    return static_cast<int>(static_cast<float>(s) / 100.0f * static_cast<float>(n));
}

void PopupMatching::CreateFakePlayerInfos() {
    User& user = User::Instance();
    peekIndex = 1;
    playerInfos.clear();
    playerInfos.push_back(
        std::make_shared<PlayerInfo>(user.UserName(), user.CountryCode(), user.usingFrog()));

    const int n = user.TutCompleted() ? GameManager::MaxEnemy : GameManager::MaxEnemyTut;
    maxBotLevel = RankToBotLevelManager::Instance().GetBotLevel();
    const int k = MaxLevelBotCount(user.Item(ItemID::WinStreak), n);
    engine::Log::Info("MaxBotLevel " + std::to_string(maxBotLevel) + " maxLevelBotCount " +
                      std::to_string(k));

    std::vector<PlayerInfoPtr> opponents;
    if (FlagManager* flags = FlagManager::Instance())
        opponents = flags->GetFakeUser(n);
    else
        engine::Log::Error("PopupMatching: no flag manager, the match has no opponents");
    for (std::size_t i = 0; i < opponents.size(); ++i)
        opponents[i]->botLevel = static_cast<int>(i) < k ? maxBotLevel
                                 : maxBotLevel > 0       ? engine::Random::Range(0, maxBotLevel)
                                                         : 0;

    if (user.Item(ItemID::PlayCount) <= 2 && !opponents.empty()) {
        const std::vector<ItemID>& famous = ItemType::famousFrogs();
        const std::vector<PlayerInfoPtr> chosen =
            CollectionUtil::GetRandom(&opponents, kFamousFrogOpponents);
        for (std::size_t i = 0; i < chosen.size() && !famous.empty(); ++i)
            chosen[i]->frogID = famous[i % famous.size()];
    }
    playerInfos.insert(playerInfos.end(), opponents.begin(), opponents.end());
}

}  // namespace game
