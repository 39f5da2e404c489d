/*
 * Follows content from JSON to live objects: the template library turns descriptions into game
 * objects with filled component fields, the pool clones them and reuses the clones, and Resources
 * finds the files. A component made for these tests stands in for real ones and counts the pool's
 * hook calls. Library, pool, engine and content folder are shared by the whole process, so the
 * fixture clears the library and the engine around each test, and tests that change the folder put
 * it back. Random ranges and object ids are checked here too.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/JsonValue.h"
#include "engine/core/Pool.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/TemplateLibrary.h"

namespace engine {
namespace {

enum class Kind { Bug, Fruit };

// A group of fields inside a component field. Errors within it are reported by a path such as
// loot.weights[1].
struct Loot {
    int count = 0;
    std::vector<float> weights;
    template <class F>
    static void DescribeFields(F& f) {
        f.Field("count", &Loot::count);
        f.Field("weights", &Loot::weights);
    }
};

struct Snack : Component, IPoolHooks {
    int point = 0;
    Kind kind = Kind::Bug;
    Vec3 offset{0};
    Color tint{1};
    Loot loot;
    // The two counters are not among the described fields, so content cannot set them; only the
    // pool hooks below change them.
    int spawns = 0;
    int despawns = 0;
    // Pairs each JSON name with its member. A name in the content that is not listed here is
    // reported as an error.
    template <class F>
    static void DescribeFields(F& f) {
        f.Field("point", &Snack::point);
        f.Field("kind", &Snack::kind);
        f.Field("offset", &Snack::offset);
        f.Field("tint", &Snack::tint);
        f.Field("loot", &Snack::loot);
    }
    void OnPoolSpawn() override { ++spawns; }
    void OnPoolDespawn() override { ++despawns; }
};
// Makes the component known by the name that the "type" entries in the JSON below use.
PB_COMPONENT(Snack);

}  // namespace
}  // namespace engine

// A specialization has to stand in a namespace that encloses the template, which an unnamed one
// does not, so that namespace is closed here and opened again afterwards.
template <>
struct engine::EnumNames<engine::Kind> {
    static const std::vector<std::pair<engine::Kind, const char*>>& Get() {
        // Built at the first call and kept, so the returned reference stays valid. The order of
        // the names is also their order in the error message: "Bug, Fruit".
        static const std::vector<std::pair<engine::Kind, const char*>> n = {
            {engine::Kind::Bug, "Bug"}, {engine::Kind::Fruit, "Fruit"}};
        return n;
    }
};

namespace engine {
namespace {

class ContentTest : public ::testing::Test {
  protected:
    void SetUp() override {
        TemplateLibrary::Clear();
        Engine::Reset();
    }
    void TearDown() override {
        TemplateLibrary::Clear();
        Engine::Reset();
    }
    // The parser itself throws on malformed text, so the cases passed here are valid JSON whose
    // content is wrong.
    static std::string ErrorOf(const char* json) {
        return TemplateLibrary::LoadJson(nlohmann::json::parse(json), "Foods.json").error;
    }
};

TEST_F(ContentTest, TemplateFieldsAreReadByName) {
    auto r = TemplateLibrary::LoadJson(nlohmann::json::parse(R"({"templates": [
        {"name": "Fly", "tag": "Food", "layer": 3, "components": [
          {"type": "Snack", "point": 5, "kind": "Fruit", "offset": [0, 1, 0], "tint": "#ff8000",
           "loot": {"count": 2, "weights": [0.5, 1]}}],
         "children": [{"name": "Wing", "position": [1, 0, 0]}]}]})"),
                                       "Foods.json");
    ASSERT_TRUE(r.ok()) << r.error;
    GameObject* fly = TemplateLibrary::Find("Fly");
    ASSERT_NE(fly, nullptr);
    auto* s = fly->GetComponent<Snack>();
    EXPECT_EQ(s->point, 5);
    EXPECT_EQ(s->kind, Kind::Fruit);
    EXPECT_EQ(s->offset, Vec3(0, 1, 0));
    // The green part of #ff8000 is hex 80, which is 128 of 255.
    EXPECT_NEAR(s->tint.g, 128.0f / 255.0f, 1e-6);
    EXPECT_EQ(s->loot.weights.size(), 2u);
    EXPECT_EQ(fly->layer(), 3);
    EXPECT_NE(fly->transform().Find("Wing"), nullptr);
}

TEST_F(ContentTest, BadContentFailsWithOneLineNamingFileTemplateFieldAndExpectation) {
    struct Case {
        const char* json;
        const char* expected;
    };
    // Messages lead from the outside in: file, template, child after a slash, component, field,
    // then what was expected and what was found. List positions count from 0, so the "x" in [1,
    // "x"] is weights[1].
    const Case cases[] = {
        {R"({"templates": [{"name": "Fly", "components": [{"type": "Snack", "point": "five"}]}]})",
         "Foods.json: template \"Fly\": component Snack field \"point\": expected an integer, got "
         "a string"},
        {R"({"templates": [{"name": "Fly", "components": [{"type": "Wing"}]}]})",
         "Foods.json: template \"Fly\": unknown component \"Wing\""},
        {R"({"templates": [{"name": "Fly", "components": [{"type": "Snack", "pointz": 1}]}]})",
         "Foods.json: template \"Fly\": component Snack has no field \"pointz\""},
        {R"({"templates": [{"name": "Fly", "components": [{"type": "Snack", "kind": "Rock"}]}]})",
         "Foods.json: template \"Fly\": component Snack field \"kind\": expected one of Bug, "
         "Fruit, got \"Rock\""},
        {R"({"templates": [{"name": "Fly", "components": [{"type": "Snack", "loot": {"weights": [1, "x"]}}]}]})",
         "Foods.json: template \"Fly\": component Snack field \"loot.weights[1]\": expected a "
         "number, got a string"},
        {R"({"templates": [{"name": "Fly"}, {"name": "Fly"}]})",
         "Foods.json: template \"Fly\": a template of this name already exists"},
        {R"({"templates": [{"name": "Fly", "children": [{"name": "Leg", "components": [{"type": "Snack", "offset": [1]}]}]}]})",
         "Foods.json: template \"Fly\"/Leg: component Snack field \"offset\": expected an array of "
         "3 numbers, got 1 elements"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ErrorOf(c.json), c.expected);
        // This matters most for the case with two templates named Fly: the first one is fine in
        // itself, but must not stay behind when the second fails.
        EXPECT_EQ(TemplateLibrary::Find("Fly"), nullptr) << "a failed file adds nothing";
    }
}

TEST_F(ContentTest, PoolReusesTheSameObjectAndCallsHooks) {
    auto r = TemplateLibrary::LoadJson(
        nlohmann::json::parse(
            R"({"templates": [{"name": "Bee", "components": [{"type": "Snack", "point": 2}]}]})"),
        "t");
    ASSERT_TRUE(r.ok()) << r.error;
    const GameObject& templ = *TemplateLibrary::Find("Bee");
    // The pool has no free clone yet, so this one is newly made; the spawn hook runs for it just
    // as for a reused one.
    GameObject* a = Pool::Spawn(templ);
    auto* s = a->GetComponent<Snack>();
    EXPECT_EQ(s->spawns, 1);
    EXPECT_EQ(s->point, 2);
    // The clone is switched off and kept, not destroyed, which is why s can still be read below.
    Pool::Despawn(a);
    EXPECT_FALSE(a->activeSelf());
    EXPECT_EQ(s->despawns, 1);
    GameObject* b = Pool::Spawn(templ);
    EXPECT_EQ(a, b);
    EXPECT_TRUE(b->activeInHierarchy());
    EXPECT_EQ(s->spawns, 2);
    // b is still in use, so the pool has nothing free to hand out.
    GameObject* c = Pool::Spawn(templ);
    EXPECT_NE(c, b) << "no free clone: a new one";
}

TEST(RandomTest, RangesAndOneSeedPerRun) {
    Random::Seed(7);
    std::vector<int> first;
    std::set<int> seen;
    bool floatInRange = true;
    for (int i = 0; i < 1000; ++i) {
        // With 1000 draws from three values, missing one of them by chance is practically ruled
        // out.
        const int v = Random::Range(0, 3);
        seen.insert(v);
        first.push_back(v);
        const float f = Random::Range(1.0f, 2.0f);
        floatInRange = floatInRange && f >= 1.0f && f <= 2.0f;
    }
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2})) << "upper bound is exclusive";
    EXPECT_TRUE(floatInRange);
    // An empty integer range gives its lower bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    Random::Seed(7);
    // Makes the same calls in the same order as the first run, float draws included: the seed
    // fixes the sequence of draws, not the result of a single call.
    for (int i = 0; i < 1000; ++i) {
        ASSERT_EQ(Random::Range(0, 3), first[i]);
        (void)Random::Range(1.0f, 2.0f);
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(ContentTest, ANewCloneAtADestroyedClonesAddressGetsOnlyItsOwnHooks) {
    auto r = TemplateLibrary::LoadJson(
        nlohmann::json::parse(
            R"({"templates": [{"name": "Ant", "components": [{"type": "Snack"}]}]})"),
        "t");
    ASSERT_TRUE(r.ok()) << r.error;
    const GameObject& templ = *TemplateLibrary::Find("Ant");
    // Clones destroyed outside the pool (a scene unload) free their memory; new clones may
    // be allocated at the same addresses.
    for (int round = 0; round < 50; ++round) {
        GameObject* a = Pool::Spawn(templ);
        // Even rounds destroy a clone that lies free in the pool, odd rounds one that is still in
        // use; the pool has to forget both.
        if (round % 2 == 0) Pool::Despawn(a);
        GameObject::Destroy(a);
        // Destroy only marks the object; the flush removes it now, so the next round can get the
        // same address.
        GameObject::FlushDestroyed();
    }
    GameObject* fresh = Pool::Spawn(templ);
    // Hooks remembered by address from an earlier clone would run as well and bring this count
    // above 1.
    EXPECT_EQ(fresh->GetComponent<Snack>()->spawns, 1);
    Pool::Despawn(fresh);
    EXPECT_EQ(fresh->GetComponent<Snack>()->despawns, 1);
    // The pool gives back the one clone it holds, with no destroyed clone waiting ahead of it.
    EXPECT_EQ(Pool::Spawn(templ), fresh);
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST_F(ContentTest, AReusedCloneComesBackAsARootAwake) {
    auto r = TemplateLibrary::LoadJson(
        nlohmann::json::parse(
            R"({"templates": [{"name": "Puff", "components": [{"type": "Snack"}]}]})"),
        "t");
    ASSERT_TRUE(r.ok()) << r.error;
    const GameObject& templ = *TemplateLibrary::Find("Puff");
    GameObject* holder = GameObject::Create("holder");
    GameObject* puff = Pool::Spawn(templ);
    puff->transform().SetParent(&holder->transform());
    Pool::Despawn(puff);
    // If the clone were still a child of the holder, it would come back inactive in the hierarchy
    // even though it is switched on itself.
    holder->SetActive(false);
    GameObject* again = Pool::Spawn(templ);
    ASSERT_EQ(again, puff);
    EXPECT_EQ(again->transform().parent(), nullptr);
    EXPECT_TRUE(again->activeInHierarchy());
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The run's reset drops the template scene: whichever order a caller clears things in, the
// library must not touch the freed templates (the sanitizer build checks the memory).
TEST_F(ContentTest, TemplatesGoWithTheEngineResetInEitherOrder) {
    // Two templates, so that further down one can be destroyed while the other stays.
    const auto doc = nlohmann::json::parse(
        R"({"templates": [{"name": "Moth", "components": [{"type": "Snack"}]},
                          {"name": "Gnat", "components": [{"type": "Snack"}]}]})");
    for (bool libraryFirst : {false, true}) {
        SCOPED_TRACE(libraryFirst ? "library, then engine" : "engine, then library");
        auto r = TemplateLibrary::LoadJson(doc, "t");
        ASSERT_TRUE(r.ok()) << r.error;
        // Leaves one free clone in the pool, so that the FreeCount check below has something that
        // must disappear.
        Pool::Despawn(Pool::Spawn(*TemplateLibrary::Find("Moth")));
        if (libraryFirst) TemplateLibrary::Clear();
        Engine::Reset();
        // Runs in both rounds. In the first, the library is cleared only after its templates are
        // gone; in the second, it is cleared a second time when already empty.
        TemplateLibrary::Clear();
        EXPECT_EQ(TemplateLibrary::Find("Moth"), nullptr);
        EXPECT_TRUE(TemplateLibrary::All().empty());
        EXPECT_EQ(Pool::FreeCount(), 0u);
    }
    // A template destroyed on its own is found missing, and its name can be loaded again.
    ASSERT_TRUE(TemplateLibrary::LoadJson(doc, "t").ok());
    GameObject::Destroy(TemplateLibrary::Find("Gnat"));
    GameObject::FlushDestroyed();
    EXPECT_EQ(TemplateLibrary::Find("Gnat"), nullptr);
    EXPECT_EQ(TemplateLibrary::All().size(), 1u);
    EXPECT_TRUE(TemplateLibrary::LoadJson(
                    nlohmann::json::parse(R"({"templates": [{"name": "Gnat"}]})"), "t2")
                    .ok());
}

// Parsed files are kept for the next reader, which must still see every edit of the file
// and every switch to another content folder.
TEST_F(ContentTest, ReadingAFileAgainSeesItsEditsAndTheFolderInUse) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "pb-content-reread";
    // Removes what an earlier run that stopped halfway may have left in the folder.
    fs::remove_all(root);
    const auto write = [&](const char* folder, const std::string& text) {
        fs::create_directories(root / folder / "Templates");
        // The stream is a temporary that closes at the end of the statement, so the text is in the
        // file before anything reads it.
        std::ofstream(root / folder / "Templates" / "Bugs.json") << text;
    };
    const auto templ = [](const char* name) {
        return std::string(R"({"templates": [{"name": ")") + name + R"("}]})";
    };
    write("a", templ("Fly"));
    write("b", templ("Moth"));
    // The content folder is not local to this test, so the one in use is kept and put back at the
    // end.
    const fs::path before = Resources::ContentDir();
    // Gives the name of the single template, or the error text if loading fails, so one string
    // comparison covers both outcomes.
    const auto loadedName = [&](const char* folder) {
        Resources::SetContentDir(root / folder);
        TemplateLibrary::Clear();
        const auto r = TemplateLibrary::Load("Templates/Bugs");
        return r.ok() && r.templates.size() == 1 ? r.templates[0]->name() : r.error;
    };
    EXPECT_EQ(loadedName("a"), "Fly");
    EXPECT_EQ(loadedName("a"), "Fly");
    write("a", templ("Gnat"));
    EXPECT_EQ(loadedName("a"), "Gnat");
    // The shared JSON must show the edit too, not only the templates built from it.
    EXPECT_EQ((*Resources::LoadSharedJson("Templates/Bugs"))["templates"][0]["name"], "Gnat");
    // The same relative name in another folder is another file; kept data found by that name alone
    // would still give Gnat.
    EXPECT_EQ(loadedName("b"), "Moth");
    // A file that no longer parses must give its error, not the last good version.
    write("a", "{broken");
    EXPECT_NE(loadedName("a").find("not valid JSON"), std::string::npos);
    Resources::SetContentDir(before);
    fs::remove_all(root);
}

// A file loaded again after a reset is served from the templates built the first time:
// what a match did to its templates must not reach the next one.
TEST_F(ContentTest, ATemplateLoadedAgainIsTheFileAsWrittenNotAsLeft) {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / "pb-content-again";
    fs::remove_all(root);
    fs::create_directories(root / "Templates");
    // Uses values that differ from the defaults, such as an inactive child, a disabled component
    // and a nested field, since these are what a careless copy would lose.
    std::ofstream(root / "Templates" / "Bugs.json") << R"({"templates": [
        {"name": "Fly", "tag": "Food", "layer": 3, "components": [
            {"type": "Snack", "point": 5, "kind": "Fruit", "loot": {"count": 2}}],
         "children": [{"name": "Wing", "position": [0, 1, 0], "active": false,
                       "components": [{"type": "Snack", "point": 1, "enabled": false}]}]}]})";
    const fs::path before = Resources::ContentDir();
    Resources::SetContentDir(root);
    // Clears library and engine as between two matches, then loads. A failed load gives null,
    // which the caller checks.
    const auto load = [] {
        TemplateLibrary::Clear();
        Engine::Reset();
        const auto r = TemplateLibrary::Load("Templates/Bugs");
        return r.ok() && r.templates.size() == 1 ? r.templates[0] : nullptr;
    };
    std::set<ObjectId> seen;
    // Each round does its damage after its checks, so rounds two and three test what the round
    // before left behind.
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        GameObject* fly = load();
        ASSERT_NE(fly, nullptr);
        EXPECT_TRUE(seen.insert(fly->objectId()).second) << "each load makes new objects";
        EXPECT_EQ(TemplateLibrary::Find("Fly"), fly);
        EXPECT_EQ(fly->tag(), "Food");
        EXPECT_EQ(fly->layer(), 3);
        const Snack* snack = fly->GetComponent<Snack>();
        ASSERT_NE(snack, nullptr);
        EXPECT_EQ(snack->point, 5);
        EXPECT_EQ(snack->kind, Kind::Fruit);
        EXPECT_EQ(snack->loot.count, 2);
        Transform* wing = fly->transform().Find("Wing");
        ASSERT_NE(wing, nullptr);
        EXPECT_FALSE(wing->gameObject()->activeSelf());
        EXPECT_EQ(wing->localPosition(), Vec3(0, 1, 0));
        ASSERT_NE(wing->gameObject()->GetComponent<Snack>(), nullptr);
        EXPECT_FALSE(wing->gameObject()->GetComponent<Snack>()->enabled());
        // What a match may do to a template.
        fly->GetComponent<Snack>()->point = 99;
        fly->setTag("Eaten");
        // Handing out the kept objects themselves would make the search for Wing fail in the next
        // round.
        GameObject::Destroy(wing->gameObject());
        GameObject::FlushDestroyed();
    }
    Resources::SetContentDir(before);
    fs::remove_all(root);
}

TEST(ObjectIdTest, EveryObjectGetsItsOwnIdForGood) {
    Engine::Reset();
    std::set<ObjectId> ids;
    for (int i = 0; i < 100; ++i) {
        GameObject* o = GameObject::Create("o");
        ids.insert(o->objectId());
        ids.insert(o->AddComponent<Component>()->objectId());
        GameObject::Destroy(o);
        // Frees the object at once, so later ones may get the same address but must not get the
        // same id.
        GameObject::FlushDestroyed();
    }
    Engine::Reset();
    ids.insert(GameObject::Create("after reset")->objectId());
    // 100 objects, 100 components and one object after the reset make 201; an id given twice would
    // make the set smaller.
    EXPECT_EQ(ids.size(), 201u) << "ids are never handed out twice, not even after a reset";
    Engine::Reset();
}

}  // namespace
}  // namespace engine
