/*
 * Gives a test a registry filled from template files, a fixed random seed and a data directory of
 * its own. A derived fixture calls SetUp first and then registers further templates or swaps the
 * registry. Tests move the game only by running headless frames, either a number of them or up to
 * a point in game time, and then count the live content. Run state is reset on the way in and on
 * the way out, because it outlives a single test.
 */
#pragma once
// A scene registry holding the shipped item templates (foods, special foods, weapons,
// bullets, effects, crowns) plus small test templates, on a fresh engine.
#include <gtest/gtest.h>

#include <filesystem>
#include <initializer_list>
#include <string>

#include <unistd.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/TemplateLibrary.h"
#include "engine/core/Time.h"
#include "engine/platform/Storage.h"
#include "game/foundation/ContentPoolable.h"
#include "game/foundation/ILiveContent.h"
#include "game/match/RunState.h"
#include "game/profile/User.h"

namespace game::testing {

class MatchContentFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        RunState::ResetAll();
        engine::Random::Seed(1234);
        // The process id and the test name together keep tests that run at the same time in
        // separate processes out of each other's files.
        dataDir_ = std::filesystem::temp_directory_path() /
                   ("pb-match-" + std::to_string(::getpid()) + "-" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dataDir_);
        // Set before any test code runs, so what is stored goes to the scratch directory and not
        // to the real profile.
        engine::Storage::SetDataDirOverride(dataDir_.string());
        registry = engine::GameObject::Create("Content")->AddComponent<ContentPoolable>();
        for (const char* file : {"Templates/Foods", "Templates/SpecialFoods", "Templates/Weapons",
                                 "Templates/Bullets", "Templates/Effects", "Templates/Crowns"})
            Register(file);
    }

    // Storage is pointed away from the directory before it is deleted. The error code overload
    // does not throw, so a failed removal does not fail the test.
    void TearDown() override {
        RunState::ResetAll();
        engine::Storage::SetDataDirOverride("");
        std::error_code ec;
        std::filesystem::remove_all(dataDir_, ec);
    }

    // Loads a template file (resource path) and registers its templates in file order.
    void Register(const char* resourcePath) {
        // The registry must already exist. A failed ASSERT leaves only this helper, so the test is
        // marked as failed but the caller goes on.
        auto r = engine::TemplateLibrary::Load(resourcePath);
        ASSERT_TRUE(r.ok()) << r.error;
        for (engine::GameObject* t : r.templates) registry->AddEntry(t, resourcePath);
    }
    // For templates written in the test itself. Malformed text makes the parser throw before
    // anything is registered.
    void RegisterJson(const char* json) {
        auto r = engine::TemplateLibrary::LoadJson(nlohmann::json::parse(json), "Test.json");
        ASSERT_TRUE(r.ok()) << r.error;
        for (engine::GameObject* t : r.templates) registry->AddEntry(t, "Test");
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::HeadlessFrame();
    }
    // Runs frames until `seconds` of game time have passed since start-up.
    static void RunUntil(double seconds) {
        while (engine::Time::time() < seconds - 1e-6) engine::Engine::HeadlessFrame();
    }
    template <class T>
    static int LiveCount() {
        // Returned as int, so tests can compare it with plain literals without mixing signed and
        // unsigned.
        return static_cast<int>(ILiveContent::GetAll<T>().size());
    }
    // Compares addresses only and never reads through the argument, so it can be asked about
    // content that may already be gone.
    static bool Listed(const ILiveContent* live) {
        for (ILiveContent* l : ILiveContent::all)
            if (l == live) return true;
        return false;
    }

    // Open to derived fixtures, which may put another registry in its place.
    ContentPoolable* registry = nullptr;

  private:
    std::filesystem::path dataDir_;
};

}  // namespace game::testing
