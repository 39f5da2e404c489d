#pragma once
// The arena of a match: one map template, emitted by MapManager. It sets up the map's
// navigation mesh, finds random walkable points, spawns the player's frog, the bots and
// the boss, and keeps food and special food on the ground while the match runs.
//
// Life: emitted and Init (navigation mesh loaded, containers made) -> StartGame (entry and
// boss routines) or driven by the tutorial -> its routines react to the hub's messages
// until EndGame stops every one of them -> killed with the scene. The navigation mesh
// stays loaded until the next map's Init replaces it.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/navigation/NavSystem.h"
#include "game/foundation/Events.h"
#include "game/foundation/ILiveContentPoolable.h"
#include "game/match/GameState.h"
#include "game/match/ItemID.h"

namespace game {

class FoodItem;
class SpecialFood;
class MapNavMesh_SO;
struct MapGeometry;

class MapPrefab : public ILiveContentPoolable {
  public:
    // ---- template data
    int index = 0;  // order of the map list and index of its mesh in MapNavMesh_SO
    std::string mapName;
    std::string icon;  // sprite of the map screens
    engine::Color color{1.0f};
    int completeWinCount = 1;  // wins after which the map counts as completed
    // The frog templates the map spawns, by registry name; when empty, the first registered
    // frog root that is a bot (enemyTemplate; the boss too) or is not (playerTemplate).
    std::string playerTemplate;
    std::string enemyTemplate;

    template <class F>
    static void DescribeFields(F& f) {
        ILiveContentPoolable::DescribeFields(f);
        f.Field("index", &MapPrefab::index, {0, 1000});
        f.Field("mapName", &MapPrefab::mapName);
        f.Field("icon", &MapPrefab::icon);
        f.Field("color", &MapPrefab::color);
        f.Field("completeWinCount", &MapPrefab::completeWinCount, {1, 1000000});
        f.Field("playerTemplate", &MapPrefab::playerTemplate);
        f.Field("enemyTemplate", &MapPrefab::enemyTemplate);
    }

    // ---- run-time state
    std::vector<FoodItem*> foodPrefabs;            // templates of type Bug or Fruit
    std::vector<SpecialFood*> specialFoodPrefabs;  // templates of type Special
    engine::Weak<engine::GameObject> foodTf;       // "Foods"
    engine::Weak<engine::GameObject> enemyTf;      // "Enemies": every frog, player included
    engine::GameObject* enemyPrefab = nullptr;
    engine::GameObject* playerPrefab = nullptr;
    std::shared_ptr<const engine::NavMeshData> navMeshData;
    engine::NavMeshHandle m_NavMeshInstance;
    int spawnBossCount = 2;  // boss spawns still allowed; a reused map keeps its count

    // Bounds of the current navigation mesh, shared by all maps.
    static inline float minX = 0.0f, maxX = 0.0f, minZ = 0.0f, maxZ = 0.0f;
    // The mesh list the maps read; MapNavMesh_SO::Instance() when unset (tests swap it).
    static inline MapNavMesh_SO* mapNavMesh_SO = nullptr;

    // Sets a spawned frog up (boss or not, tutorial or not) in place of MainCharactor's
    // Setup (tests and tools).
    static inline std::function<void(ILiveContent& frog, bool isBoss, bool isTut)> setupFrog;
    // The boss is about to enter; raised after FxClaimItem has shown its banner.
    static inline Event<> onBossComming;

    // ---- from the match manager and the tutorial
    // Containers under dynamicTf (made when missing), frog and food templates, and the
    // navigation mesh of `index` loaded in place of every other mesh.
    virtual void Init(engine::Transform* dynamicTf);
    // A normal match: the entry routine (player after 1 s, then the bots) and the boss.
    virtual void StartGame();
    // The bots come, and the map follows the hub's messages from here on.
    virtual void StartGameAfterTut(bool isTutLevel);
    // The spawned frog's root (a MainCharactor in the game), placed and set up.
    ILiveContent* SpawnPlayer(const engine::Vec3& pos, bool isTut);
    ILiveContent* SpawnEnemyAtPos(const engine::Vec3& pos, bool isTut);
    // ---- from the frogs' death routines
    void SpawnBossDelay(float delay);
    void SpawnFoodWhenDie(const std::vector<ItemID>& foods, const engine::Vec3& pos);

    // A random walkable point of the current mesh; (0, 0, 0) when 100 draws found none.
    static engine::Vec3 RandomPoint();
    // A walkable point lies within 0.2 of pos.
    static bool IsValidePos(const engine::Vec3& pos);
    // One draw of RandomPoint: pos itself when the mesh is within 0.2, else the closest
    // edge point, else nothing.
    static std::optional<engine::Vec3> WalkablePointNear(const engine::Vec3& pos);

    // The shape of this map (ground, water, obstacles, decorations) as the renderer draws
    // it; nothing before Init or when its file cannot be read.
    const MapGeometry* geometry() const { return geometry_; }

    // Live frogs under "Enemies" (their positions keep new bots apart).
    std::vector<engine::Vec3> LiveFrogPositions() const;

    // ---- designer timings (seconds) and odds
    static constexpr float kSampleDistance = 0.2f;
    static constexpr int kRandomPointAttempts = 100;
    static constexpr float kDelaySpawnFood = 0.2f;
    static constexpr float kDelaySpawnSpecialFood = 1.0f;
    static constexpr float kFirstSpecialFoodDelay = 10.0f;
    static constexpr float kPlayerEntryDelay = 1.0f;
    static constexpr float kBotReplaceDelay = 3.0f;
    static constexpr float kTutorialBotDelay = 5.0f;
    static constexpr float kBotSpacing = 3.0f;
    static constexpr float kCameraLookDistance = 6.1f;
    static constexpr float kCameraHeight = 5.1185074f;

    void OnDespawn() override;
    void OnDestroy() override;

    // The map whose Init ran last; the frogs' links to the map point at it.
    static MapPrefab* Current() { return current_.Get(); }

  protected:
    virtual void OnMessage(CharactorMessageID message);

  private:
    static inline engine::Weak<MapPrefab> current_;
    const MapGeometry* geometry_ = nullptr;
    void Unlink();
    engine::Transform* FoodParent() const { return foodTf ? &foodTf->transform() : nullptr; }
    engine::Transform* EnemyParent() const { return enemyTf ? &enemyTf->transform() : nullptr; }
    void PlaceCamera(const engine::Vec3& playerPos);
    void SpawnFood(int count);
    void SpawnSpecialFood();
    void RevivePlayer();
    ILiveContent* SpawnFrog(engine::GameObject* templ, const char* what);
    void SetupFrog(ILiveContent& frog, bool isBoss, bool isTut);
    bool AnySpecialFoodAlive() const;

    engine::Routine IE_Start();
    engine::Routine IE_SpawnLoop();
    engine::Routine IE_SpawnSpecialLoop();
    engine::Routine IE_SpawnEnemy(int count, float delay);
    engine::Routine IE_SpawnBoss();
    engine::Routine IE_SpawnBossDelay(float delay);
};

}  // namespace game
