/*
 * Follows live objects through their lives: a template is copied or taken from the pool, spawned,
 * initialised and listed, and Kill later unlists it and pools or destroys it. Most cases emit
 * through Content and compare hook counters, the live list and the object's origin. Further cases
 * cover lookups, wrong arguments, rebuilding the registry's index and running with no registry.
 * Destroyed objects are released on the next frame, which is why some checks read them first and
 * step a frame afterwards.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/core/Pool.h"
#include "game/foundation/ContentError.h"
#include "tests/foundation/ContentFixture.h"

namespace game::testing {
namespace {

using ContentTest = ContentFixture;

TEST_F(ContentTest, KilledPooledObjectIsHandedOutAgainListedAndInitialisedAgain) {
    TestSnack* first = Content::Emit<TestSnack>(TemplateSnack("Fly"));
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(Listed(first));
    EXPECT_EQ(first->point, 5);
    first->point = 99;  // per-life state that no hook resets

    first->Kill();
    EXPECT_FALSE(Listed(first));
    EXPECT_FALSE(first->gameObject()->activeSelf());
    EXPECT_EQ(first->kills, 1);
    EXPECT_EQ(first->despawns, 1);

    TestSnack* again = Content::Emit<TestSnack>(TemplateSnack("Fly"));
    // The same address shows that the pool returned the killed object and did not make a second
    // copy.
    EXPECT_EQ(again, first);
    EXPECT_TRUE(again->gameObject()->activeSelf());
    EXPECT_TRUE(Listed(again));
    EXPECT_EQ(again->inits, 2);
    EXPECT_EQ(again->spawns, 2);
    // The template's point is 5, so 99 shows that reuse does not copy template values back. A
    // component has to reset such per-life state in its own hooks.
    EXPECT_EQ(again->point, 99);
}

TEST_F(ContentTest, EmissionRunsSpawnHookThenNamingThenInitializeThenListing) {
    TestSnack* s = Content::Emit<TestSnack>(TemplateSnack("Fly"));
    ASSERT_NE(s, nullptr);
    // The copy already carries the template's name when the spawn hook runs.
    EXPECT_EQ(HookLog(), (std::vector<std::string>{"spawn:Fly", "init:Fly"}));
    EXPECT_TRUE(s->hadOriginalAtInitialize);
    // Listing comes last, so an Initialize that walks the live list does not meet its own object.
    EXPECT_FALSE(s->listedAtInitialize);
    EXPECT_EQ(s->original(), engine::TemplateLibrary::Find("Fly"));
}

TEST_F(ContentTest, EmittingALiveObjectEmitsAFreshObjectOfItsTemplate) {
    TestSnack* a = Content::Emit<TestSnack>(TemplateSnack("Apple"));
    // The rename proves that the template is found through the object's recorded origin. A lookup
    // by current name would fail here.
    a->gameObject()->setName("renamed");
    TestSnack* b = Content::Emit<TestSnack>(a);
    ASSERT_NE(b, nullptr);
    EXPECT_NE(b, a);
    EXPECT_EQ(b->original(), engine::TemplateLibrary::Find("Apple"));
    EXPECT_EQ(b->gameObject()->name(), "Apple");
}

TEST_F(ContentTest, EmitWithoutReferenceTakesTheFirstTemplateCarryingTheType) {
    // "Rock" is the only registered template with a TestDecor, while several carry a TestSnack and
    // the first registered one is taken.
    TestDecor* d = Content::Emit<TestDecor>();
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(d->original(), engine::TemplateLibrary::Find("Rock"));
    TestSnack* s = Content::Emit<TestSnack>();
    EXPECT_EQ(s->original(), engine::TemplateLibrary::Find("Fly"));
}

TEST_F(ContentTest, KillEverythingSkipsObjectsDestroyedElsewhereAndEmptiesTheList) {
    TestSnack* a = Content::Emit<TestSnack>(TemplateSnack("Fly"));
    TestSnack* b = Content::Emit<TestSnack>(TemplateSnack("Apple"));
    TestDecor* c = Content::Emit<TestDecor>();
    // The object is marked destroyed but stays in memory until the next frame, so its counter can
    // still be read below.
    engine::GameObject::Destroy(b->gameObject());

    ILiveContent::KillEverything();
    EXPECT_TRUE(ILiveContent::all.empty());
    EXPECT_EQ(a->kills, 1);
    // An object destroyed elsewhere gets no kill hook, yet its entry leaves the list with the
    // others.
    EXPECT_EQ(b->kills, 0);
    EXPECT_EQ(c->kills, 1);
    Frames(1);  // the destroyed objects are released
    EXPECT_TRUE(ILiveContent::all.empty());
}

TEST_F(ContentTest, GetAllReturnsANewListThatKillsDoNotDisturb) {
    for (int i = 0; i < 3; ++i) Content::Emit<TestSnack>(TemplateSnack("Fly"));
    TestSnack* apple = Content::Emit<TestSnack>(TemplateSnack("Apple"));
    Content::Emit<TestDecor>();

    // Three flies, one apple and one decor make 5. The decor is not an Item, which leaves 4.
    EXPECT_EQ(ILiveContent::GetAll<ILiveContent>().size(), 5u);
    EXPECT_EQ(ILiveContent::GetAll<Item>().size(), 4u);
    // The first argument is an optional filter, left empty here. The second keeps only objects
    // made from the given template.
    auto fromApple = ILiveContent::GetAll<TestSnack>({}, engine::TemplateLibrary::Find("Apple"));
    ASSERT_EQ(fromApple.size(), 1u);
    EXPECT_EQ(fromApple[0], apple);
    EXPECT_EQ(ILiveContent::GetAll<TestSnack>([](TestSnack* s) { return s->point == 5; }).size(),
              3u);

    // Kill removes the object from the live list, so walking that list directly would change it in
    // mid-loop. The returned vector is a separate copy and all four are visited.
    auto snacks = ILiveContent::GetAll<TestSnack>();
    int visited = 0;
    for (TestSnack* s : snacks) {
        s->Kill();
        ++visited;
    }
    EXPECT_EQ(visited, 4);
    EXPECT_EQ(ILiveContent::GetAll<TestSnack>().size(), 0u);
    EXPECT_EQ(ILiveContent::all.size(), 1u);
}

// GetAll reads lists kept per type: they follow emits, kills and a cleared list.
TEST_F(ContentTest, GetAllFollowsEmitsKillsAndAClearedList) {
    TestSnack* a = Content::Emit<TestSnack>(TemplateSnack("Fly"));
    EXPECT_EQ(ILiveContent::GetAll<TestSnack>(), std::vector<TestSnack*>{a});
    // The list is emptied directly, without kills, so the lists per type must notice the change by
    // themselves. The object "a" stays alive but unlisted.
    ILiveContent::all.clear();
    EXPECT_TRUE(ILiveContent::GetAll<TestSnack>().empty());
    TestSnack* b = Content::Emit<TestSnack>(TemplateSnack("Apple"));
    Content::Emit<TestDecor>();
    TestSnack* c = Content::Emit<TestSnack>(TemplateSnack("Fly"));
    // Results come in order of emission, and the decor emitted in between is filtered out.
    EXPECT_EQ(ILiveContent::GetAll<TestSnack>(), (std::vector<TestSnack*>{b, c}));
    b->Kill();
    EXPECT_EQ(ILiveContent::GetAll<TestSnack>(), std::vector<TestSnack*>{c});
    EXPECT_EQ(ILiveContent::GetAll<ILiveContent>().size(), 2u);
    a->Kill();  // no longer listed: nothing changes
    EXPECT_EQ(ILiveContent::GetAll<TestSnack>(), std::vector<TestSnack*>{c});
}

TEST_F(ContentTest, TemplateWithoutPoolableComponentIsCopiedEachTimeAndDestroyedByKill) {
    TestDecor* a = Content::Emit<TestDecor>();
    a->Kill();
    // Kill destroys this object because its template has nothing to pool. It can still be read
    // here because no frame has run since.
    EXPECT_FALSE(a->IsAlive());
    EXPECT_EQ(a->kills, 1);
    TestDecor* b = Content::Emit<TestDecor>();
    EXPECT_TRUE(b->IsAlive());
    EXPECT_FALSE(engine::Pool::IsPooled(b->gameObject()));
    Frames(1);
    // One frame later the first copy has been released, and only the second is counted.
    EXPECT_EQ(ILiveContent::GetAll<TestDecor>().size(), 1u);
}

TEST_F(ContentTest, AutoKillEndsTheLifeAfterLiveTimeButNeverWithLiveTimeZero) {
    TestSnack* spark = Content::Emit<TestSnack>(TemplateSnack("Spark"));
    TestSnack* forever = Content::Emit<TestSnack>(TemplateSnack("Forever"));
    // The template lives for 0.5 s, so the two checks fall on either side of its end.
    Frames(24);  // 0.4 s
    EXPECT_TRUE(Listed(spark));
    Frames(12);  // 0.6 s
    EXPECT_FALSE(Listed(spark));
    EXPECT_EQ(spark->kills, 1);
    // A timed end returns the object to the pool inactive, just as an explicit Kill does.
    EXPECT_FALSE(spark->gameObject()->activeSelf());
    // Ten more seconds pass: a live time of 0 switches the timer off and does not mean an
    // immediate end.
    Frames(600);
    EXPECT_TRUE(Listed(forever));
    EXPECT_EQ(forever->kills, 0);
}

TEST_F(ContentTest, AutoKillRestartsOnEveryLife) {
    TestSnack* spark = Content::Emit<TestSnack>(TemplateSnack("Spark"));
    Frames(36);
    ASSERT_FALSE(Listed(spark));
    TestSnack* again = Content::Emit<TestSnack>(TemplateSnack("Spark"));
    ASSERT_EQ(again, spark);
    // The first life ran past its limit. If that elapsed time carried over, the object would
    // already be gone after these 24 frames.
    Frames(24);
    EXPECT_TRUE(Listed(again));
    Frames(12);
    EXPECT_FALSE(Listed(again));
    EXPECT_EQ(again->kills, 2);
}

TEST_F(ContentTest, DestroyObjDestroysInsteadOfPooling) {
    TestSnack* s = Content::Emit<TestSnack>(TemplateSnack("Fly"));
    s->DestroyObj();
    EXPECT_FALSE(s->IsAlive());
    // Destroying still runs the kill hook once, so cleanup placed there is not skipped.
    EXPECT_EQ(s->kills, 1);
    EXPECT_FALSE(Listed(s));
    Frames(1);
    // An empty free list confirms that the object did not reach the pool by another route.
    EXPECT_EQ(engine::Pool::FreeCount(), 0u);
}

TEST_F(ContentTest, EmitByNameMakesAPlainCopyThatKillDestroys) {
    // Passing a name instead of a component reference gives a copy outside the pool, although the
    // same template is pooled when emitted by reference.
    TestSnack* s = Content::Emit<TestSnack>("Fly");
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(Listed(s));
    EXPECT_EQ(s->original(), engine::TemplateLibrary::Find("Fly"));
    EXPECT_FALSE(engine::Pool::IsPooled(s->gameObject()));
    engine::LogCapture log;
    s->Kill();
    EXPECT_FALSE(s->IsAlive());
    // Killing an object the pool does not know must be an ordinary case that logs nothing.
    EXPECT_EQ(log.Text(), "");
}

TEST_F(ContentTest, EmitByTypeAndName) {
    // The type is passed as a runtime value, so the result comes back as the common base pointer.
    ILiveContent* any = Content::Emit(Content::RefType::Of<TestSnack>());
    ASSERT_NE(any, nullptr);
    EXPECT_EQ(any->original(), engine::TemplateLibrary::Find("Fly"));
    ILiveContent* apple = Content::Emit(Content::RefType::Of<TestSnack>(), "Apple");
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->gameObject()->name(), "Apple");
    EXPECT_TRUE(Listed(apple));
    // A registered name whose template lacks the type emits nothing.
    EXPECT_EQ(Content::Emit(Content::RefType::Of<TestSnack>(), "Rock"), nullptr);
}

TEST_F(ContentTest, ProgrammingErrorsRaiseTheirTextsAndCreateNothing) {
    struct Case {
        const char* what;
        std::function<void()> call;
        const char* text;
    };
    // The texts are compared character by character, so changing the wording or spelling of a
    // message means changing it here too. "Unlisted" exists in the library but not in the
    // registry, which is enough to make it a wrong reference.
    const std::vector<Case> cases = {
        {"unregistered template as reference",
         [] { Content::Emit<TestSnack>(TemplateSnack("Unlisted")); },
         "This is a wrong reference. Use only original references from Content manager or "
         "instances which was created by original reference."},
        {"unregistered name", [] { Content::Emit("Nope"); },
         "This is a wrong name. Content manager dosn't contain anything like this."},
        {"unregistered name with a type",
         [] { Content::Emit(Content::RefType::Of<TestSnack>(), "Nope"); },
         "This is a wrong name. Content manager dosn't contain anything like this."},
        {"type that is not a live object",
         [] { Content::Emit(Content::RefType::Of<TestPlain>(), "Stone"); },
         "The ref type must be assignable from ILiveContent"},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const ContentError& e) {
            EXPECT_STREQ(e.what(), c.text) << c.what;
        }
        // The list must still be empty after the throw, so a rejected call leaves no half-made
        // object behind.
        EXPECT_TRUE(ILiveContent::all.empty()) << c.what;
    }
}

TEST_F(ContentTest, LookupsByNameAndType) {
    EXPECT_EQ(Content::GetPrefab("Apple"), engine::TemplateLibrary::Find("Apple"));
    EXPECT_EQ(Content::GetPrefab("Nope"), nullptr);
    EXPECT_EQ(Content::GetPrefab("Unlisted"), nullptr);

    auto snacks = Content::GetPrefabList<TestSnack>();
    // Fly, Apple, Spark and Forever carry the type and are registered, which gives 4 in
    // registration order. "Unlisted" carries it too but is not counted.
    ASSERT_EQ(snacks.size(), 4u);
    EXPECT_EQ(snacks[0], TemplateSnack("Fly"));
    EXPECT_EQ(snacks[3], TemplateSnack("Forever"));
    EXPECT_EQ(Content::GetPrefab<TestSnack>([](TestSnack* s) { return s->point == 7; }),
              TemplateSnack("Apple"));
    EXPECT_EQ(Content::GetPrefab<TestSnack>([](TestSnack*) { return false; }), nullptr);

    // GetItem makes a bare copy at the given position and, unlike Emit, does not put it in the
    // live list.
    engine::GameObject* copy = Content::GetItem("Fly", engine::Vec3(1, 2, 3));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->transform().position(), engine::Vec3(1, 2, 3));
    EXPECT_TRUE(ILiveContent::all.empty());
    EXPECT_EQ(Content::GetItem("Nope"), nullptr);
    EXPECT_NE(Content::GetItem<TestSnack>("Apple"), nullptr);
}

TEST_F(ContentTest, EmitByItemIdFallsBackToTheFirstItemTemplate) {
    Item* apple = ContentPoolable::Emit(ItemID::Tao);
    ASSERT_NE(apple, nullptr);
    EXPECT_EQ(apple->original(), engine::TemplateLibrary::Find("Apple"));
    // No registered template sets this id, so the first one that carries an Item is used and the
    // caller still gets an object.
    Item* fallback = ContentPoolable::Emit(ItemID::Frog_Blue);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(fallback->original(), engine::TemplateLibrary::Find("Fly"));
}

TEST_F(ContentTest, InitializeDropsMissingTemplatesAndRejectsDuplicateNames) {
    registry->AddEntry(nullptr);
    registry->Initialize();
    // The null entry is dropped and the six entries from the fixture remain.
    EXPECT_EQ(registry->cItems.size(), 6u);

    registry->AddEntry(engine::TemplateLibrary::Find("Fly"));
    // Adding an entry makes the next lookup initialise again, and that is where the duplicate
    // surfaces. The registry stays uninitialised after the failure.
    EXPECT_THROW(Content::GetPrefab("Fly"), ContentError);
    EXPECT_FALSE(registry->initialized);
}

TEST(ContentWithoutRegistryTest, LookupsAndEmissionsReturnNothing) {
    engine::Engine::Reset();
    ASSERT_EQ(Content::main(), nullptr);
    EXPECT_EQ(Content::GetPrefab("Fly"), nullptr);
    EXPECT_TRUE(Content::GetPrefabList<Item>().empty());
    EXPECT_EQ(Content::Emit<Item>(), nullptr);
    // With a registry present an unknown name throws, but with none at all the same call quietly
    // returns null.
    EXPECT_EQ(Content::Emit("Fly"), nullptr);
    EXPECT_EQ(ContentPoolable::Emit(ItemID::Tao), nullptr);
}

}  // namespace
}  // namespace game::testing
