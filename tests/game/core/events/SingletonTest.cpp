/*
 * Checks three ways of giving a class one shared instance: a plain object, a component that is
 * found in the scene or created on demand, and a component that announces itself when it is added.
 * The fixture registers the component types by name, so that a scene can contain them, and reads
 * its scenes from the test fixtures. Creation, scene loads and destruction are then checked
 * against what Instance() returns.
 */
#include "game/core/events/Singleton.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

#include <gtest/gtest.h>

namespace qb {
namespace {

class TestManager : public MonoSingleton<TestManager> {
 public:
  bool awoken = false;
  void Awake() override { awoken = true; }
};

// Asks for the manager while the scene is being built, before the manager's
// own creation hook has run.
class SingletonAsker : public eng::Component {
 public:
  static inline TestManager* seen = nullptr;
  // Starts as true, so the check for false passes only if Awake really ran and stored the
  // manager's state.
  static inline bool seenAwoken = true;
  void Awake() override {
    seen = TestManager::Instance();
    seenAwoken = seen->awoken;
  }
};

class Registered : public SelfRegistered<Registered> {};

class SingletonTest : public ::testing::Test {
 protected:
  void SetUp() override {
    eng::TypeRegistry::Get().Register<TestManager>("TestManager");
    eng::TypeRegistry::Get().Register<SingletonAsker>("SingletonAsker");
    eng::Content::SetRoot(std::string(QB_TEST_DIR) + "/fixtures");
    // Keeps templates cached by an earlier test from being reused here.
    eng::Templates::ClearCache();
  }
  static int ObjectsNamed(const std::string& name) {
    int count = 0;
    eng::World::Current().ForEachObject(true, [&](eng::GameObject& go) { count += go.name() == name; });
    return count;
  }
  eng::Engine engine;
};

TEST_F(SingletonTest, PlainSingletonIsOneObjectForTheRun) {
  // A type local to this test, so no other test can have touched its instance.
  struct Settings : Singleton<Settings> {
    int value = 0;
  };
  Settings::Instance().value = 5;
  EXPECT_EQ(&Settings::Instance(), &Settings::Instance());
  EXPECT_EQ(Settings::Instance().value, 5);
}

TEST_F(SingletonTest, OnDemandMakesExactlyOneObjectNamedAfterTheTypeKeptAcrossLoads) {
  TestManager* first = TestManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->awoken);
  EXPECT_EQ(TestManager::Instance(), first);
  EXPECT_EQ(ObjectsNamed("TestManager"), 1);
  // The persistent scene is not unloaded by LoadScene, which is why the same pointer is still
  // valid below.
  EXPECT_EQ(first->gameObject()->scene(), eng::World::Current().persistentScene());

  ASSERT_TRUE(eng::SceneManager::LoadScene("Empty"));
  EXPECT_EQ(TestManager::Instance(), first);
  EXPECT_EQ(ObjectsNamed("TestManager"), 1);
}

TEST_F(SingletonTest, FindsTheSceneComponentBeforeItsCreationHookRan) {
  SingletonAsker::seen = nullptr;
  ASSERT_TRUE(eng::SceneManager::LoadScene("Singletons"));
  eng::GameObject* manager = eng::GameObject::Find("Manager");
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(SingletonAsker::seen, manager->GetComponent<TestManager>());
  EXPECT_FALSE(SingletonAsker::seenAwoken);
  // The scene's manager sits on "Manager". An object named after the type would mean that
  // Instance() had created a second one.
  EXPECT_EQ(ObjectsNamed("TestManager"), 0);
}

TEST_F(SingletonTest, DestroyingTheInstanceForgetsIt) {
  TestManager* first = TestManager::Instance();
  eng::Destroy(first->gameObject());
  EXPECT_FALSE(TestManager::HasInstance());
  TestManager* second = TestManager::Instance();
  ASSERT_NE(second, nullptr);
  // No frame has run since Destroy, so the old object's memory is not freed yet and the two
  // addresses cannot coincide.
  EXPECT_NE(second->gameObject(), first->gameObject());
}

TEST_F(SingletonTest, SelfRegisteredIsSetWhenCreatedAndClearedWhenDestroyed) {
  // Unlike TestManager, this kind is not created by asking for it.
  EXPECT_EQ(Registered::Instance(), nullptr);
  eng::GameObject* holder = eng::GameObject::Create("Boot");
  Registered* made = holder->AddComponent<Registered>();
  EXPECT_EQ(Registered::Instance(), made);
  eng::Destroy(holder);
  EXPECT_EQ(Registered::Instance(), nullptr);
}

}  // namespace
}  // namespace qb
