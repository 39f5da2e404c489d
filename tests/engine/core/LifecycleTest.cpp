/*
 * Runs the engine without a window, one headless frame at a time, and checks when component hooks
 * fire, how objects are copied, looked up, destroyed and placed, and which scene or camera is
 * current. Hook calls end up as "id.Hook" strings in one global log, which a test clears after its
 * setup so that the comparison covers just the calls of interest. Engine state is static and
 * outlives a test, so the fixture resets it on both sides. Creation takes effect at once, while
 * Start and the release of destroyed objects wait for a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Camera.h"
#include "engine/core/ComponentLists.h"
#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {
namespace {

// Kept outside the components because OnDestroy entries are read after the component that wrote
// them has been destroyed.
std::vector<std::string> g_log;

// The id is still empty while AddComponent runs, so hooks called from inside it are logged as
// ".Awake" and ".OnEnable".
struct Hooks : Component {
    std::string id;
    void Awake() override { g_log.push_back(id + ".Awake"); }
    void OnEnable() override { g_log.push_back(id + ".OnEnable"); }
    void Start() override { g_log.push_back(id + ".Start"); }
    void Update() override { g_log.push_back(id + ".Update"); }
    void LateUpdate() override { g_log.push_back(id + ".LateUpdate"); }
    void FixedUpdate() override { g_log.push_back(id + ".FixedUpdate"); }
    void OnDisable() override { g_log.push_back(id + ".OnDisable"); }
    void OnDestroy() override { g_log.push_back(id + ".OnDestroy"); }
};

// Overrides no hook, so it has no reason to be visited in a frame. It also serves as the base type
// in the lookup test.
struct Quiet : Component {
    int updates = 0;
};

struct Counter : Component {
    int value = 3;
    float speed = 1.5f;
    // Left out of DescribeFields on purpose: the Instantiate test needs one field that a copy does
    // not receive.
    int notDeclared = 0;
    template <class F>
    static void DescribeFields(F& f) {
        f.Field("value", &Counter::value);
        f.Field("speed", &Counter::speed);
    }
};
// AddComponent does not depend on this line: Quiet and Spawner have none and are added all the
// same.
PB_COMPONENT(Counter);
PB_COMPONENT(Hooks);

class LifecycleTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Engine::Reset();
        // Cleared after the reset, so that hooks run by the reset cannot leave entries for the
        // test.
        g_log.clear();
    }
    void TearDown() override { Engine::Reset(); }
    // Sets the id after AddComponent has returned. On an active object Awake and OnEnable have
    // then been logged without it, so callers clear the log or look at other results.
    Hooks* Make(const std::string& id, GameObject* on = nullptr) {
        GameObject* o = on ? on : GameObject::Create(id);
        auto* h = o->AddComponent<Hooks>();
        h->id = id;
        return h;
    }
};

TEST_F(LifecycleTest, HooksRunInEngineOrderWithinOneFrame) {
    GameObject* o = GameObject::Create("o");
    auto* h = o->AddComponent<Hooks>();
    h->id = "a";  // Awake/OnEnable ran inside AddComponent with an empty id
    g_log.clear();
    Engine::HeadlessFrame();
    // Start is held back from AddComponent to the first frame, and that frame makes exactly one
    // fixed step before Update.
    EXPECT_EQ(g_log,
              (std::vector<std::string>{"a.Start", "a.FixedUpdate", "a.Update", "a.LateUpdate"}));
    g_log.clear();
    GameObject::Destroy(o);
    Engine::HeadlessFrame();
    // The destroyed object gets no further Update in this frame, just its two closing hooks.
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(LifecycleTest, DeactivatingAParentDisablesChildrenAndReactivationDoesNotAwakeAgain) {
    GameObject* parent = GameObject::Create("p");
    GameObject* child = GameObject::CreateChild("c", parent->transform());
    // Must come before AddComponent: on an active object Awake would run there, with an empty id
    // and too early for the check below.
    child->SetActive(false);
    auto* h = child->AddComponent<Hooks>();
    h->id = "c";
    EXPECT_TRUE(g_log.empty()) << "an inactive object's components sleep";
    child->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    g_log.clear();
    // The child's own active flag stays on, so its component is switched off and on purely through
    // the parent. Awake belongs to the first activation and must not appear again.
    parent->SetActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(g_log, (std::vector<std::string>{"c.OnDisable", "c.OnEnable"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooks) {
    auto* h = Make("a");
    // Uses up Start and one round of frame hooks, so that after the clear OnDisable is the sole
    // entry to expect.
    Engine::HeadlessFrame();
    g_log.clear();
    h->setEnabled(false);
    Engine::HeadlessFrame();
    EXPECT_EQ(g_log, (std::vector<std::string>{"a.OnDisable"}));
}

TEST_F(LifecycleTest, ComponentsWithoutFrameHooksLeaveTheUpdateList) {
    GameObject* o = GameObject::Create("o");
    for (int i = 0; i < 10; ++i) o->AddComponent<Quiet>();
    Make("a", o);
    Engine::HeadlessFrame();
    // Eleven components were added, but just the Hooks one overrides frame hooks. The count is
    // read after a frame because the others leave the list during it.
    EXPECT_EQ(ComponentLists::UpdateCount(), 1u);
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
    struct Spawner : Component {
        bool done = false;
        void Update() override {
            // Without this guard each frame would create another object and the log would grow.
            if (done) return;
            done = true;
            auto* h = GameObject::Create("late")->AddComponent<Hooks>();
            h->id = "late";
        }
    };
    GameObject::Create("s")->AddComponent<Spawner>();
    Engine::HeadlessFrame();
    // Awake and OnEnable ran inside AddComponent, before the id was set. Start, Update and
    // LateUpdate are missing although the object already existed when this frame's LateUpdate was
    // due.
    EXPECT_EQ(g_log, (std::vector<std::string>{".Awake", ".OnEnable"}));
    g_log.clear();
    Engine::HeadlessFrame();
    EXPECT_EQ(g_log.front(), "late.Start");
}

TEST_F(LifecycleTest, InstantiateCopiesDeclaredFieldsAndHierarchy) {
    // Objects in the template scene are not active in the hierarchy, so the template can hold
    // components without waking them. The copy lands outside that scene and is active.
    GameObject* templ = GameObject::Create("T", &SceneManager::TemplateScene());
    auto* c = templ->AddComponent<Counter>();
    c->value = 42;
    c->speed = 7.0f;
    c->notDeclared = 9;
    GameObject* child = GameObject::CreateChild("Hand", templ->transform());
    child->transform().setLocalPosition(Vec3(1, 2, 3));
    templ->setTag("Food");

    GameObject* copy = GameObject::Instantiate(*templ);
    auto* cc = copy->GetComponent<Counter>();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->value, 42);
    EXPECT_FLOAT_EQ(cc->speed, 7.0f);
    // The template's 9 is not carried over; the copy keeps the initializer's 0 because the field
    // is not declared.
    EXPECT_EQ(cc->notDeclared, 0);
    EXPECT_EQ(copy->tag(), "Food");
    ASSERT_NE(copy->transform().Find("Hand"), nullptr);
    EXPECT_EQ(copy->transform().Find("Hand")->localPosition(), Vec3(1, 2, 3));
    EXPECT_TRUE(copy->activeInHierarchy());
    EXPECT_FALSE(templ->activeInHierarchy()) << "templates never wake";
}

TEST_F(LifecycleTest, WeakReferenceEmptiesOnDestroy) {
    GameObject* o = GameObject::Create("o");
    Weak<GameObject> w(o);
    EXPECT_TRUE(w);
    GameObject::Destroy(o);
    // The reference empties at the Destroy call itself, not when a later frame releases the
    // object.
    EXPECT_FALSE(w);
    Engine::HeadlessFrame();
    EXPECT_FALSE(w);
}

// Lookups are remembered per type; every change of the object's components must show.
TEST_F(LifecycleTest, ComponentLookupsSeeEveryChangeOfTheComponents) {
    // Derives from Quiet so that a lookup by base type has to find it, and so that one change must
    // refresh the remembered answers of two types.
    struct Special : Quiet {};
    GameObject* o = GameObject::Create("o");
    EXPECT_EQ(o->GetComponent<Quiet>(), nullptr);
    auto* first = o->AddComponent<Special>();
    EXPECT_EQ(o->GetComponent<Quiet>(), first);  // "none" was remembered, then forgotten
    EXPECT_EQ(o->GetComponent<Special>(), first);
    auto* second = o->AddComponent<Quiet>();
    EXPECT_EQ(o->GetComponent<Quiet>(), first);  // still the first of that type
    GameObject::DestroyComponent(first);
    // No frame has run yet: a destroyed component drops out of lookups at once and the next match
    // takes its place.
    EXPECT_EQ(o->GetComponent<Quiet>(), second);
    EXPECT_EQ(o->GetComponent<Special>(), nullptr);
    Engine::HeadlessFrame();  // the destroyed one is released
    EXPECT_EQ(o->GetComponent<Quiet>(), second);
    GameObject::Destroy(o);
    EXPECT_EQ(o->GetComponent<Quiet>(), nullptr);
}

TEST_F(LifecycleTest, WorldTransformFollowsParent) {
    GameObject* p = GameObject::Create("p");
    GameObject* c = GameObject::CreateChild("c", p->transform());
    p->transform().setPosition(Vec3(10, 0, 0));
    p->transform().setEulerAngles(Vec3(0, 90, 0));
    c->transform().setLocalPosition(Vec3(0, 0, 1));
    const Vec3 world = c->transform().position();
    // A turn of 90 degrees about y carries the child's local (0, 0, 1) to (1, 0, 0), so the world
    // x is 10 + 1 = 11 and z is 0.
    EXPECT_NEAR(world.x, 11.0f, 1e-5);
    EXPECT_NEAR(world.z, 0.0f, 1e-5);
    // Without a second argument the world pose is kept: the offset and the turn that came from the
    // parent become the child's own values.
    c->transform().SetParent(nullptr);
    EXPECT_NEAR(c->transform().position().x, 11.0f, 1e-5);
    EXPECT_NEAR(c->transform().eulerAngles().y, 90.0f, 1e-3);
}

// World values are kept between queries: every change above a transform, and every way of
// getting a new parent, must show at the next query of a grandchild asked before.
TEST_F(LifecycleTest, KeptWorldPoseFollowsEveryChangeAbove) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::CreateChild("mid", root->transform());
    GameObject* leaf = GameObject::CreateChild("leaf", mid->transform());
    leaf->transform().setLocalPosition(Vec3(0, 0, 1));
    GameObject* other = GameObject::Create("other");
    other->transform().setPosition(Vec3(0, 5, 0));
    const auto x = [&] { return leaf->transform().position().x; };
    // This first query matters: it makes the leaf keep a world value, which the changes below must
    // then outdate.
    EXPECT_NEAR(x(), 0.0f, 1e-5);

    root->transform().setPosition(Vec3(3, 0, 0));
    EXPECT_NEAR(x(), 3.0f, 1e-5);
    mid->transform().setLocalScale(Vec3(2));
    EXPECT_NEAR(leaf->transform().lossyScale().x, 2.0f, 1e-5);
    root->transform().setEulerAngles(Vec3(0, 90, 0));
    EXPECT_NEAR(x(), 5.0f, 1e-5);  // 3 + 2 * 1 along the turned z
    EXPECT_NEAR(leaf->transform().eulerAngles().y, 90.0f, 1e-3);

    // Passing false keeps the local values instead of the world pose. mid has no local offset, so
    // the leaf takes its height of 5 from the new parent.
    mid->transform().SetParent(&other->transform(), false);
    EXPECT_NEAR(leaf->transform().position().y, 5.0f, 1e-5);
    EXPECT_NEAR(x(), 0.0f, 1e-5);

    // A copy made under a parent is placed by that parent, also for its children.
    GameObject* copy = GameObject::Instantiate(*mid, &root->transform());
    // The copy brings mid's scale of 2 along, so under the turned root the leaf is at x = 3 + 2 *
    // 1 = 5, and y is 0 because the copy does not hang under other.
    const Vec3 copied = copy->transform().Find("leaf")->position();
    EXPECT_NEAR(copied.x, 5.0f, 1e-5);
    EXPECT_NEAR(copied.y, 0.0f, 1e-5);
}

// Parents at rest are passed over when world values are worked out or set; a parent that
// leaves its rest, or comes back to it, must count again at once.
TEST_F(LifecycleTest, WorldValuesUnderParentsLeavingAndReturningToRest) {
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::CreateChild("mid", root->transform());
    GameObject* leaf = GameObject::CreateChild("leaf", mid->transform());
    Transform& t = leaf->transform();
    t.setPosition(Vec3(1, 2, 3));
    // Compared exactly, not nearly: with all parents at rest no arithmetic may add rounding to the
    // value.
    EXPECT_EQ(t.localPosition(), Vec3(1, 2, 3));

    mid->transform().setLocalPosition(Vec3(10, 0, 0));
    EXPECT_NEAR(t.position().x, 11.0f, 1e-5);
    t.setPosition(Vec3(1, 2, 3));
    // The parent now adds 10, so reaching world x = 1 takes a local x of 1 - 10 = -9.
    EXPECT_NEAR(t.localPosition().x, -9.0f, 1e-5);

    root->transform().setEulerAngles(Vec3(0, 90, 0));
    mid->transform().setLocalPosition(Vec3(0));
    t.setRotation(QuatIdentity());
    // To cancel the root's 90 degrees the local turn must be -90, which is reported as 270.
    EXPECT_NEAR(t.localEulerAngles().y, 270.0f, 1e-3);
    EXPECT_NEAR(t.position().z, 9.0f, 1e-4);  // local (-9, 2, 3) turned by the root

    root->transform().setRotation(QuatIdentity());
    // With the root back at rest the world position equals the local (-9, 2, 3) again.
    EXPECT_NEAR(t.position().x, -9.0f, 1e-5);
    t.setRotation(QuatIdentity());
    EXPECT_EQ(t.localRotation(), QuatIdentity());
}

TEST_F(LifecycleTest, MainCameraIsTheTaggedOneElseTheFirstInSceneOrder) {
    GameObject* holder = GameObject::Create("holder");
    GameObject* first = GameObject::CreateChild("first", holder->transform());
    GameObject* late = GameObject::Create("late");
    auto* lateCam = late->AddComponent<Camera>();
    auto* firstCam = first->AddComponent<Camera>();
    EXPECT_EQ(Camera::main(), firstCam);  // made second, but it comes first in the scene
    GameObject* tagged = GameObject::CreateChild("tagged", late->transform());
    tagged->setTag("MainCamera");
    auto* taggedCam = tagged->AddComponent<Camera>();
    // In scene order this camera comes last, as a child of late, so it is the tag that puts it
    // first.
    EXPECT_EQ(Camera::main(), taggedCam);
    // A tagged camera on an inactive object does not count, and the choice falls back to scene
    // order.
    tagged->SetActive(false);
    EXPECT_EQ(Camera::main(), firstCam);
    firstCam->setEnabled(false);
    EXPECT_EQ(Camera::main(), lateCam);
    // Takes lateCam and the tagged child along. firstCam is still disabled, so no camera is left.
    GameObject::Destroy(late);
    EXPECT_EQ(Camera::main(), nullptr);
    GameObject::FlushDestroyed();
    firstCam->setEnabled(true);
    EXPECT_EQ(Camera::main(), firstCam);
}

TEST_F(LifecycleTest, AsyncSceneLoadHoldsAtNinetyPercentUntilAllowed) {
    int built = 0;
    // The builder holds a reference to the local counter, so it must not be run once this test has
    // returned.
    SceneManager::Register("Next", [&](Scene& s) {
        ++built;
        auto* h = GameObject::Create("inNext", &s)->AddComponent<Hooks>();
        h->id = "next";
    });
    GameObject* keep = GameObject::Create("keep");
    keep->DontDestroyOnLoad();
    GameObject* gone = GameObject::Create("gone");
    Weak<GameObject> goneRef(gone);

    auto op = SceneManager::LoadSceneAsync("Next");
    ASSERT_NE(op, nullptr);
    op->allowSceneActivation = false;
    // However many frames pass, a held load stops at 0.9 and its builder does not run, so the old
    // scene stays.
    for (int i = 0; i < 10; ++i) Engine::HeadlessFrame();
    EXPECT_FLOAT_EQ(op->progress, 0.9f);
    EXPECT_FALSE(op->isDone);
    EXPECT_EQ(built, 0);
    op->allowSceneActivation = true;
    // One frame is enough to finish: it builds the new scene once, destroys gone and leaves keep
    // alive.
    Engine::HeadlessFrame();
    EXPECT_TRUE(op->isDone);
    EXPECT_EQ(built, 1);
    EXPECT_EQ(SceneManager::ActiveScene().name(), "Next");
    EXPECT_FALSE(goneRef);
    EXPECT_TRUE(keep->IsAlive());
    EXPECT_EQ(SceneManager::LoadSceneAsync("Missing"), nullptr);
}

}  // namespace
}  // namespace engine
