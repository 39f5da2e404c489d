/*
 * Emits shipped maps into a "Dynamic" transform and checks what they do over game time: loading
 * the walkable mesh, picking points, and bringing in food, frogs and bosses. The fixture puts a
 * recorder into the map's static setup hook, so a spawned frog shows up as an entry with its name,
 * flags and time. Tests note the start time, send the match messages by hand and run headless
 * frames to just before and just after the moment something is due. The bounds, the mesh source,
 * the hooks and the message listeners are static, so they are reset around each test.
 */
#include "game/match/MapPrefab.h"

#include <gtest/gtest.h>

#include <cmath>

#include "MatchContentFixture.h"
#include "engine/core/Camera.h"
#include "engine/core/Log.h"
#include "engine/navigation/NavSystem.h"
#include "game/characters/CharactorMatchLinks.h"
#include "game/match/FoodItem.h"
#include "game/match/GameEvent.h"
#include "game/match/MapNavMesh_SO.h"
#include "game/match/SpecialFood.h"

namespace game::testing {

// Frog templates as small as the map needs: live content it can place and set up.
constexpr const char* kTestFrogs = R"({"templates": [
    {"name": "Frog_Player", "components": [{"type": "ILiveContentPoolable"}]},
    {"name": "Frog_Enemy", "components": [{"type": "ILiveContentPoolable"}]}]})";

// Records what the map spawns rather than playing it: the frog templates carry no behaviour of
// their own, so the counts and times depend on the map alone.
class MapPrefabTest : public MatchContentFixture {
  protected:
    void SetUp() override {
        MatchContentFixture::SetUp();
        RegisterJson(kTestFrogs);
        Register("Maps/Maps");
        // The mesh source is shared by all maps. Both the instance and the pointer are reset, so a
        // test that put in its own meshes cannot change the next one.
        MapNavMesh_SO::ResetInstance();
        MapPrefab::mapNavMesh_SO = nullptr;
        setups.clear();
        // The map calls this for a frog it has placed. Game time is stored with the entry, so a
        // test can check the delay as well as the order.
        MapPrefab::setupFrog = [this](ILiveContent& frog, bool isBoss, bool isTut) {
            setups.push_back({frog.gameObject()->name(), isBoss, isTut, engine::Time::time()});
        };
        bossAnnouncements = 0;
        MapPrefab::onBossComming.RemoveAll();
        MapPrefab::onBossComming.Add([this] { ++bossAnnouncements; });
        GameEvent::OnAllCharactorMessage.RemoveAll();
        dynamic = &engine::GameObject::Create("Dynamic")->transform();
    }
    // The hook and the boss listener capture this fixture, so they must be gone before it is
    // destroyed.
    void TearDown() override {
        MapPrefab::setupFrog = nullptr;
        MapPrefab::onBossComming.RemoveAll();
        GameEvent::OnAllCharactorMessage.RemoveAll();
        MatchContentFixture::TearDown();
    }

    // Emits a copy of the named template and initialises it, but does not start it. The name has
    // to be one registered from Maps/Maps, as the result of the lookup is used directly.
    MapPrefab* EmitMap(const char* name) {
        auto* templ = engine::TemplateLibrary::Find(name)->GetComponent<MapPrefab>();
        auto* map = Content::Emit<MapPrefab>(templ);
        map->Init(dynamic);
        return map;
    }
    void SetPlayCount(int n) { User::Instance().SetItem(ItemID::PlayCount, n); }
    int Foods() const { return LiveCount<FoodItem>(); }
    // Counts setups, not living bots, so a replacement adds to the number. The boss uses the
    // Frog_Enemy template too and is told apart by its flag.
    int Bots() const {
        int n = 0;
        for (const auto& s : setups) n += s.name == "Frog_Enemy" && !s.boss;
        return n;
    }

    struct Setup {
        std::string name;
        bool boss;
        bool tut;
        // Game time of the setup in seconds, on the same clock as the start times the tests note.
        double at;
    };
    std::vector<Setup> setups;
    int bossAnnouncements = 0;
    engine::Transform* dynamic = nullptr;
};

TEST_F(MapPrefabTest, InitLoadsTheMapsMeshAndSortsTheFood) {
    MapPrefab* map = EmitMap("Map_TwinLagoon");
    EXPECT_EQ(engine::NavSystem::Main().meshCount(), 1);
    EXPECT_NE(dynamic->Find("Foods"), nullptr);
    EXPECT_NE(dynamic->Find("Enemies"), nullptr);
    // The figure eight is 14 wide and 26 long, less the agent's margin.
    EXPECT_NEAR(MapPrefab::minX, -6.6f, 0.3f);
    // Half of the width of 14 is 7, and a margin of about 0.4 leaves 6.6. In the same way half of
    // 26 gives 12.6 along z.
    EXPECT_NEAR(MapPrefab::maxX, 6.6f, 0.3f);
    EXPECT_NEAR(MapPrefab::minZ, -12.6f, 0.3f);
    EXPECT_NEAR(MapPrefab::maxZ, 12.6f, 0.3f);
    ASSERT_NE(map->geometry(), nullptr);
    EXPECT_EQ(map->geometry()->ground.size(), 2u) << "two lobes";
    // Init splits the foods into two lists, and the loop below checks that no special food stayed
    // among the ordinary ones.
    EXPECT_EQ(map->foodPrefabs.size(), 11u);
    EXPECT_EQ(map->specialFoodPrefabs.size(), 8u);
    for (FoodItem* f : map->foodPrefabs) EXPECT_NE(f->type, FoodType::Special);

    // A second Init (the next match) replaces the mesh and reuses the containers.
    EmitMap("Map_StonePond");
    EXPECT_EQ(engine::NavSystem::Main().meshCount(), 1);
    // Still just "Foods" and "Enemies"; containers made anew by the second Init would give four
    // children.
    EXPECT_EQ(dynamic->childCount(), 2u);
}

// A point within a small tolerance of the mesh comes back unchanged, while one further away is
// replaced by the closest point on the edge.
TEST_F(MapPrefabTest, PointsNearTheMeshAreKeptAndFarOnesMovedToTheEdge) {
    EmitMap("Map_StonePond");  // walkable from -9.6 to 9.6 in x and z
    struct Case {
        engine::Vec3 in;
        engine::Vec3 out;
        const char* what;
    };
    const Case cases[] = {
        {{9.7f, 0, 3}, {9.7f, 0, 3}, "0.1 off the mesh: used as given"},
        {{14.6f, 0, 3}, {9.6f, 0, 3}, "5 off: the closest edge"},
        {{-4, 0, -3}, {-4, 0, -3}, "on the mesh"},
    };
    for (const Case& c : cases) {
        // The result is optional, so it is asserted before it is read. Height is left out of the
        // comparison; only x and z matter here.
        auto p = MapPrefab::WalkablePointNear(c.in);
        ASSERT_TRUE(p) << c.what;
        EXPECT_NEAR(p->x, c.out.x, 0.05f) << c.what;
        EXPECT_NEAR(p->z, c.out.z, 0.05f) << c.what;
    }
    // The validity check has the same kind of tolerance: 0.1 beyond the edge at 9.6 passes, 0.3
    // beyond it does not. The centre lies within the outer bounds and is still refused, so the
    // check follows the mesh and not just the bounding box.
    EXPECT_TRUE(MapPrefab::IsValidePos({9.7f, 0, 3}));
    EXPECT_FALSE(MapPrefab::IsValidePos({9.9f, 0, 3}));
    EXPECT_FALSE(MapPrefab::IsValidePos({0, 0, 0})) << "the pool";
    // One sample could land well by luck, so 200 are drawn; a point in the central pool would fail
    // here.
    for (int i = 0; i < 200; ++i) EXPECT_TRUE(MapPrefab::IsValidePos(MapPrefab::RandomPoint()));
}

// Covers two ways for sampling to fail: a loaded mesh with bounds that are not numbers, then
// usable bounds with no mesh behind them. Both must end at the origin instead of searching on.
TEST_F(MapPrefabTest, RandomPointOfAMeshThatCannotBeSampledIsTheOrigin) {
    EmitMap("Map_LilyIsland");
    MapPrefab::minX = MapPrefab::maxX = std::nanf("");
    EXPECT_EQ(MapPrefab::RandomPoint(), engine::Vec3(0.0f));
    engine::NavSystem::Main().RemoveAll();
    MapPrefab::minX = -5;
    MapPrefab::maxX = 5;
    EXPECT_EQ(MapPrefab::RandomPoint(), engine::Vec3(0.0f));
}

// A circle of radius 0.2 is smaller than the agent's margin of about 0.4, so nothing walkable is
// left of it. The map then has to log this and carry on without a mesh.
TEST_F(MapPrefabTest, MapWithoutWalkableAreaKeepsTheMatchGoingAtTheOrigin) {
    std::string error;
    auto tiny = MapGeometry::FromJson(
        nlohmann::json::parse(R"({"ground": [{"shape": "circle", "radius": 0.2}]})"), &error);
    MapNavMesh_SO meshes = MapNavMesh_SO::FromGeometries({*tiny});
    // The map reads its meshes through this static pointer, which here refers to a local object.
    // It is cleared right after Init so that it never outlives the local.
    MapPrefab::mapNavMesh_SO = &meshes;
    // Has to exist before the map is emitted, because the message is logged during Init.
    engine::LogCapture log;
    EmitMap("Map_LilyIsland");
    MapPrefab::mapNavMesh_SO = nullptr;
    EXPECT_TRUE(log.Contains("has no walkable area"));
    EXPECT_FALSE(engine::NavSystem::Main().hasMesh());
    EXPECT_EQ(MapPrefab::RandomPoint(), engine::Vec3(0.0f));
}

// Food number n is due at 0.2 + n * 0.2 seconds: the first at 0.4, the tenth at 2.2 and the
// thirtieth at 6.2. The checks sit 0.05 s to the side of these times, which is a few frames of
// slack.
TEST_F(MapPrefabTest, FoodLoopFillsTheMapToThirtyInFifthsOfASecondThenWaits) {
    SetPlayCount(0);
    MapPrefab* map = EmitMap("Map_LilyIsland");
    // The food loop begins with the StartGame message below, not with this call. No frame runs in
    // between, so the noted start is also the time of the message.
    map->StartGameAfterTut(false);
    const double start = engine::Time::time();
    GameEvent::OnAllCharactorMessage.Invoke(CharactorMessageID::StartGame);
    RunUntil(start + 0.35);
    EXPECT_EQ(Foods(), 0) << "one wait, then one more before each food";
    RunUntil(start + 0.45);
    EXPECT_EQ(Foods(), 1);
    RunUntil(start + 0.2 + 10 * 0.2 + 0.05);
    EXPECT_EQ(Foods(), 10);
    RunUntil(start + 0.2 + 30 * 0.2 + 0.05);
    EXPECT_EQ(Foods(), 30);
    RunUntil(start + 12.0);
    EXPECT_EQ(Foods(), 30) << "with 30 on the map the loop only waits";
    EXPECT_EQ(LiveCount<SpecialFood>(), 0) << "no special food before the fourth match";
    for (FoodItem* f : ILiveContent::GetAll<FoodItem>()) {
        EXPECT_EQ(f->transform().parent(), dynamic->Find("Foods"));
        EXPECT_TRUE(MapPrefab::IsValidePos(f->transform().position()) ||
                    f->type == FoodType::Bug);  // insects walk on
    }

    // Eaten food is replaced; EndGame stops every loop.
    ILiveContent::GetAll<FoodItem>().front()->Kill();
    // Half a second covers more than two steps of 0.2, enough for the waiting loop to notice the
    // gap and fill it.
    RunUntil(engine::Time::time() + 0.5);
    EXPECT_EQ(Foods(), 30);
    GameEvent::OnAllCharactorMessage.Invoke(CharactorMessageID::EndGame);
    ILiveContent::GetAll<FoodItem>().front()->Kill();
    RunUntil(engine::Time::time() + 2.0);
    // The count stays one short after two seconds, ten times the loop's step, so no loop is left
    // running.
    EXPECT_EQ(Foods(), 29);
}

// The map does not stop a running food loop when another message starts one. Three messages
// therefore give three loops, and after 0.2 + 5 * 0.2 seconds each has placed five foods, 15 in
// all.
TEST_F(MapPrefabTest, ReviveBringsThePlayerBackAndAddsAFoodLoop) {
    SetPlayCount(0);
    MapPrefab* map = EmitMap("Map_LilyIsland");
    map->StartGameAfterTut(false);
    const double start = engine::Time::time();
    GameEvent::OnAllCharactorMessage.Invoke(CharactorMessageID::StartGame);
    // A revive sends StartGame, then Revive: each adds a loop beside the first one.
    GameEvent::OnAllCharactorMessage.Invoke(CharactorMessageID::StartGame);
    GameEvent::OnAllCharactorMessage.Invoke(CharactorMessageID::Revive);
    ASSERT_FALSE(setups.empty());
    EXPECT_EQ(setups.back().name, "Frog_Player");
    EXPECT_FALSE(setups.back().boss);
    EXPECT_FALSE(setups.back().tut);
    RunUntil(start + 0.2 + 5 * 0.2 + 0.05);
    EXPECT_EQ(Foods(), 15) << "three loops, five foods each";
    RunUntil(start + 8.0);
    EXPECT_GT(Foods(), 30) << "each loop counts the food on its own pass, so together they "
                              "put more than 30 on the map";
}

// The draw is random, so twelve fixed seeds are played and both outcomes must occur. At 31 in 100
// the chance that twelve rounds bring nothing is about 1.2 percent, and fixed seeds make the
// result repeat.
TEST_F(MapPrefabTest, FirstSpecialFoodComesTenSecondsInWithThirtyOneInAHundred) {
    int spawned = 0, runs = 0;
    for (std::uint64_t seed = 1; seed <= 12; ++seed) {
        ILiveContent::KillEverything();
        // The map of the previous round must not hear this round's StartGame, or two maps would
        // each draw for a special food.
        GameEvent::OnAllCharactorMessage.RemoveAll();
        // Seeded before the map is emitted, so everything drawn in the round follows from the
        // seed.
        engine::Random::Seed(seed);
        // Special food depends on the play count, and 4 is enough for it to appear; the food loop
        // test uses 0 to keep it away.
        SetPlayCount(4);
        MapPrefab* map = EmitMap("Map_LilyIsland");
        map->StartGameAfterTut(false);
        const double start = engine::Time::time();
        GameEvent::OnAllCharactorMessage.Invoke(CharactorMessageID::StartGame);
        RunUntil(start + 9.95);
        EXPECT_EQ(LiveCount<SpecialFood>(), 0) << "seed " << seed;
        RunUntil(start + 10.05);
        const auto specials = ILiveContent::GetAll<SpecialFood>();
        ASSERT_LE(specials.size(), 1u);
        if (!specials.empty()) {
            ++spawned;
            EXPECT_NE(specials[0]->weaponDropFx(), nullptr) << "it sits on its glow";
        }
        ++runs;
        GameEvent::OnAllCharactorMessage.Invoke(CharactorMessageID::EndGame);
    }
    EXPECT_GT(spawned, 0);
    EXPECT_LT(spawned, runs);
}

// Checks the spawn schedule of a match: nothing in the first second, then the player, then bots
// one at a time with random gaps.
TEST_F(MapPrefabTest, PlayerAfterOneSecondThenNineBotsApart) {
    MapPrefab* map = EmitMap("Map_StonePond");
    const double start = engine::Time::time();
    map->StartGame();
    RunUntil(start + 0.95);
    EXPECT_TRUE(setups.empty());
    RunUntil(start + 1.05);
    ASSERT_EQ(setups.size(), 1u);
    EXPECT_EQ(setups[0].name, "Frog_Player");
    EXPECT_FALSE(setups[0].boss);
    // Allows four gaps of up to 2 s and five of up to 3 s after the player's second: 1 + 8 + 15 +
    // 0.1 = 24.1 s, by which time all nine bots must be in.
    RunUntil(start + 1.0 + 4 * 2.0 + 5 * 3.0 + 0.1);
    EXPECT_EQ(Bots(), 9);
    // The first bot comes at least 0.5 s after the player. The 0.02 is a little more than one
    // frame of 1/60 s.
    EXPECT_GE(setups[1].at - start, 1.0 + 0.5 - 0.02);
    const auto frogs = map->LiveFrogPositions();
    ASSERT_EQ(frogs.size(), 10u);
    for (const engine::Vec3& p : frogs) EXPECT_TRUE(MapPrefab::IsValidePos(p));

    // A dead bot is replaced by one bot, 3 s plus 0.5 to 2 s later.
    const std::size_t before = setups.size();
    const double died = engine::Time::time();
    // Only the message is sent and no frog is killed, as the map reacts to the message alone. The
    // earliest replacement is due at 3.5 s and the latest at 5 s, so the checks at 3.45 and 5.05
    // enclose it. The one at 9 s rules out a second.
    GameEvent::OnAllCharactorMessage.Invoke(CharactorMessageID::EnemyDie);
    RunUntil(died + 3.45);
    EXPECT_EQ(setups.size(), before);
    RunUntil(died + 5.05);
    EXPECT_EQ(setups.size(), before + 1);
    RunUntil(died + 9.0);
    EXPECT_EQ(setups.size(), before + 1);
}

// The camera is placed and tagged before the map starts, since the map moves it within the first
// frame, ahead of the player's arrival after one second.
TEST_F(MapPrefabTest, CameraLooksAtThePlayersSpawnPoint) {
    auto* camObj = engine::GameObject::Create("Main Camera");
    camObj->setTag("MainCamera");
    auto* cam = camObj->AddComponent<engine::Camera>();
    cam->transform().setPosition({4, 10.1f, -20});
    cam->transform().setEulerAngles({35, 0, 0});
    MapPrefab* map = EmitMap("Map_LilyIsland");
    map->StartGame();
    Frames(1);
    const engine::Vec3 c = cam->transform().position();
    EXPECT_FLOAT_EQ(c.y, MapPrefab::kCameraHeight);
    RunUntil(engine::Time::time() + 1.1);
    ASSERT_FALSE(setups.empty());
    // Child 0 is the player: at 1.1 s no bot can have come yet, because the first needs at least
    // 1.5 s.
    const engine::Vec3 p = dynamic->Find("Enemies")->GetChild(0)->position();
    // The point 6.1 ahead of the camera, across the ground, ends up just behind the frog.
    const engine::Vec3 look = c + MapPrefab::kCameraLookDistance * cam->transform().forward();
    // The aim may be half a unit to either side in x, but in z only from half a unit behind the
    // frog up to level with it. The 1e-3 absorbs float rounding.
    EXPECT_GE(look.x, p.x - 0.5f - 1e-3f);
    EXPECT_LE(look.x, p.x + 0.5f + 1e-3f);
    EXPECT_GE(look.z, p.z - 0.5f - 1e-3f);
    EXPECT_LE(look.z, p.z + 1e-3f);
}

// The boss's delay is drawn from a range, so the test checks just before its lower end and just
// after its upper end.
TEST_F(MapPrefabTest, AtRankThreeTheBossComesTwentyFiveToFortyNineSecondsIn) {
    User::Instance().userData.rank = 3;
    MapPrefab* map = EmitMap("Map_LilyIsland");
    const double start = engine::Time::time();
    map->StartGame();
    RunUntil(start + 24.95);
    EXPECT_EQ(bossAnnouncements, 0);
    RunUntil(start + 50.0);
    EXPECT_EQ(bossAnnouncements, 1);
    ASSERT_FALSE(setups.empty());
    // The last setup is the boss because the nine bots are in by about 24 s, before the earliest
    // boss at 25 s.
    EXPECT_TRUE(setups.back().boss);
    EXPECT_EQ(setups.back().name, "Frog_Enemy");

    // The boss's death asks for another: the second comes, a third never does.
    map->SpawnBossDelay(15.0f);
    map->SpawnBossDelay(15.0f);
    // Both requests are due by now, yet the total went from one to two. The map's remaining boss
    // count is used up by the first request, which leaves the other without effect.
    RunUntil(engine::Time::time() + 15.05);
    EXPECT_EQ(bossAnnouncements, 2);
    EXPECT_EQ(map->spawnBossCount, 0);
}

// Waits past 49 s, the latest time a boss could come, so the silence is due to the rank.
TEST_F(MapPrefabTest, BelowRankThreeNoBossComes) {
    User::Instance().userData.rank = 2;
    MapPrefab* map = EmitMap("Map_LilyIsland");
    map->StartGame();
    RunUntil(engine::Time::time() + 51.0);
    EXPECT_EQ(bossAnnouncements, 0);
}

// Frogs call static links instead of holding a map pointer. Init connects them, as StartGame is
// never called here, and Kill must disconnect them so that a frog dying later does not call into a
// map that is gone.
TEST_F(MapPrefabTest, DyingFrogsReachTheMapOfTheMatchThroughTheirLinks) {
    MapPrefab* map = EmitMap("Map_LilyIsland");
    CharactorMatchLinks::SpawnFoodWhenDie({ItemID::Cherry}, {1, 0, 1});
    EXPECT_EQ(LiveCount<FoodItem>(), 1);
    CharactorMatchLinks::SpawnBossDelay(0.5f);
    RunUntil(engine::Time::time() + 0.55);
    EXPECT_EQ(bossAnnouncements, 1);
    map->Kill();
    EXPECT_FALSE(CharactorMatchLinks::spawnFoodWhenDie) << "a map that is gone is not asked";
}

// The hops are random, so five rounds are played. The spot is near the shore to make a hop into
// the water likely unless the map corrects the landing point.
TEST_F(MapPrefabTest, FoodOfADyingFrogHopsAroundWhereItDiedAndStaysOnTheMap) {
    const engine::Vec3 at(9.0f, 0.0f, 0.0f);  // close to the shore
    for (int round = 0; round < 5; ++round) {
        // Food left from the round before would be listed as well and upset the count of three and
        // the index 0 below.
        ILiveContent::KillEverything();
        MapPrefab* map = EmitMap("Map_LilyIsland");
        map->SpawnFoodWhenDie({ItemID::Tao, ItemID::KeoMut, ItemID::Cherry}, at);
        auto foods = ILiveContent::GetAll<FoodItem>();
        ASSERT_EQ(foods.size(), 3u);
        EXPECT_EQ(foods[0]->id, ItemID::Tao);
        // No frame has run yet, so the food is still where the frog died. The hop is over by 1.05
        // s, when the landing points are checked.
        EXPECT_EQ(foods[0]->transform().position(), at);
        RunUntil(engine::Time::time() + 1.05);
        for (FoodItem* f : foods) {
            const engine::Vec3 p = f->transform().position();
            // The limit is 2 for each axis by itself, so a diagonal hop may go further than 2 in a
            // straight line.
            EXPECT_LE(std::abs(p.x - at.x), 2.0f + 1e-3f);
            EXPECT_LE(std::abs(p.z - at.z), 2.0f + 1e-3f);
            EXPECT_TRUE(MapPrefab::IsValidePos(p)) << "landed in the water";
        }
    }
}

}  // namespace game::testing
