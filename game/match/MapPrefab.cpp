/*
 * Runs one map of a match: its walkable area, its frogs and its food. Init must come first,
 * because it finds the templates, creates the parents, loads the navigation mesh and sets the
 * bounds that RandomPoint draws from. StartGame then brings in the player and perhaps a boss, and
 * StartGameAfterTut starts the bots and subscribes to match messages, which drive the food loops,
 * bot replacement, revival and the end. Frogs reach the current map through CharactorMatchLinks,
 * which Unlink clears when the map goes away.
 */
#include "game/match/MapPrefab.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Camera.h"
#include "engine/core/ComponentType.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/tween/TransformTweens.h"
#include "game/characters/CharactorMatchLinks.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/CollectionUtil.h"
#include "game/foundation/Content.h"
#include "game/foundation/WaitForSecondsCache.h"
#include "game/match/FoodItem.h"
#include "game/match/FxClaimItem.h"
#include "game/match/GameEvent.h"
#include "game/match/GameManager.h"
#include "game/match/ItemSpawn.h"
#include "game/match/MapNavMesh_SO.h"
#include "game/match/SpecialFood.h"
#include "game/profile/User.h"

namespace game {

PB_COMPONENT(MapPrefab);

namespace {

constexpr float kSpillJumpHeight = 1.0f;
constexpr float kSpillJumpDuration = 1.0f;
constexpr float kSpillSpread = 2.0f;

// An existing child is used again, so a second Init under the same parent does not add another
// container.
engine::Transform& Container(engine::Transform& parent, const char* name) {
    if (engine::Transform* t = parent.Find(name)) return *t;
    return engine::GameObject::CreateChild(name, parent)->transform();
}

// The named template; without a name, the first registered frog root that is (or is not)
// a bot.
engine::GameObject* FrogTemplate(const std::string& name, bool bot, const char* what) {
    if (name.empty()) {
        // isEnemy on the template tells bots from players, so it must be set there and not only
        // during Setup.
        MainCharactor* root = Content::GetPrefab<MainCharactor>(
            [bot](MainCharactor* m) { return m->isEnemy == bot; });
        if (root == nullptr)
            engine::Log::Error(std::string("MapPrefab: no ") + what + " template is registered");
        return root ? root->gameObject() : nullptr;
    }
    engine::GameObject* templ = Content::GetPrefab(name);
    if (templ == nullptr)
        engine::Log::Error(std::string("MapPrefab: the ") + what + " template \"" + name +
                           "\" is not registered");
    return templ;
}

int PlayCount() {
    return User::Instance().Item(ItemID::PlayCount);
}

}  // namespace

// ---------------------------------------------------------------- set-up

void MapPrefab::Init(engine::Transform* dynamicTf) {
    // Special food is left out here and kept in its own list, so the ordinary food loop does not
    // spawn it.
    foodPrefabs =
        Content::GetPrefabList<FoodItem>([](FoodItem* f) { return f->type != FoodType::Special; });
    specialFoodPrefabs = Content::GetPrefabList<SpecialFood>(
        [](SpecialFood* f) { return f->type == FoodType::Special; });
    enemyPrefab = FrogTemplate(enemyTemplate, true, "bot");
    playerPrefab = FrogTemplate(playerTemplate, false, "player");
    if (dynamicTf == nullptr) {
        engine::Log::Error("MapPrefab: Init without a parent for the food and the frogs");
    } else {
        foodTf = Container(*dynamicTf, "Foods").gameObject();
        enemyTf = Container(*dynamicTf, "Enemies").gameObject();
    }

    // The frogs reach the map of the match through their links.
    current_ = this;
    // The links ask for Current() at each call instead of capturing this map, so a call made after
    // the map is gone does nothing.
    CharactorMatchLinks::spawnFoodWhenDie = [](const std::vector<ItemID>& foods,
                                               const engine::Vec3& pos) {
        if (MapPrefab* map = Current()) map->SpawnFoodWhenDie(foods, pos);
    };
    CharactorMatchLinks::spawnBossDelay = [](float delay) {
        if (MapPrefab* map = Current()) map->SpawnBossDelay(delay);
    };

    // A list set on the map takes precedence over the shared asset.
    MapNavMesh_SO& meshes = mapNavMesh_SO ? *mapNavMesh_SO : MapNavMesh_SO::Instance();
    geometry_ = meshes.Geometry(index);
    navMeshData = meshes.Get(index);
    engine::NavSystem& nav = engine::NavSystem::Main();
    // The mesh of an earlier map must go first, or the bounds and random points below would cover
    // both maps.
    nav.RemoveAll();
    m_NavMeshInstance = navMeshData ? nav.Load(navMeshData) : engine::NavMeshHandle{};
    const engine::NavTriangulation tri = nav.CalculateTriangulation();
    if (tri.vertices.empty()) {
        // Every RandomPoint then answers (0, 0, 0): the match goes on, frogs stand still.
        minX = maxX = minZ = maxZ = 0.0f;
        engine::Log::Error("MapPrefab: map " + std::to_string(index) + " \"" + mapName +
                           "\" has no walkable area");
        return;
    }
    // The box starts inverted so that the first vertex sets all four sides. Vertices at x = -4, 2
    // and 7 give minX = -4 and maxX = 7.
    minX = minZ = std::numeric_limits<float>::max();
    maxX = maxZ = std::numeric_limits<float>::lowest();
    for (const engine::Vec3& v : tri.vertices) {
        minX = std::min(minX, v.x);
        maxX = std::max(maxX, v.x);
        minZ = std::min(minZ, v.z);
        maxZ = std::max(maxZ, v.z);
    }
}

void MapPrefab::StartGame() {
    // The boss draw runs beside the player's entry, so its delay counts from the start and not
    // from the player's arrival.
    StartCoroutine(IE_Start(), "MapPrefab.start");
    StartCoroutine(IE_SpawnBoss(), "MapPrefab.boss");
}

void MapPrefab::StartGameAfterTut(bool isTutLevel) {
    if (isTutLevel)
        StartCoroutine(IE_SpawnEnemy(GameManager::MaxEnemyTut, kTutorialBotDelay),
                       "MapPrefab.bots");
    else
        StartCoroutine(IE_SpawnEnemy(GameManager::MaxEnemy, 0.0f), "MapPrefab.bots");
    // Removed before it is added, so a second call does not leave two handlers, which would answer
    // each EnemyDie with two bots.
    GameEvent::OnAllCharactorMessage.Remove(this);
    GameEvent::OnAllCharactorMessage.Add(this, [this](CharactorMessageID m) { OnMessage(m); });
}

void MapPrefab::OnMessage(CharactorMessageID message) {
    switch (message) {
        case CharactorMessageID::StartGame:
            StartCoroutine(IE_SpawnLoop(), "MapPrefab.food");
            break;
        case CharactorMessageID::EndGame:
            // Ends the food loops as well as bots and bosses still waiting to appear, since they
            // are all coroutines of this object.
            StopAllCoroutines();
            break;
        case CharactorMessageID::Revive:
            // EndGame stopped the food loop with the rest, so it is started anew.
            StartCoroutine(IE_SpawnLoop(), "MapPrefab.food");
            RevivePlayer();
            break;
        case CharactorMessageID::EnemyDie:
            // Each death starts its own coroutine, so several replacements can be waiting at the
            // same time.
            StartCoroutine(IE_SpawnEnemy(1, kBotReplaceDelay), "MapPrefab.bots");
            break;
        default:
            break;
    }
}

void MapPrefab::Unlink() {
    GameEvent::OnAllCharactorMessage.Remove(this);
    // Another map may have become current already; its links must stay. When the current map is
    // this one or already gone, they are cleared.
    if (current_.Get() != this && current_.Get() != nullptr) return;
    current_.Reset();
    CharactorMatchLinks::spawnFoodWhenDie = nullptr;
    CharactorMatchLinks::spawnBossDelay = nullptr;
}

void MapPrefab::OnDespawn() {
    ILiveContentPoolable::OnDespawn();
    Unlink();
}

void MapPrefab::OnDestroy() {
    // Covers a map destroyed without despawning; Unlink may run twice.
    Unlink();
}

// ---------------------------------------------------------------- walkable points

std::optional<engine::Vec3> MapPrefab::WalkablePointNear(const engine::Vec3& pos) {
    engine::NavSystem& nav = engine::NavSystem::Main();
    // The answer is the point as given, not the sampled one, so its height is kept and it may lie
    // up to kSampleDistance off the mesh.
    if (nav.SamplePosition(pos, kSampleDistance)) return pos;
    // A point out in the water or inside an obstacle moves to the nearest edge of the walkable
    // area.
    if (auto edge = nav.FindClosestEdge(pos)) return edge->position;
    return std::nullopt;
}

engine::Vec3 MapPrefab::RandomPoint() {
    for (int i = 0; i < kRandomPointAttempts; ++i) {
        // The box also covers water and holes; WalkablePointNear moves such points to an edge, so
        // a miss rarely costs another attempt.
        const engine::Vec3 p(engine::Random::Range(minX, maxX), 0.0f,
                             engine::Random::Range(minZ, maxZ));
        if (auto found = WalkablePointNear(p)) return *found;
    }
    return engine::Vec3(0.0f);
}

bool MapPrefab::IsValidePos(const engine::Vec3& pos) {
    return engine::NavSystem::Main().SamplePosition(pos, kSampleDistance).has_value();
}

std::vector<engine::Vec3> MapPrefab::LiveFrogPositions() const {
    std::vector<engine::Vec3> out;
    engine::Transform* frogs = EnemyParent();
    if (frogs == nullptr) return out;
    // Inactive children are skipped, so a frog that is switched off does not keep its place
    // reserved.
    for (engine::Transform* child : frogs->children())
        if (child->gameObject()->activeInHierarchy()) out.push_back(child->position());
    return out;
}

// ---------------------------------------------------------------- frogs

void MapPrefab::SetupFrog(ILiveContent& frog, bool isBoss, bool isTut) {
    // The hook replaces the standard Setup completely when it is set.
    if (setupFrog)
        setupFrog(frog, isBoss, isTut);
    else if (auto* root = dynamic_cast<MainCharactor*>(&frog))
        root->Setup(isBoss, isTut);
}

ILiveContent* MapPrefab::SpawnFrog(engine::GameObject* templ, const char* what) {
    engine::Transform* frogs = EnemyParent();
    // No log line here: Init has already reported a missing template or parent.
    if (templ == nullptr || frogs == nullptr) return nullptr;
    auto* live = templ->GetComponent<ILiveContent>();
    if (live == nullptr) {
        engine::Log::Error(std::string("MapPrefab: the ") + what + " template \"" + templ->name() +
                           "\" is not live content");
        return nullptr;
    }
    ILiveContent* frog = Content::Emit<ILiveContent>(live);
    if (frog != nullptr) frog->transform().SetParent(frogs, false);
    return frog;
}

ILiveContent* MapPrefab::SpawnEnemyAtPos(const engine::Vec3& pos, bool isTut) {
    ILiveContent* frog = SpawnFrog(enemyPrefab, "bot");
    if (frog == nullptr) return nullptr;
    // The point comes from the navigation mesh in world space but is set as a local position, so
    // the frogs' container has to sit at the origin, unrotated and unscaled.
    frog->transform().setLocalPosition(pos);
    frog->transform().setLocalRotation(
        engine::QuatFromYawDegrees(static_cast<float>(engine::Random::Range(0, 360))));
    SetupFrog(*frog, false, isTut);
    return frog;
}

ILiveContent* MapPrefab::SpawnPlayer(const engine::Vec3& pos, bool isTut) {
    ILiveContent* frog = SpawnFrog(playerPrefab, "player");
    if (frog == nullptr) return nullptr;
    frog->transform().setLocalPosition(pos);
    frog->transform().setLocalRotation(engine::QuatFromYawDegrees(180.0f));
    SetupFrog(*frog, false, isTut);
    return frog;
}

void MapPrefab::RevivePlayer() {
    // The pool hands back the dead player's frog, where it stood.
    if (ILiveContent* frog = SpawnFrog(playerPrefab, "player")) SetupFrog(*frog, false, false);
}

void MapPrefab::PlaceCamera(const engine::Vec3& p) {
    engine::Camera* cam = engine::Camera::main();
    if (cam == nullptr) return;
    engine::Transform& t = cam->transform();
    const engine::Vec3 c = t.position();
    // The point the camera looks at, kCameraLookDistance ahead of it. It is clamped to a small
    // window by the player, and the camera shifts by the same amount with its rotation unchanged.
    // With p.x = 3 and l.x = 0, lx is 2.5 and the camera moves 2.5 along x.
    const engine::Vec3 l = c + kCameraLookDistance * t.forward();
    const float lx = std::clamp(l.x, p.x - 0.5f, p.x + 0.5f);
    const float lz = std::clamp(l.z, p.z - 0.5f, p.z);
    t.setPosition(engine::Vec3(c.x + lx - l.x, kCameraHeight, c.z + lz - l.z));
}

engine::Routine MapPrefab::IE_Start() {
    // Chosen before the wait so that the camera already shows the place where the player will
    // appear.
    const engine::Vec3 playerPos = RandomPoint();
    PlaceCamera(playerPos);
    co_await WaitForSecondsCache::Get(kPlayerEntryDelay);
    SpawnPlayer(playerPos, false);
    StartGameAfterTut(false);
}

engine::Routine MapPrefab::IE_SpawnEnemy(int count, float delay) {
    // A delay of 0 skips this wait, but each bot still has its own wait in the loop.
    if (delay > 0.0f) co_await WaitForSecondsCache::Get(delay);
    for (int i = 0; i < count; ++i) {
        // Random lengths: a fresh wait each time keeps the wait cache small.
        co_await engine::WaitForSeconds{i <= 3 ? engine::Random::Range(0.5f, 2.0f)
                                               : engine::Random::Range(1.0f, 3.0f)};
        // Read after the wait, so it holds where the frogs stand now, including bots spawned in
        // earlier rounds.
        const std::vector<engine::Vec3> frogs = LiveFrogPositions();
        engine::Vec3 pos = RandomPoint();
        // The retries are bounded: on a crowded map the last point drawn is used even if a frog is
        // closer than kBotSpacing.
        for (int k = 0; k < kRandomPointAttempts; ++k) {
            const bool crowded = std::any_of(
                frogs.begin(), frogs.end(),
                [&](const engine::Vec3& f) { return glm::distance(f, pos) < kBotSpacing; });
            if (!crowded) break;
            pos = RandomPoint();
        }
        SpawnEnemyAtPos(pos, false);
    }
}

void MapPrefab::SpawnBossDelay(float delay) {
    StartCoroutine(IE_SpawnBossDelay(delay), "MapPrefab.bossDelay");
}

engine::Routine MapPrefab::IE_SpawnBoss() {
    const int rank = User::Instance().Rank();
    // No boss below rank 3 and always a request at rank 3. Above that, a draw of 50 or less is
    // needed, about every second match.
    if (rank >= 3 && (rank == 3 || engine::Random::Range(0, 100) <= 50))
        SpawnBossDelay(static_cast<float>(engine::Random::Range(25, 50)));
    co_return;
}

engine::Routine MapPrefab::IE_SpawnBossDelay(float delay) {
    if (spawnBossCount <= 0) co_return;
    // Counted down before the wait, so a second request made meanwhile sees the lower number. With
    // a count of 1, that request ends at the test above.
    --spawnBossCount;
    co_await WaitForSecondsCache::Get(delay);
    // The warning and the event come before the boss is created, so listeners run while it is not
    // yet on the map.
    if (FxClaimItem* fx = FxClaimItem::Instance()) fx->BossComming();
    onBossComming.Invoke();
    // A boss comes from the bot template; the flag passed to SetupFrog is what makes it one.
    ILiveContent* boss = SpawnFrog(enemyPrefab, "boss");
    if (boss == nullptr) co_return;
    boss->transform().setLocalPosition(RandomPoint());
    boss->transform().setLocalRotation(
        engine::QuatFromYawDegrees(static_cast<float>(engine::Random::Range(0, 360))));
    SetupFrog(*boss, true, false);
}

// ---------------------------------------------------------------- food

engine::Routine MapPrefab::IE_SpawnLoop() {
    if (PlayCount() > 3) StartCoroutine(IE_SpawnSpecialLoop(), "MapPrefab.special");
    for (;;) {
        // This wait must stay outside the inner loop: on a full map nothing else suspends, and the
        // coroutine would spin without end.
        co_await WaitForSecondsCache::Get(kDelaySpawnFood);
        // Counts live FoodItems however they were spawned. With a limit of 20 and 17 alive, three
        // are added one by one; a negative result adds none.
        const int addFoodCount =
            GameManager::MaxFood - static_cast<int>(ILiveContent::GetAll<FoodItem>().size());
        for (int i = 0; i < addFoodCount; ++i) {
            co_await WaitForSecondsCache::Get(kDelaySpawnFood);
            SpawnFood(1);
        }
    }
}

void MapPrefab::SpawnFood(int count) {
    for (int i = 0; i < count; ++i) {
        // Drawn anew for each piece, so one call can mix kinds.
        FoodItem* templ = CollectionUtil::GetRandomRate(foodPrefabs);
        engine::Transform* foods = FoodParent();
        if (templ == nullptr || foods == nullptr) return;
        auto* food = Content::Emit<FoodItem>(templ);
        if (food == nullptr) return;
        food->transform().SetParent(foods, false);
        const engine::Vec3 p = RandomPoint();
        food->transform().setLocalPosition(engine::Vec3(p.x, 0.0f, p.z));
    }
}

bool MapPrefab::AnySpecialFoodAlive() const {
    return !ILiveContent::GetAll<SpecialFood>().empty();
}

engine::Routine MapPrefab::IE_SpawnSpecialLoop() {
    bool firstSpawn = true;
    for (;;) {
        if (AnySpecialFoodAlive()) {
            // While special food is on the map the loop only looks again after this delay; without
            // the wait it would not yield.
            co_await WaitForSecondsCache::Get(kDelaySpawnSpecialFood);
            continue;
        }
        // The flag belongs to the coroutine, so a loop restarted after a revival begins with the
        // fixed delay again. Later rounds wait a random 5 to 15 seconds.
        if (firstSpawn) {
            co_await WaitForSecondsCache::Get(kFirstSpecialFoodDelay);
            firstSpawn = false;
        } else {
            co_await WaitForSecondsCache::Get(static_cast<float>(engine::Random::Range(5, 15)));
        }
        // Roughly three draws in ten spawn one; otherwise the loop goes round and waits again.
        if (engine::Random::Range(0, 100) <= 30) SpawnSpecialFood();
    }
}

void MapPrefab::SpawnSpecialFood() {
    SpecialFood* templ = CollectionUtil::GetRandomRate(specialFoodPrefabs);
    engine::Transform* foods = FoodParent();
    if (templ == nullptr || foods == nullptr) return;
    auto* food = Content::Emit<SpecialFood>(templ);
    if (food == nullptr) return;
    food->transform().SetParent(foods, false);
    const engine::Vec3 p = RandomPoint();
    food->transform().setLocalPosition(engine::Vec3(p.x, 0.0f, p.z));
    // Called last, when the food already stands at its final place.
    food->ShowFx();
}

void MapPrefab::SpawnFoodWhenDie(const std::vector<ItemID>& foods, const engine::Vec3& pos) {
    for (ItemID id : foods) {
        Item* food = ItemSpawn::Emit<Item>(id);
        // One item without a template does not stop the others from spilling.
        if (food == nullptr) continue;
        engine::Transform& t = food->transform();
        if (engine::Transform* parent = FoodParent()) t.SetParent(parent, false);
        // A world position, set after parenting, so the food starts at the dead frog wherever its
        // container is.
        t.setPosition(pos);
        // Up to 2 units away on each axis. A frog that dies at (3, 1.5, 4) spills to x 1 to 5 and
        // z 2 to 6, before the shore correction and the drop to height 0.
        engine::Vec3 target =
            pos + engine::Vec3(engine::Random::Range(-kSpillSpread, kSpillSpread), 0.0f,
                               engine::Random::Range(-kSpillSpread, kSpillSpread));
        // Food that would land in the water could never be eaten: it lands on the shore,
        // and on the ground even when its frog died in the air.
        if (auto onMap = WalkablePointNear(target)) target = *onMap;
        target.y = 0.0f;
        engine::TweenJump(t, target, kSpillJumpHeight, 1, kSpillJumpDuration);
    }
}

}  // namespace game
