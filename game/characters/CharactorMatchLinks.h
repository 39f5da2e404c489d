#pragma once
// What a frog asks of the match around it: the map (food spilled by the dead, a later
// boss, random walkable points), the match manager (time left, the debug switch that keeps
// the player alive), the haptics service and the floating feedback. Those systems fill the
// entries in when they start. An empty entry asks the map and the match manager directly
// where they offer it (random points, time left, the debug switch), else gives the safe
// answer (nothing spawned, no vibration, no text), so frogs also work in tools and tests.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/match/ItemID.h"

namespace engine {
class GameObject;
}

namespace game {

class MainCharactor;

class CharactorMatchLinks {
  public:
    // The map drops these foods where a frog died.
    static inline std::function<void(const std::vector<ItemID>&, const engine::Vec3&)>
        spawnFoodWhenDie;
    // The map brings a new boss after this many seconds.
    static inline std::function<void(float)> spawnBossDelay;
    // A walkable point of the current map (MapPrefab::RandomPoint when empty).
    static inline std::function<engine::Vec3()> randomPoint;
    // Seconds of match time left (the match manager's clock when empty).
    static inline std::function<float()> playingTime;
    // The debug switch: the player's frog does not die (GameManager::neverDie when empty).
    static inline std::function<bool()> neverDie;
    // A light-impact vibration.
    static inline std::function<void()> lightHaptic;
    // Floating feedback: a point text over a frog ("+" label, item icon or None), and the
    // combo banner of a level 1..4.
    static inline std::function<void(int, engine::GameObject*, const std::string&, ItemID)>
        showPoint;
    static inline std::function<void(int)> showCombo;
    // The player's frog made a combo kill of a level 1..4: the match's record keeping.
    static inline std::function<void(int)> comboMade;
    // A frog has died (the killer, when a frog caused it): the match's record keeping.
    static inline std::function<void(MainCharactor& victim, MainCharactor* killer)> frogDied;

    static void SpawnFoodWhenDie(const std::vector<ItemID>& foods, const engine::Vec3& pos);
    static void SpawnBossDelay(float seconds);
    static std::optional<engine::Vec3> RandomPoint();
    static float PlayingTime();
    static bool NeverDie();
    static void LightHaptic();
    static void ShowPoint(int point, engine::GameObject* over, const std::string& label,
                          ItemID icon);
    static void ShowCombo(int level);
    static void ComboMade(int level);
    static void FrogDied(MainCharactor& victim, MainCharactor* killer);

    // Empties every entry (tests, a scene that goes away).
    static void Reset();
};

}  // namespace game
