/*
 * Forwards a frog's requests to replaceable static functions shared by all frogs. Each wrapper
 * tests its entry first, because calling an empty std::function throws. Requests without an answer
 * are simply dropped, while queries fall back to another source.
 */
#include "game/characters/CharactorMatchLinks.h"

#include "game/match/GameManager.h"
#include "game/match/MapPrefab.h"

namespace game {

namespace {
// A clock nobody set never counts as "late in the match".
constexpr float kUnknownTimeLeft = 1.0e9f;
}  // namespace

void CharactorMatchLinks::SpawnFoodWhenDie(const std::vector<ItemID>& foods,
                                           const engine::Vec3& pos) {
    // An empty food list is dropped here, so the map's function can count on at least one entry.
    if (spawnFoodWhenDie && !foods.empty()) spawnFoodWhenDie(foods, pos);
}

void CharactorMatchLinks::SpawnBossDelay(float seconds) {
    if (spawnBossDelay) spawnBossDelay(seconds);
}

std::optional<engine::Vec3> CharactorMatchLinks::RandomPoint() {
    if (randomPoint) return randomPoint();
    return MapPrefab::RandomPoint();
}

float CharactorMatchLinks::PlayingTime() {
    // An installed clock wins over the match manager, and the constant is used only when neither
    // exists.
    if (playingTime) return playingTime();
    if (GameManager* manager = GameManager::Instance()) return manager->playingTime.Value();
    return kUnknownTimeLeft;
}

bool CharactorMatchLinks::NeverDie() {
    // An installed entry replaces the manager's switch entirely, even when it answers false.
    return neverDie ? neverDie() : GameManager::neverDie;
}

void CharactorMatchLinks::LightHaptic() {
    if (lightHaptic) lightHaptic();
}

void CharactorMatchLinks::ShowPoint(int point, engine::GameObject* over, const std::string& label,
                                    ItemID icon) {
    if (showPoint) showPoint(point, over, label, icon);
}

void CharactorMatchLinks::ShowCombo(int level) {
    if (showCombo) showCombo(level);
}

void CharactorMatchLinks::ComboMade(int level) {
    if (comboMade) comboMade(level);
}

void CharactorMatchLinks::FrogDied(MainCharactor& victim, MainCharactor* killer) {
    if (frogDied) frogDied(victim, killer);
}

// The entries are static and outlive a scene, so a function capturing a scene's objects must be
// cleared before those objects go. A newly added entry needs its line here too.
void CharactorMatchLinks::Reset() {
    spawnFoodWhenDie = nullptr;
    spawnBossDelay = nullptr;
    randomPoint = nullptr;
    playingTime = nullptr;
    neverDie = nullptr;
    lightHaptic = nullptr;
    showPoint = nullptr;
    showCombo = nullptr;
    comboMade = nullptr;
    frogDied = nullptr;
}

}  // namespace game
