/*
 * Checks how the singleton lookup finds, keeps and replaces its instance. The fixture resets the
 * engine around each test, so no manager from one test can answer in another.
 */
#include <gtest/gtest.h>

#include "engine/core/ComponentType.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/foundation/Singleton.h"

namespace game {
namespace {

struct Manager : Singleton<Manager> {};

class SingletonTest : public ::testing::Test {
  protected:
    void SetUp() override { engine::Engine::Reset(); }
    void TearDown() override { engine::Engine::Reset(); }
};

TEST_F(SingletonTest, FindsAnInstanceOnAnInactiveObjectOfTheActiveScene) {
    engine::GameObject* root = engine::GameObject::Create("root");
    engine::GameObject* holder = engine::GameObject::CreateChild("holder", root->transform());
    holder->SetActive(false);
    // Never awake, so it never registered itself.
    Manager* m = holder->AddComponent<Manager>();
    // With no registration to rely on, the lookup has to search the scene, including inactive
    // children.
    EXPECT_EQ(Manager::Instance(), m);
    EXPECT_TRUE(Manager::HasInstance());
}

TEST_F(SingletonTest, ASecondInstanceNeitherReplacesNorDestroysTheFirst) {
    Manager* first = engine::GameObject::Create("a")->AddComponent<Manager>();
    Manager* second = engine::GameObject::Create("b")->AddComponent<Manager>();
    EXPECT_EQ(Manager::Instance(), first);
    EXPECT_TRUE(second->IsAlive());
    engine::GameObject::Destroy(first->gameObject());
    // The frame lets the destruction take full effect. The lookup must then move on to the
    // surviving second instance, not keep the dead first one or return null.
    engine::Engine::HeadlessFrame();
    EXPECT_EQ(Manager::Instance(), second);
}

TEST_F(SingletonTest, NothingWhenNoInstanceExists) {
    EXPECT_EQ(Manager::Instance(), nullptr);
}

}  // namespace
}  // namespace game
