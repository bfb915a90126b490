#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eng {
namespace {

std::vector<std::string>& Journal() {
  static std::vector<std::string> journal;
  return journal;
}

class Recorder : public Component {
 public:
  std::string label = "r";
  void Awake() override { Journal().push_back(label + ".Awake"); }
  void OnEnable() override { Journal().push_back(label + ".OnEnable"); }
  void Start() override { Journal().push_back(label + ".Start"); }
  void Update() override { Journal().push_back(label + ".Update"); }
  void OnDisable() override { Journal().push_back(label + ".OnDisable"); }
  void OnDestroy() override { Journal().push_back(label + ".OnDestroy"); }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { Journal().clear(); }
  Engine engine;
};

TEST_F(LifecycleTest, AddComponentRunsAwakeAndEnableAtOnceAndStartBeforeFirstUpdate) {
  GameObject* go = GameObject::Create("a");
  auto* r = go->AddComponent<Recorder>();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable"}));
  engine.RunFrame();
  engine.RunFrame();
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.Start", "r.Update", "r.Update"}));
  EXPECT_TRUE(r->isActiveAndEnabled());
}

TEST_F(LifecycleTest, DeactivatingDisablesDescendantsAndStopsTheirRoutines) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  auto* r = child->AddComponent<Recorder>();
  int ticks = 0;
  r->StartCoroutine([](int& t) -> Routine {
    for (;;) {
      ++t;
      co_await NextFrame();
    }
  }(ticks));
  engine.RunFrames(3);
  EXPECT_EQ(ticks, 4);
  Journal().clear();
  parent->SetActive(false);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  engine.RunFrames(3);
  EXPECT_EQ(ticks, 4);
  parent->SetActive(true);
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.OnDisable", "r.OnEnable"}));
  engine.RunFrames(2);
  EXPECT_EQ(ticks, 4) << "routines stay stopped after reactivation";
}

TEST_F(LifecycleTest, DestroyTakesEffectAtOnceForHandlesAndFinds) {
  GameObject* go = GameObject::Create("doomed");
  auto* r = go->AddComponent<Recorder>();
  Ref<GameObject> handle(go);
  Ref<Recorder> compHandle(r);
  Destroy(go);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(compHandle);
  EXPECT_EQ(GameObject::Find("doomed"), nullptr);
  EXPECT_EQ(FindObjectOfType<Recorder>(), nullptr);
  EXPECT_EQ(go->name(), "doomed") << "memory stays valid until the end of the frame";
  EXPECT_EQ(Journal(), (std::vector<std::string>{"r.Awake", "r.OnEnable", "r.OnDisable", "r.OnDestroy"}));
  engine.RunFrame();
}

}  // namespace
}  // namespace eng
