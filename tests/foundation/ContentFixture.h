/*
 * SetUp loads seven templates from inline JSON and registers six of them, leaving one that the
 * library knows and the registry does not. Tests then emit copies through Content and read the
 * component counters, the shared hook log and the live list. The hook log and the run state
 * outlive a single case, so both are cleared before the next scene is built. The counters belong
 * to the component and go on counting when a pooled object is reused.
 */
#pragma once
// A scene with a pooling registry over a small template library, and test components that
// count their hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/TemplateLibrary.h"
#include "game/foundation/ContentPoolable.h"
#include "game/foundation/Item.h"
#include "game/match/RunState.h"

namespace game::testing {

// Hook calls of every TestSnack, in order, as "<hook>:<object name>".
inline std::vector<std::string>& HookLog() {
    // A static in an inline function is one object for the whole program, so the test files that
    // include this header share the log.
    static std::vector<std::string> log;
    return log;
}

struct TestSnack : Item {
    int spawns = 0;
    int despawns = 0;
    int inits = 0;
    int kills = 0;
    bool listedAtInitialize = false;
    bool hadOriginalAtInitialize = false;

    void OnSpawn() override {
        // The base hook runs first, so the count and the log entry are made after Item's own spawn
        // work.
        Item::OnSpawn();
        ++spawns;
        HookLog().push_back("spawn:" + gameObject()->name());
    }
    void OnDespawn() override {
        Item::OnDespawn();
        ++despawns;
    }
    void Initialize() override {
        ++inits;
        hadOriginalAtInitialize = original() != nullptr;
        // Compares addresses only, and latches: once the object has been seen in the list during
        // an Initialize, the flag stays true for later lives.
        for (ILiveContent* live : all) listedAtInitialize = listedAtInitialize || live == this;
        HookLog().push_back("init:" + gameObject()->name());
    }
    void OnKill() override { ++kills; }
};

// Derives from ILiveContent directly and not from Item, so queries for Item pass over it, and Kill
// destroys it instead of returning it to a pool.
struct TestDecor : ILiveContent {
    int kills = 0;
    void OnKill() override { ++kills; }
};

// A component that is not a live object, used to provoke the error for an unsuitable type.
struct TestPlain : engine::Component {};

class ContentFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        RunState::ResetAll();
        HookLog().clear();
        auto r = engine::TemplateLibrary::LoadJson(nlohmann::json::parse(R"({"templates": [
            {"name": "Fly", "components": [{"type": "TestSnack", "point": 5, "id": "ConBo"}]},
            {"name": "Apple", "components": [{"type": "TestSnack", "point": 7, "id": "Tao"}]},
            {"name": "Rock", "components": [{"type": "TestDecor"}]},
            {"name": "Spark", "components": [{"type": "TestSnack", "autoKill": true, "liveTime": 0.5}]},
            {"name": "Forever", "components": [{"type": "TestSnack", "autoKill": true, "liveTime": 0}]},
            {"name": "Stone", "components": [{"type": "TestPlain"}]},
            {"name": "Unlisted", "components": [{"type": "TestSnack"}]}
        ]})"),
                                                   "Test.json");
        ASSERT_TRUE(r.ok()) << r.error;
        registry = engine::GameObject::Create("Content")->AddComponent<ContentPoolable>();
        // The order of registration matters: an emission without a reference takes the first
        // template with the type, so "Fly" stands for TestSnack. "Unlisted" is left out
        // deliberately.
        for (const char* name : {"Fly", "Apple", "Rock", "Spark", "Forever", "Stone"})
            registry->AddEntry(engine::TemplateLibrary::Find(name), "Test");
    }
    void TearDown() override { RunState::ResetAll(); }

    static TestSnack* TemplateSnack(const char* name) {
        // Returns the component on the template itself, not on a copy. The name must be a loaded
        // template, because the lookup result is dereferenced directly.
        return engine::TemplateLibrary::Find(name)->GetComponent<TestSnack>();
    }
    // Looks for the address without dereferencing the argument, so it can also be asked about an
    // object that has just been killed.
    static bool Listed(const ILiveContent* live) {
        for (ILiveContent* l : ILiveContent::all)
            if (l == live) return true;
        return false;
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::Engine::HeadlessFrame();
    }

    ContentPoolable* registry = nullptr;
};

}  // namespace game::testing
