/*
 * Carries out debug commands on the shared User profile or on the running GameManager. The number
 * setters go through Set, which stores the value and notifies the listeners; the commands read the
 * stored numbers when they are called, so a number has to be set before its command.
 */
#include "game/services/DebugOptions.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "game/match/GameManager.h"
#include "game/match/ItemType.h"
#include "game/profile/User.h"
#include "game/ui/GameScene.h"

namespace game {

DebugOptions& DebugOptions::Current() {
    static DebugOptions options;
    return options;
}

void DebugOptions::OnStartup(const std::function<void(DebugOptions&)>& registerContainer) {
    if (registerContainer) registerContainer(Current());
}

// Handlers run after the field is stored and so can read the new value. An unchanged value returns
// early, which ends the loop when a handler writes the same number back. Handlers must not add to
// or remove from PropertyChanged, since that would invalidate this iteration.
void DebugOptions::Set(int& field, int v, const char* name) {
    if (field == v) return;
    field = v;
    for (auto& handler : PropertyChanged)
        if (handler) handler(name);
}

void DebugOptions::UnlockAll() {
    User& user = User::Instance();
    for (ItemID frog : ItemType::frogs()) user.SetItem(frog, 1);
    for (ItemID weapon : ItemType::weapons()) user.SetItem(weapon, 1);
}

void DebugOptions::Medal() {
    if (value == 0) return;
    User& user = User::Instance();
    // Adds to the current count: 120 medals with value 50 become 170.
    user.SetItem(ItemID::FrogMedal, user.Item(ItemID::FrogMedal) + value);
}

void DebugOptions::NeverDie() {
    GameManager::neverDie = !GameManager::neverDie;
}

void DebugOptions::SelectMap() {
    User::Instance().SetMap(Map);
}

void DebugOptions::PlayerRank() {
    User::Instance().SetRank(Rank);
}

void DebugOptions::SetWinCount() {
    User::Instance().SetItem(ItemID::Win, WinCount);
}

void DebugOptions::WinGame() {
    if (GameManager* match = GameManager::Instance()) match->setGameState(GameState::Win);
}

void DebugOptions::LoseGame() {
    if (GameManager* match = GameManager::Instance()) match->setGameState(GameState::Lose);
}

void DebugOptions::HideUI() {
    GameManager* match = GameManager::Instance();
    if (match == nullptr) return;
    for (auto* stick : {match->moveJoystick.Get(), match->jumpJoystick.Get()})
        if (stick) stick->alpha = 0.0f;
    // The cast gives null in any other scene, which leaves its interface alone.
    if (auto* scene = dynamic_cast<GameScene*>(BaseScene::Instance()))
        if (engine::GameObject* ui = scene->ui.Get()) ui->SetActive(false);
}

}  // namespace game
