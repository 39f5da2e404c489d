// A match on every shipped map with the shipped frogs: the map brings them in, keeps the
// food coming and keeps everybody on the walkable area.
#include <gtest/gtest.h>

#include "MatchContentFixture.h"
#include "engine/core/Log.h"
#include "game/characters/MainCharactor.h"
#include "game/match/FoodItem.h"
#include "game/match/GameEvent.h"
#include "game/match/MapPrefab.h"
#include "game/match/WeaponItem.h"

namespace game::testing {

// Runs against the shipped registry instead of the small one of the base fixture. The base is
// still used for its data directory, the run state reset and the frame helpers.
class MapPrefabMatchTest : public MatchContentFixture {
  protected:
    // The base goes first, because it creates the data directory and the registry object that is
    // swapped out below. Seeding comes after it, so 99 replaces the base's 1234 and the match
    // repeats from run to run.
    void SetUp() override {
        MatchContentFixture::SetUp();
        engine::Random::Seed(99);
        // The whole registry of the game scene instead of the item files alone.
        engine::TemplateLibrary::Clear();
        // The pointer is overwritten on the next statement, so the old registry object has to be
        // destroyed while it can still be reached.
        engine::GameObject::Destroy(registry->gameObject());
        registry = engine::GameObject::Create("Content")->AddComponent<ContentPoolable>();
        ASSERT_TRUE(registry->LoadRegistry("Content"));
        GameEvent::OnAllCharactorMessage.RemoveAll();
    }
    void TearDown() override {
        GameEvent::OnAllCharactorMessage.RemoveAll();
        MatchContentFixture::TearDown();
    }
};

// Plays the maps one after another on the same engine, so each pass has to leave nothing behind
// that would answer the messages of the next.
TEST_F(MapPrefabMatchTest, EveryMapHostsAWholeMatch) {
    for (const char* name :
         {"Map_LilyIsland", "Map_StonePond", "Map_TwinLagoon", "Map_ThreeIsles", "Map_MoatRing"}) {
        SCOPED_TRACE(name);
        auto* dynamic = engine::GameObject::Create("Dynamic");
        auto* templ = engine::TemplateLibrary::Find(name)->GetComponent<MapPrefab>();
        auto* map = Content::Emit<MapPrefab>(templ);
        map->Init(&dynamic->transform());
        map->StartGame();
        // The player is set up one second in and the first bot half a second later at the
        // earliest, so after three seconds StartGame finds frogs on the map.
        RunUntil(engine::Time::time() + 3.0);
        GameEvent::OnAllCharactorMessage.Invoke(CharactorMessageID::StartGame);
        RunUntil(engine::Time::time() + 25.0);

        const auto frogs = ILiveContent::GetAll<MainCharactor>();
        EXPECT_GE(frogs.size(), 8u) << "the player and the bots (a dead bot is being replaced)";
        // The player and nine bots make ten. The lower limit of eight leaves room for two that
        // have died and not yet been replaced.
        EXPECT_LE(frogs.size(), 10u);
        for (MainCharactor* frog : frogs)
            EXPECT_TRUE(MapPrefab::IsValidePos(frog->transform().position()))
                << frog->gameObject()->name() << " left the map";
        EXPECT_GE(LiveCount<FoodItem>(), 20);
        EXPECT_GE(LiveCount<WeaponItem>(), static_cast<int>(frogs.size()));

        // EndGame stops the spawn loops before the content is killed, otherwise they would refill
        // the map. Dropping the listeners then keeps this map from answering the next one's
        // StartGame.
        GameEvent::OnAllCharactorMessage.Invoke(CharactorMessageID::EndGame);
        ILiveContent::KillEverything();
        GameEvent::OnAllCharactorMessage.RemoveAll();
        engine::GameObject::Destroy(dynamic);
        Frames(2);
    }
}

}  // namespace game::testing
