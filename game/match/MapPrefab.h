#pragma once
// The arena of one match: a map template emitted through the content registry. The match
// manager parents it, initialises it with the transform under which the map keeps its
// containers, and starts it.
#include <string>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"
#include "engine/navigation/NavSystem.h"
#include "game/foundation/ILiveContentPoolable.h"
#include "game/match/GameState.h"

namespace game {

class MapPrefab : public ILiveContentPoolable {
  public:
    // ---- template data
    int index = 0;  // the map's number: its place in the map list and its navigation mesh
    std::string mapName;
    std::string icon;  // sprite name
    engine::Color color{1.0f, 1.0f, 1.0f, 1.0f};
    int completeWinCount = 0;  // wins on this map after which it counts as completed

    template <class F>
    static void DescribeFields(F& f) {
        ILiveContentPoolable::DescribeFields(f);
        f.Field("index", &MapPrefab::index);
        f.Field("mapName", &MapPrefab::mapName);
        f.Field("icon", &MapPrefab::icon);
        f.Field("color", &MapPrefab::color);
        f.Field("completeWinCount", &MapPrefab::completeWinCount);
    }

    // Containers of the food and of every frog on the map (children of dynamicTf).
    engine::Weak<engine::GameObject> foodTf;
    engine::Weak<engine::GameObject> enemyTf;
    engine::NavMeshHandle m_NavMeshInstance;  // this map's loaded navigation mesh

    // Bounds of the current navigation mesh (x and z), shared by every map.
    static inline float minX = 0.0f;
    static inline float maxX = 0.0f;
    static inline float minZ = 0.0f;
    static inline float maxZ = 0.0f;
    // How far from a point the walkable surface may be for the point to count as walkable.
    static constexpr float kSampleDistance = 0.2f;
    static constexpr int kRandomPointAttempts = 100;

    // A walkable point of the current mesh, or the closest edge to a drawn point; the
    // origin when the mesh cannot be sampled at all.
    static engine::Vec3 RandomPoint();
    // The walkable surface lies within kSampleDistance of pos.
    static bool IsValidePos(const engine::Vec3& pos);

    // Makes the containers "Foods" and "Enemies" under dynamicTf when they are missing,
    // and makes this map's navigation mesh the only one loaded.
    virtual void Init(engine::Transform* dynamicTf);
    // A normal match: the entry routine, after which the map follows the match messages.
    virtual void StartGame();
    // The match is played from here on; the tutorial calls it itself.
    virtual void StartGameAfterTut(bool isTutLevel);

  protected:
    virtual void OnMessage(CharactorMessageID message);

  private:
    void LoadNavMesh();
    engine::Routine IE_Start();
};

}  // namespace game
