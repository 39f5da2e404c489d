#pragma once
// A small match for frog tests: the shipped item and frog templates in a scene registry,
// the first map's navigation mesh loaded, and frogs spawned from the real templates with
// catalogue records. No match manager runs: tests raise Start themselves, as the entry
// sequence or the match start would.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "engine/navigation/NavSystem.h"
#include "engine/physics/Physics.h"
#include "engine/platform/Storage.h"
#include "game/characters/CharactorData_SO.h"
#include "game/characters/CharactorMatchLinks.h"
#include "game/characters/MainCharactor.h"
#include "game/foundation/ContentPoolable.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/FoodItem.h"
#include "game/match/GameEvent.h"
#include "game/match/ItemSpawn.h"
#include "game/match/MapNavMesh_SO.h"
#include "game/match/RunState.h"
#include "game/profile/FrogDataManager.h"
#include "game/profile/User.h"

namespace game::testing {

class FrogMatchFixture : public ::testing::Test {
  protected:
    using S = CharactorState;

    void SetUp() override {
        RunState::ResetAll();
        engine::Random::Seed(4321);
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("pb-frogs-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dataDir_);
        engine::Storage::SetDataDirOverride(dataDir_.string());
        // A frog of the first match is mortal at once; tests want the protection rules.
        User::Instance().SetItem(ItemID::PlayCount, 5);
        registry = engine::GameObject::Create("Content")->AddComponent<ContentPoolable>();
        for (const char* file :
             {"Templates/Foods", "Templates/SpecialFoods", "Templates/Weapons", "Templates/Bullets",
              "Templates/Effects", "Templates/Crowns", "Templates/Frogs"})
            Register(file);
        engine::NavSystem::Main().RemoveAll();
        auto mesh = MapNavMesh_SO::Instance().Get(0);
        ASSERT_NE(mesh, nullptr) << MapNavMesh_SO::Instance().Error(0);
        ASSERT_TRUE(engine::NavSystem::Main().Load(mesh).valid());
        spilled.clear();
        CharactorMatchLinks::spawnFoodWhenDie = [this](const std::vector<ItemID>& foods,
                                                       const engine::Vec3&) {
            spilled.insert(spilled.end(), foods.begin(), foods.end());
        };
    }

    void TearDown() override {
        RunState::ResetAll();
        engine::Storage::SetDataDirOverride("");
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    void Register(const char* resourcePath) {
        auto r = engine::TemplateLibrary::Load(resourcePath);
        ASSERT_TRUE(r.ok()) << r.error;
        for (engine::GameObject* t : r.templates) registry->AddEntry(t, resourcePath);
    }

    // A walkable point of the map near its middle.
    static engine::Vec3 Walkable(float dx = 0.0f, float dz = 0.0f) {
        const auto bounds = engine::NavSystem::Main().Bounds();
        const engine::Vec3 mid = (bounds->min + bounds->max) * 0.5f + engine::Vec3(dx, 0.0f, dz);
        auto hit = engine::NavSystem::Main().SamplePosition(engine::Vec3(mid.x, 0.0f, mid.z), 3.0f);
        return hit ? hit->position : engine::Vec3(mid.x, 0.0f, mid.z);
    }

    // A frog from a frog template ("Frog_Player", "Frog_Enemy", "Frog_Boss") with the
    // catalogue record of `frog`, holding `weapon`, facing +Z at pos; set up.
    MainCharactor* Spawn(const char* templ, const engine::Vec3& pos,
                         ItemID frog = ItemID::Frog_Blue, ItemID weapon = ItemID::Iron_Sword,
                         bool isBoss = false) {
        engine::GameObject* t = Content::GetPrefab(templ);
        EXPECT_NE(t, nullptr) << templ;
        if (t == nullptr) return nullptr;
        auto* root = Content::Emit<MainCharactor>(t->GetComponent<MainCharactor>());
        const CharactorData_SO* catalogue = FrogDataManager::Instance().Get(frog);
        EXPECT_NE(catalogue, nullptr);
        auto record = std::make_shared<CharactorData_SO>(*catalogue);
        record->usingWeapon = weapon;
        root->dataSave = record;
        root->transform().setPosition(pos);
        root->transform().setRotation(engine::QuatIdentity());
        root->Setup(isBoss, false);
        return root;
    }

    // A food of the shipped templates lying at pos, already takeable.
    FoodItem* Food(ItemID id, const engine::Vec3& pos) {
        auto* food = ItemSpawn::Emit<FoodItem>(id);
        EXPECT_NE(food, nullptr);
        food->transform().setPosition(pos);
        food->StopAllCoroutines();
        food->isAvailable = true;
        return food;
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::HeadlessFrame();
    }
    static void RunFor(double seconds) {
        const double end = engine::Time::time() + seconds;
        while (engine::Time::time() < end - 1e-6) engine::Engine::HeadlessFrame();
    }

    ContentPoolable* registry = nullptr;
    std::vector<ItemID> spilled;

  private:
    std::filesystem::path dataDir_;
};

}  // namespace game::testing
