/*
 * Stages the search for opponents and chooses who they are. CreateFakePlayerInfos fills the static
 * participant list, with the player at index 0 and the opponents behind, and sets their bot levels
 * and some of their frogs. OnShow resets the rows, calls GameScene::Prepare and starts three
 * coroutines: one fills the rows from that list and then loads the game scene, the other two
 * animate the clock and the waiting text without an end of their own. OnCancel has to stop them
 * all, or the load would still come.
 */
#include "game/ui/PopupMatching.h"

#include <algorithm>
#include <string>

#include <cstdio>

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Audio.h"
#include "game/bots/RankToBotLevelManager.h"
#include "game/foundation/CollectionUtil.h"
#include "game/match/GameManager.h"
#include "game/match/ItemType.h"
#include "game/profile/User.h"
#include "game/ui/BaseScene.h"
#include "game/ui/FlagManager.h"
#include "game/ui/GameScene.h"
#include "game/ui/Loader.h"
#include "game/ui/UiBind.h"

namespace game {

PB_COMPONENT(PopupMatching);

void PopupMatching::Awake() {
    Popup::Awake();
    Bind();
}

// Called from both Awake and OnShow; references already set are kept. The search for rows includes
// inactive ones, so their number does not depend on what is visible.
void PopupMatching::Bind() {
    if (btnCancel.Get() == nullptr) btnCancel = Find<engine::Button>("btnCancel");
    if (txtMatching.Get() == nullptr) txtMatching = Find<engine::Text>("txtMatching");
    if (txtTime.Get() == nullptr) txtTime = Find<engine::Text>("txtTime");
    if (userMatchingCells.empty())
        for (UserMatchingCell* cell : gameObject()->GetComponentsInChildren<UserMatchingCell>(true))
            userMatchingCells.emplace_back(cell);
}

std::string PopupMatching::ClockText(int seconds) {
    char text[16];
    // 75 seconds give "01:15". Minutes wrap at 100, so 6000 seconds read "00:00" again and the
    // text keeps its five characters.
    std::snprintf(text, sizeof text, "%02d:%02d", seconds / 60 % 100, seconds % 60);
    return text;
}

void PopupMatching::OnShow() {
    Popup::OnShow();
    Bind();
    // The waits below run on game time; with a time scale left at 0 the rows and the clock would
    // stand still.
    engine::Time::setTimeScale(1.0f);
    for (const auto& weak : userMatchingCells)
        if (UserMatchingCell* cell = weak.Get()) cell->Init();
    engine::Weak<PopupMatching> self(this);
    UiBind::OnClick(btnCancel, [self] {
        if (PopupMatching* p = self.Get()) p->OnCancel();
    });
    // The flag manager and the participants of the coming match.
    GameScene::Prepare();
    // Started after Prepare, because the fill reads playerInfos.
    StartCoroutine(IE_Fill(), "PopupMatching.Fill");
    StartCoroutine(IE_Clock(), "PopupMatching.Clock");
    StartCoroutine(IE_Waiting(), "PopupMatching.Waiting");
}

engine::Routine PopupMatching::IE_Fill() {
    // Shuffling a copy leaves userMatchingCells in order, with the player's row first for the next
    // show.
    std::vector<engine::Weak<UserMatchingCell>> rows = userMatchingCells;
    if (rows.size() > 2) {
        // The player's row stays first; the others are visited in a random order.
        std::vector<engine::Weak<UserMatchingCell>> others(rows.begin() + 1, rows.end());
        CollectionUtil::Shuffle(others);
        std::copy(others.begin(), others.end(), rows.begin() + 1);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (UserMatchingCell* cell = rows[i].Get()) {
            // Rows without a participant are hidden: with 8 rows and 5 records the last 3 visited
            // disappear, though each still takes its random delay.
            if (i < playerInfos.size() && playerInfos[i] != nullptr)
                cell->SetData(*playerInfos[i]);
            else
                cell->gameObject()->SetActive(false);
        }
        co_await engine::WaitForSeconds{engine::Random::Range(0.0f, kRowDelayMax)};
    }
    co_await engine::WaitForSeconds{kLoadDelay};
    Loader::ChangeScene(SceneName::GameScene);
}

engine::Routine PopupMatching::IE_Clock() {
    engine::WaitForSeconds second{1.0f};
    for (int t = 0;; ++t) {
        UiBind::SetText(txtTime, ClockText(t));
        co_await second;
    }
}

engine::Routine PopupMatching::IE_Waiting() {
    engine::WaitForSeconds step{UserMatchingCell::kWaitingSeconds};
    for (int i = 0;; ++i) {
        UiBind::SetText(txtMatching, UserMatchingCell::WaitingText(i));
        co_await step;
    }
}

void PopupMatching::OnCancel() {
    engine::Audio::PlaySound("BtnClick");
    // Cancelling from within the match scene leads back to the menu; elsewhere closing the popup
    // is enough.
    if (BaseScene::currentSceneName == SceneName::GameScene)
        Loader::ChangeScene(SceneName::MenuScene);
    // Ends IE_Fill before it can reach its scene load.
    StopAllCoroutines();
    Close();
}

int PopupMatching::MaxLevelBotCount(int winStreak, int n) {
    // 20 percent plus 8 per win, held between 0 and 60. For 9 opponents a streak of 0 gives 20
    // percent, or 1.8, cut to 1; a streak of 3 gives 44 percent, or 3.96, cut to 3; from 5 wins on
    // it is 60 percent, or 5.
    const int s = std::clamp(winStreak * 8 + 20, 0, 60);
    return static_cast<int>(static_cast<float>(s) / 100.0f * static_cast<float>(n));
}

void PopupMatching::CreateFakePlayerInfos() {
    User& user = User::Instance();
    // Index 0 is the player's own record, so the bots start at 1.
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
    // The first k opponents get the top level and the rest a random one from the range up to it,
    // or 0 when the top level is not positive.
    for (std::size_t i = 0; i < opponents.size(); ++i)
        opponents[i]->botLevel = static_cast<int>(i) < k ? maxBotLevel
                                 : maxBotLevel > 0       ? engine::Random::Range(0, maxBotLevel)
                                                         : 0;

    if (user.Item(ItemID::PlayCount) <= 2 && !opponents.empty()) {
        const std::vector<ItemID>& famous = ItemType::famousFrogs();
        const std::vector<PlayerInfoPtr> chosen =
            CollectionUtil::GetRandom(&opponents, kFamousFrogOpponents);
        // With fewer famous frogs than chosen opponents the list starts over: of 3 frogs, the
        // fourth opponent gets the first again. An empty list leaves the frogs unchanged.
        for (std::size_t i = 0; i < chosen.size() && !famous.empty(); ++i)
            chosen[i]->frogID = famous[i % famous.size()];
    }
    playerInfos.insert(playerInfos.end(), opponents.begin(), opponents.end());
}

}  // namespace game
