/*
 * Spawns an insect on the Map_StonePond map and checks how its AutoMove picks points, pulls far
 * targets back to the walkable area and behaves once the navigation mesh is gone. SetUp emits and
 * initialises the map first, and each test then places its insect with Bug.
 */
#include "game/bots/AutoMove.h"

#include <gtest/gtest.h>

#include <set>

#include "MatchContentFixture.h"
#include "engine/navigation/NavMeshAgentComponent.h"
#include "engine/navigation/NavSystem.h"
#include "game/match/FoodItem.h"
#include "game/match/ItemSpawn.h"
#include "game/match/MapNavMesh_SO.h"
#include "game/match/MapPrefab.h"

namespace game::testing {

class AutoMoveTest : public MatchContentFixture {
  protected:
    void SetUp() override {
        MatchContentFixture::SetUp();
        Register("Maps/Maps");
        // Reset before the map is made, so that no instance left by an earlier test is used.
        MapNavMesh_SO::ResetInstance();
        auto* templ = engine::TemplateLibrary::Find("Map_StonePond")->GetComponent<MapPrefab>();
        map = Content::Emit<MapPrefab>(templ);
        map->Init(&engine::GameObject::Create("Dynamic")->transform());
    }
    FoodItem* Bug(engine::Vec3 at) {
        auto* bug = ItemSpawn::Emit<FoodItem>(ItemID::ConBo);
        bug->transform().setPosition(at);
        return bug;
    }
    MapPrefab* map = nullptr;
};

TEST_F(AutoMoveTest, InsectsRoamTheMapAndNeverLeaveIt) {
    FoodItem* bug = Bug({-5, 0, -2});
    auto* move = bug->GetComponent<AutoMove>();
    ASSERT_NE(move, nullptr);
    const float speed = bug->GetComponent<engine::NavMeshAgentComponent>()->agent().speed();
    EXPECT_GE(speed, move->speedMin);
    EXPECT_LE(speed, move->speedMax);
    const engine::Vec3 start = bug->transform().position();
    std::set<std::pair<int, int>> targets;
    // One sample per game second for 40 seconds. Targets are kept as whole tenths, so x = -3.27 is
    // stored as -32 and the set compares integers instead of floats.
    for (int s = 0; s < 40; ++s) {
        RunUntil(engine::Time::time() + 1.0);
        const engine::Vec3 p = bug->transform().position();
        EXPECT_TRUE(MapPrefab::IsValidePos(p)) << "at " << p.x << ", " << p.z;
        targets.insert({static_cast<int>(move->lastTarget().x * 10),
                        static_cast<int>(move->lastTarget().z * 10)});
    }
    EXPECT_GT(glm::distance(start, bug->transform().position()), 0.5f);
    EXPECT_GE(targets.size(), 2u) << "it picked a new point after arriving";
}

TEST_F(AutoMoveTest, TargetsOffTheMapBecomeTheClosestEdge) {
    FoodItem* bug = Bug({-5, 0, -2});
    auto* move = bug->GetComponent<AutoMove>();
    Frames(2);
    move->SetDestination({15, 0, -2});  // 5 beyond the square's east side
    // The ground ends at x = 10 but the target lands near 9.6, so the walkable edge lies about 0.4
    // inside it; z is kept.
    EXPECT_NEAR(move->lastTarget().x, 9.6f, 0.1f);
    EXPECT_NEAR(move->lastTarget().z, -2.0f, 0.1f);
    move->SetDestination({9.7f, 0, 1});  // 0.1 off: as given
    // 9.7 is just past that edge and must stay unchanged; the tight tolerance tells it apart from
    // a pull back to 9.6.
    EXPECT_NEAR(move->lastTarget().x, 9.7f, 1e-4f);
}

TEST_F(AutoMoveTest, WithoutAMeshTheInsectCountsAsArrived) {
    FoodItem* bug = Bug({-5, 0, -2});
    auto* move = bug->GetComponent<AutoMove>();
    engine::NavSystem::Main().RemoveAll();
    Frames(2);
    EXPECT_TRUE(move->IsReachDestination());
    bug->Kill();
    EXPECT_FALSE(bug->GetComponent<engine::NavMeshAgentComponent>()->enabled())
        << "switched off with the insect";
}

}  // namespace game::testing
