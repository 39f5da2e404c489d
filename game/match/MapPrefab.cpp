#include "game/match/MapPrefab.h"

#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/foundation/WaitForSecondsCache.h"
#include "game/match/GameEvent.h"
#include "game/match/MapNavMesh_SO.h"

namespace game {

PB_COMPONENT(MapPrefab);

namespace {

engine::GameObject* FindOrMakeChild(engine::Transform& parent, const char* name) {
    if (engine::Transform* found = parent.Find(name)) return found->gameObject();
    return engine::GameObject::CreateChild(name, parent);
}

}  // namespace

void MapPrefab::Init(engine::Transform* dynamicTf) {
    if (dynamicTf == nullptr) {
        engine::Log::Error("MapPrefab " + mapName + ": no parent for the food and frog containers");
        return;
    }
    foodTf = FindOrMakeChild(*dynamicTf, "Foods");
    enemyTf = FindOrMakeChild(*dynamicTf, "Enemies");
    LoadNavMesh();
}

void MapPrefab::LoadNavMesh() {
    engine::NavSystem& nav = engine::NavSystem::Main();
    nav.RemoveAll();
    m_NavMeshInstance = {};
    minX = maxX = minZ = maxZ = 0.0f;
    std::shared_ptr<const engine::NavMeshData> mesh = MapNavMesh_SO::Instance().Get(index);
    if (!mesh) return;  // Get has said why
    m_NavMeshInstance = nav.Load(std::move(mesh));
    if (const auto bounds = nav.Bounds()) {
        minX = bounds->min.x;
        maxX = bounds->max.x;
        minZ = bounds->min.z;
        maxZ = bounds->max.z;
    }
}

engine::Vec3 MapPrefab::RandomPoint() {
    const engine::NavSystem& nav = engine::NavSystem::Main();
    for (int attempt = 0; attempt < kRandomPointAttempts; ++attempt) {
        const engine::Vec3 point(engine::Random::Range(minX, maxX), 0.0f,
                                 engine::Random::Range(minZ, maxZ));
        if (nav.SamplePosition(point, kSampleDistance)) return point;
        if (const auto edge = nav.FindClosestEdge(point)) return edge->position;
    }
    return engine::Vec3(0.0f);
}

bool MapPrefab::IsValidePos(const engine::Vec3& pos) {
    return engine::NavSystem::Main().SamplePosition(pos, kSampleDistance).has_value();
}

void MapPrefab::StartGame() {
    StartCoroutine(IE_Start(), "MapPrefab.IE_Start");
}

engine::Routine MapPrefab::IE_Start() {
    co_await WaitForSecondsCache::WAIT_ONE;
    StartGameAfterTut(false);
}

void MapPrefab::StartGameAfterTut(bool /*isTutLevel*/) {
    GameEvent::OnAllCharactorMessage.Remove(this);
    GameEvent::OnAllCharactorMessage.Add(this, [this](CharactorMessageID m) { OnMessage(m); });
}

void MapPrefab::OnMessage(CharactorMessageID message) {
    // The end of the match stops every loop the map runs.
    if (message == CharactorMessageID::EndGame) StopAllCoroutines();
}

}  // namespace game
