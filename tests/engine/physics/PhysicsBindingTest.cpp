/*
 * Runs game objects with bodies, colliders and trigger hooks through whole headless frames and
 * checks which hooks hear of which contacts, and in what order. Frog and Blade build the cast,
 * TriggerLog writes its calls into the shared g_hits, and Take empties that list, so an
 * expectation covers just the frames since the last Take. A move asked of a Rigidbody waits for
 * the fixed step inside the frame, while a change made through a transform is already seen by the
 * next physics query.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

// Shared by the TriggerLog components of all objects, so the order of its lines is the order in
// which the hooks ran across objects.
std::vector<std::string> g_hits;

// Logs "<own object>.<hook>:<other collider's object>[<tag>]".
class TriggerLog : public Component {
  public:
    void OnTriggerEnter(Collider& other) override { Add("enter", other); }
    void OnTriggerStay(Collider& other) override { Add("stay", other); }
    void OnTriggerExit(Collider& other) override { Add("exit", other); }

  private:
    void Add(const char* hook, Collider& other) {
        g_hits.push_back(gameObject()->name() + "." + hook + ":" + other.gameObject()->name() +
                         "[" + other.gameObject()->tag() + "]");
    }
};

// Hears enters only; the hooks it leaves alone are skipped once their base ran.
class EnterCounter : public Component {
  public:
    int enters = 0;
    void OnTriggerEnter(Collider&) override { ++enters; }
};

using Lines = std::vector<std::string>;

class PhysicsBindingTest : public ::testing::Test {
  protected:
    // Engine and physics state is global. Resetting it before and after a test keeps objects,
    // contacts and layer names from reaching the next one.
    void SetUp() override {
        Engine::Reset();
        Physics::Reset();
        g_hits.clear();
    }
    void TearDown() override {
        Engine::Reset();
        Physics::Reset();
    }

    // A frog: a body with a capsule on its root and a contact log.
    GameObject* Frog(const std::string& name, Vec3 at) {
        GameObject* o = GameObject::Create(name);
        o->transform().setPosition(at);
        o->AddComponent<Rigidbody>();
        auto* body = o->AddComponent<CapsuleCollider>();
        // The z distances in the tests rest on this radius: a frog at z = 3 begins at z = 2.6.
        body->radius = 0.4f;
        body->height = 1.2f;
        o->AddComponent<TriggerLog>();
        return o;
    }
    // A blade held in front of the frog on a child object, tagged as a weapon.
    GameObject* Blade(GameObject* frog) {
        GameObject* w = GameObject::CreateChild("Blade", frog->transform());
        // Centred 1.0 ahead with a length of 1.0, the blade covers z 0.5 to 1.5 in front of its
        // holder. It has no Rigidbody of its own and moves with the holder's, which is why the
        // holder's object hears of the blade's contacts as well.
        w->transform().setLocalPosition(Vec3(0, 0, 1.0f));
        w->setTag("Bullet");
        auto* box = w->AddComponent<BoxCollider>();
        box->size = Vec3(0.2f, 0.2f, 1.0f);
        box->isTrigger = true;
        w->AddComponent<TriggerLog>();
        return w;
    }
    static Lines Take() { return std::exchange(g_hits, {}); }
};

TEST_F(PhysicsBindingTest, WeaponContactReachesVictimBladeAndHolder) {
    Frog("Victim", {0, 0, 3});
    GameObject* killer = Frog("Killer", {0, 0, 0});
    Blade(killer);
    Engine::HeadlessFrame();
    EXPECT_TRUE(Take().empty()) << "its own blade never touches the holder";

    // At z = 0 the blade ends at 1.5, short of the victim's near side at 2.6. Moving to 1.2 puts
    // its tip at 2.7, an overlap of 0.1, while the killer's own capsule ends at 1.6 and touches
    // nothing.
    killer->GetComponent<Rigidbody>()->MovePosition({0, 0, 1.2f});
    EXPECT_EQ(killer->transform().position(), Vec3(0, 0, 0)) << "moves wait for the fixed step";
    Engine::HeadlessFrame();
    EXPECT_EQ(killer->transform().position(), Vec3(0, 0, 1.2f));
    // The victim hears of the blade; the blade and its holder's object hear of the victim.
    EXPECT_EQ(Take(), (Lines{"Victim.enter:Blade[Bullet]", "Blade.enter:Victim[Untagged]",
                             "Killer.enter:Victim[Untagged]"}));
    Engine::HeadlessFrame();
    EXPECT_EQ(Take().size(), 3u);  // stays

    // From z = -2 the blade covers -1.5 to -0.5, well clear of the victim, so the contact ends for
    // the same three listeners in the same order.
    killer->GetComponent<Rigidbody>()->MovePosition({0, 0, -2});
    Engine::HeadlessFrame();
    EXPECT_EQ(Take(), (Lines{"Victim.exit:Blade[Bullet]", "Blade.exit:Victim[Untagged]",
                             "Killer.exit:Victim[Untagged]"}));
}

TEST_F(PhysicsBindingTest, TurningTheBodySwingsItsChildColliders) {
    Frog("Victim", {0, 0, -1.5f});
    GameObject* killer = Frog("Killer", {0, 0, 0});
    Blade(killer);
    Engine::HeadlessFrame();
    EXPECT_TRUE(Take().empty());
    // The victim covers z -1.9 to -1.1 behind the killer. Half a turn carries the blade from
    // 0.5..1.5 to -1.5..-0.5, so it hits although neither object changed its position.
    killer->GetComponent<Rigidbody>()->MoveRotation(QuatFromYawDegrees(180.0f));
    Engine::HeadlessFrame();
    EXPECT_EQ(Take().front(), "Victim.enter:Blade[Bullet]");
}

TEST_F(PhysicsBindingTest, DisablingTheBladeOrDespawningTheVictimSendsExits) {
    GameObject* victim = Frog("Victim", {0, 0, 1.0f});
    GameObject* killer = Frog("Killer", {0, 0, 0});
    GameObject* blade = Blade(killer);
    Engine::HeadlessFrame();
    Take();

    // Just the collider is switched off. The blade's object and its TriggerLog stay active, so the
    // blade still hears its own exit, unlike the deactivated victim further down.
    blade->GetComponent<BoxCollider>()->setEnabled(false);
    Engine::HeadlessFrame();
    EXPECT_EQ(Take(), (Lines{"Victim.exit:Blade[Bullet]", "Blade.exit:Victim[Untagged]",
                             "Killer.exit:Victim[Untagged]"}));
    blade->GetComponent<BoxCollider>()->setEnabled(true);
    Engine::HeadlessFrame();
    // Enabling the collider starts the contact anew, with three lines again: victim, blade and
    // holder.
    EXPECT_EQ(Take().size(), 3u);

    // A pooled frog is deactivated, not destroyed: the others hear that it left, while its
    // own inactive components hear nothing.
    victim->SetActive(false);
    Engine::HeadlessFrame();
    EXPECT_EQ(Take(), (Lines{"Blade.exit:Victim[Untagged]", "Killer.exit:Victim[Untagged]"}));
}

// A disabled collider is not kept up to date; enabling it must bring its pose and fields
// over before the next contacts are found.
TEST_F(PhysicsBindingTest, ABladeChangedWhileDisabledComesBackAsItIsNow) {
    Frog("Front", {0, 0, 1.0f});
    Frog("Back", {0, 0, -1.0f});
    // The blade starts in front, over z 0.5 to 1.5, and so touches Front, which covers 0.6 to 1.4.
    // Back is out of its reach until the blade is moved.
    GameObject* blade = Blade(Frog("Killer", {0, 0, 0}));
    Engine::HeadlessFrame();
    Take();

    blade->GetComponent<BoxCollider>()->setEnabled(false);
    Engine::HeadlessFrame();
    Take();
    // Both changes are made while the collider is off, and a whole frame passes before it comes
    // back, so nothing but enabling it can bring them over.
    blade->transform().setLocalPosition(Vec3(0, 0, -1.0f));
    blade->setTag("Spike");
    Engine::HeadlessFrame();
    EXPECT_TRUE(Take().empty());
    blade->GetComponent<BoxCollider>()->setEnabled(true);
    Engine::HeadlessFrame();
    // The absence of a line for Front matters as much as the lines for Back: the blade must not be
    // met for one step at its old place, nor under its old tag.
    EXPECT_EQ(Take(), (Lines{"Back.enter:Blade[Spike]", "Blade.enter:Back[Untagged]",
                             "Killer.enter:Back[Untagged]"}));
}

TEST_F(PhysicsBindingTest, ContactsWithADestroyedColliderAreNotDelivered) {
    GameObject* victim = Frog("Victim", {0, 0, 1.0f});
    GameObject* killer = Frog("Killer", {0, 0, 0});
    Blade(killer);
    Engine::HeadlessFrame();
    Take();
    GameObject::Destroy(victim);
    Engine::HeadlessFrame();
    Engine::HeadlessFrame();
    // A destroyed victim is not reported even to the blade and the holder, whereas a deactivated
    // one is: the hook takes a reference to the other collider, and here there is none left to
    // pass.
    EXPECT_TRUE(Take().empty());
    EXPECT_TRUE(Physics::World().Contacts().empty());
}

TEST_F(PhysicsBindingTest, DisabledComponentsHearNothing) {
    GameObject* victim = Frog("Victim", {0, 0, 1.0f});
    victim->GetComponent<TriggerLog>()->setEnabled(false);
    Blade(Frog("Killer", {0, 0, 0}));
    Engine::HeadlessFrame();
    // rfind with start 0 returns 0 just when the line begins with "Victim.". Lines of the blade
    // and the killer are allowed, as switching off one listener must not silence the others.
    for (const std::string& line : Take()) EXPECT_NE(line.rfind("Victim.", 0), 0u) << line;
}

// Skipping the hooks a component does not have must never cost it one it has.
TEST_F(PhysicsBindingTest, AComponentHearsTheHooksItHasAfterSkippingTheOthers) {
    GameObject* victim = Frog("Victim", {0, 0, 1.0f});
    auto* counter = victim->AddComponent<EnterCounter>();
    GameObject* killer = Frog("Killer", {0, 0, 0});
    Blade(killer);
    // At z = 0 the blade touches the victim and at -3 it does not, so the six frames give enter,
    // exit, enter, stay, exit, enter: three enters, one stay and two exits. The TriggerLog beside
    // the counter confirms the last two numbers.
    for (float z : {0.0f, -3.0f, 0.0f, 0.0f, -3.0f, 0.0f}) {  // enter, exit, enter, stay...
        killer->GetComponent<Rigidbody>()->MovePosition({0, 0, z});
        Engine::HeadlessFrame();
    }
    EXPECT_EQ(counter->enters, 3);
    // The flags are read after the loop because a hook has to have run once in its base form
    // before the component is known not to want it.
    EXPECT_FALSE(counter->wantsTriggerStay());
    EXPECT_FALSE(counter->wantsTriggerExit());
    EXPECT_TRUE(counter->wantsTriggerEnter());
    const Lines log = Take();
    EXPECT_EQ(std::count(log.begin(), log.end(), "Victim.stay:Blade[Bullet]"), 1);
    EXPECT_EQ(std::count(log.begin(), log.end(), "Victim.exit:Blade[Bullet]"), 2);
}

// Contacts skip objects where no component wants the phase; a hook that is switched on
// or added while the contact lasts must still hear the next stay.
TEST_F(PhysicsBindingTest, HooksEnabledOrAddedDuringAContactHearItsStays) {
    GameObject* victim = GameObject::Create("Victim");
    victim->transform().setPosition({0, 0, 1.0f});
    victim->AddComponent<Rigidbody>();
    auto* body = victim->AddComponent<CapsuleCollider>();
    body->radius = 0.4f;
    body->height = 1.2f;
    victim->AddComponent<EnterCounter>();
    auto* log = victim->AddComponent<TriggerLog>();
    // With the log off, the enabled EnterCounter is the other listener on the victim, and it has
    // no stay hook, so the stays have no taker there.
    log->setEnabled(false);
    Blade(Frog("Killer", {0, 0, 0}));
    // Take empties the log, so a call counts just the stays since the call before it.
    auto staysHeard = [] {
        const Lines lines = Take();
        return std::count(lines.begin(), lines.end(), "Victim.stay:Blade[Bullet]");
    };
    // The first frame brings the enter and the next two bring stays, enough for the victim to be
    // passed over before the log is switched on.
    for (int i = 0; i < 3; ++i) Engine::HeadlessFrame();
    EXPECT_EQ(staysHeard(), 0);
    log->setEnabled(true);
    Engine::HeadlessFrame();
    EXPECT_EQ(staysHeard(), 1) << "enabled during the contact";

    GameObject::DestroyComponent(log);
    for (int i = 0; i < 3; ++i) Engine::HeadlessFrame();  // stays nobody on the victim wants
    EXPECT_EQ(staysHeard(), 0);
    // A new component on an object that is being skipped must bring it back into delivery without
    // a new enter.
    victim->AddComponent<TriggerLog>();
    Engine::HeadlessFrame();
    EXPECT_EQ(staysHeard(), 1) << "added during the contact";
}

TEST_F(PhysicsBindingTest, LayersByNameFilterContactsAndQueries) {
    Physics::SetLayerName(8, "Bullet");
    Physics::SetLayerName(9, "Frog");
    EXPECT_EQ(Physics::NameToLayer("Bullet"), 8);
    EXPECT_EQ(Physics::NameToLayer("Nope"), -1);
    EXPECT_EQ(Physics::LayerToName(0), "Default");
    GameObject* victim = Frog("Victim", {0, 0, 1.0f});
    victim->setLayer(Physics::NameToLayer("Frog"));
    GameObject* blade = Blade(Frog("Killer", {0, 0, 0}));
    blade->setLayer(Physics::NameToLayer("Bullet"));
    Physics::IgnoreLayerCollision(8, 9);
    // Asked with the layers swapped: ignoring a pair holds in both directions.
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 8));
    // The victim stands inside the blade's reach, so without the ignored pair this frame would log
    // enters.
    Engine::HeadlessFrame();
    EXPECT_TRUE(Take().empty());

    LogCapture log;
    // An unknown name is logged and left out of the mask, and the known names still count.
    EXPECT_EQ(Physics::GetMask({"Bullet", "Nope"}), LayerBit(8));
    EXPECT_TRUE(log.Contains("no layer is named 'Nope'"));
    // The blade covers this point as well, but it is on layer 8, so the mask leaves the victim
    // alone in the result.
    std::vector<Collider*> found = Physics::OverlapSphere({0, 0, 1.0f}, 0.1f, LayerBit(9));
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), victim);
}

TEST_F(PhysicsBindingTest, LayerSettingsFromContentNameTheBadEntries) {
    // Three entries are bad: Moon's number is outside 0..31, Ghost was never named, and the lone
    // "Frog" is not a pair. The log messages count the ignore list from 0.
    const auto settings = nlohmann::json::parse(R"({
        "names": {"Frog": 8, "Bullet": 9, "Moon": 40},
        "ignore": [["Bullet", "Bullet"], ["Bullet", "Ghost"], "Frog"]
    })");
    LogCapture log;
    // Bad entries make the result false but do not undo the good ones: Bullet becomes layer 9 and
    // ignores itself, while nothing is ignored for Frog and Bullet together.
    EXPECT_FALSE(Physics::ApplyLayerSettings(settings, "Physics/Layers"));
    EXPECT_EQ(Physics::NameToLayer("Bullet"), 9);
    EXPECT_TRUE(Physics::GetIgnoreLayerCollision(9, 9));
    EXPECT_FALSE(Physics::GetIgnoreLayerCollision(8, 9));
    EXPECT_TRUE(log.Contains("Physics/Layers: names.Moon: expected a layer number 0..31"));
    EXPECT_TRUE(log.Contains("Physics/Layers: ignore[1]: unknown layer name"));
    EXPECT_TRUE(log.Contains("Physics/Layers: ignore[2]: expected two layer names"));
    EXPECT_TRUE(Physics::ApplyLayerSettings(nlohmann::json::parse(R"({"names": {"Item": 10}})"),
                                            "Physics/Layers"));
}

TEST_F(PhysicsBindingTest, RaycastSeesObjectsWhereTheyAreNow) {
    GameObject* wall = GameObject::Create("Wall");
    auto* box = wall->AddComponent<BoxCollider>();
    box->size = Vec3(2.0f);
    wall->transform().setPosition({0, 0, 10});
    // Moved after the last step: the query syncs first.
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, box);
    // The wall is 2 deep and centred at z = 10, so the ray meets its face at 9. The limit of 8 in
    // the next cast stops short of it.
    EXPECT_NEAR(hit.distance, 9.0f, 1e-4f);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit, 8.0f));
    // No frame runs before the next cast, so the query itself has to notice that the wall is gone.
    wall->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
}

// The world copies only poses that changed: a collider with no body of its own must still
// follow whatever moves above it, and a change of parent.
TEST_F(PhysicsBindingTest, CollidersFollowEveryMoveAboveThemAndAChangeOfParent) {
    GameObject* root = GameObject::Create("Root");
    GameObject* mid = GameObject::CreateChild("Mid", root->transform());
    GameObject* wall = GameObject::CreateChild("Wall", mid->transform());
    wall->AddComponent<BoxCollider>()->size = Vec3(2.0f);
    wall->transform().setLocalPosition({0, 0, 10});
    GameObject* other = GameObject::Create("Other");
    other->transform().setPosition({0, 0, 30});
    Engine::HeadlessFrame();
    RaycastHit hit;
    const auto distance = [&] {
        // A miss gives -1, which no hit can return, so a lost wall fails the comparison instead of
        // reusing the last distance.
        return Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit) ? hit.distance : -1.0f;
    };
    EXPECT_NEAR(distance(), 9.0f, 1e-4f);
    // The wall moves two levels below the root: its centre goes to 5 + 10 = 15 and its face to 14.
    root->transform().setPosition({0, 0, 5});
    EXPECT_NEAR(distance(), 14.0f, 1e-4f);
    Engine::HeadlessFrame();
    // The doubled scale puts the centre at 5 + 2 * 10 = 25 and makes the half depth 2, so the face
    // is at 23.
    mid->transform().setLocalScale(Vec3(2.0f));  // the wall is twice as far and as big
    EXPECT_NEAR(distance(), 23.0f, 1e-4f);
    // Passing false keeps the local position of 10 under the new parent at 30, and the doubled
    // scale of Mid no longer applies: centre 40, face 39.
    wall->transform().SetParent(&other->transform(), false);
    EXPECT_NEAR(distance(), 39.0f, 1e-4f);
}

TEST_F(PhysicsBindingTest, ScaledObjectsHaveScaledColliders) {
    GameObject* big = Frog("Big", {0, 0, 0});
    GameObject* food = GameObject::Create("Food");
    food->transform().setPosition({1.0f, 0, 0});
    auto* s = food->AddComponent<SphereCollider>();
    s->radius = 0.2f;
    s->isTrigger = true;
    Engine::HeadlessFrame();
    EXPECT_TRUE(Take().empty());
    // At distance 1.0 the radii 0.4 and 0.2 leave a gap of 0.4. Grown to 0.8, the frog just meets
    // the food, as 0.8 + 0.2 = 1.0, so bare touching has to count as contact.
    big->transform().setLocalScale(Vec3(2.0f));  // a frog that grew: radius 0.8
    Engine::HeadlessFrame();
    EXPECT_EQ(Take(), Lines{"Big.enter:Food[Untagged]"});
}

TEST_F(PhysicsBindingTest, EngineResetStartsAnEmptyWorld) {
    Blade(Frog("Killer", {0, 0, 0}));
    Physics::SetLayerName(9, "Bullet");
    // The two are the killer's capsule and its blade's box.
    EXPECT_EQ(Physics::World().ColliderCount(), 2u);
    Engine::Reset();
    EXPECT_EQ(Physics::World().ColliderCount(), 0u);
    EXPECT_EQ(Physics::World().BodyCount(), 0u);
    EXPECT_EQ(Physics::NameToLayer("Bullet"), -1);
    // The world has to be usable straight after the reset and must count from nothing.
    Frog("Again", {0, 0, 0});
    EXPECT_EQ(Physics::World().ColliderCount(), 1u);
}

TEST_F(PhysicsBindingTest, CollidersAreContentComponentsAndCopiesRegisterOnWaking) {
    const ComponentType* type = ComponentRegistry::Find("CapsuleCollider");
    ASSERT_NE(type, nullptr);
    for (const char* field : {"isTrigger", "center", "radius", "height", "direction"})
        EXPECT_NE(type->FindField(field), nullptr) << field;
    ASSERT_NE(ComponentRegistry::Find("Rigidbody"), nullptr);

    GameObject* templ = GameObject::Create("Food", &SceneManager::TemplateScene());
    auto* ts = templ->AddComponent<SphereCollider>();
    ts->radius = 0.3f;
    ts->isTrigger = true;
    EXPECT_EQ(Physics::World().ColliderCount(), 0u) << "templates never register";
    GameObject* copy = GameObject::Instantiate(*templ);
    copy->transform().setPosition({5, 0, 0});
    // The copy reaches to x = 5.3, so this small probe at 5.25 finds it only if the radius of 0.3
    // was copied with the component. No frame has run, so waking alone must have registered it.
    const std::vector<Collider*> found = Physics::OverlapSphere({5.25f, 0, 0}, 0.01f);
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->gameObject(), copy);
    EXPECT_TRUE(Physics::World().IsTrigger(found[0]->colliderId()));
}

}  // namespace
}  // namespace engine
