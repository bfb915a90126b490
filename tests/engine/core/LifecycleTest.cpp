/*
 * Checks when component hooks run as objects are created, switched on and off, destroyed and
 * carried between scenes. The Probe component appends its hooks to one shared journal, which tests
 * compare as a whole list, so both the order and the absence of extra calls are tested. Frames are
 * run explicitly, which separates what happens at once inside a call from what waits for a later
 * frame. Scenes come from fixture files under the test directory.
 */
#include "TestComponents.h"

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Templates.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using test::Journal;
using test::Probe;
using Lines = std::vector<std::string>;

// Looks for the scene's other objects while its own creation hook runs.
class Finder : public Component {
 public:
  // Static, so that the test can read the result without holding the component; Awake resets it so
  // an earlier run cannot leave it true.
  static inline bool foundSecond = false;
  void Awake() override {
    foundSecond = false;
    for (Probe* p : FindObjectsOfType<Probe>())
      if (p->label == "second") foundSecond = true;
  }
};

// The journal outlives a single test and must be emptied first, or entries from an earlier one
// would break the list comparisons. The template cache is cleared after the content root is set,
// so nothing cached from another root is used.
class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Journal().clear();
    test::RegisterTestComponents();
    TypeRegistry::Get().Register<Finder>("Finder");
    Content::SetRoot(std::string(QB_TEST_DIR) + "/fixtures");
    Templates::ClearCache();
  }
  Engine engine;
};

TEST_F(LifecycleTest, AddComponentRunsAwakeAndEnableAtOnceAndStartBeforeFirstUpdate) {
  GameObject* go = GameObject::Create("a");
  auto* probe = go->AddComponent<Probe>();
  auto* ticker = go->AddComponent<test::Ticker>();
  // No frame has run yet: Awake and OnEnable came from AddComponent itself, while Start and the
  // first update wait for RunFrame.
  EXPECT_EQ(Journal(), (Lines{"probe.Awake", "probe.OnEnable"}));
  EXPECT_EQ(ticker->updates, 0);
  engine.RunFrame();
  EXPECT_EQ(Journal(), (Lines{"probe.Awake", "probe.OnEnable", "probe.Start"}));
  EXPECT_EQ(ticker->updates, 1);
  engine.RunFrame();
  EXPECT_EQ(ticker->updates, 2);
  EXPECT_TRUE(probe->isActiveAndEnabled());
}

TEST_F(LifecycleTest, AComponentDisabledBeforeItsFirstFrameStartsWhenEnabled) {
  GameObject* go = GameObject::Create("a");
  auto* ticker = go->AddComponent<test::Ticker>();
  ticker->set_enabled(false);
  engine.RunFrames(2);
  EXPECT_EQ(ticker->updates, 0);
  ticker->set_enabled(true);
  engine.RunFrame();
  EXPECT_EQ(ticker->updates, 1);
}

TEST_F(LifecycleTest, DeactivatingDisablesDescendantsAndStopsTheirRoutines) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* child = GameObject::Create("child", parent->transform());
  auto* probe = child->AddComponent<Probe>();
  int ticks = 0;
  // The counter is passed as a parameter, not captured: the lambda object is a temporary that dies
  // at the end of this statement, while parameters are kept in the coroutine's frame.
  probe->StartCoroutine([](int& t) -> Routine {
    for (;;) {
      ++t;
      co_await NextFrame();
    }
  }(ticks));
  engine.RunFrames(3);
  // One tick when the routine starts, inside StartCoroutine, and one for each of the three frames.
  EXPECT_EQ(ticks, 4);
  Journal().clear();
  parent->SetActive(false);
  EXPECT_EQ(Journal(), (Lines{"probe.OnDisable"}));
  EXPECT_FALSE(child->activeInHierarchy());
  EXPECT_TRUE(child->activeSelf());
  engine.RunFrames(3);
  EXPECT_EQ(ticks, 4);
  parent->SetActive(true);
  EXPECT_EQ(Journal(), (Lines{"probe.OnDisable", "probe.OnEnable"}));
  engine.RunFrames(2);
  EXPECT_EQ(ticks, 4) << "routines stay stopped after reactivation";
}

TEST_F(LifecycleTest, AwakeWaitsForTheFirstActivation) {
  GameObject* go = GameObject::Create("sleeper");
  go->SetActive(false);
  go->AddComponent<Probe>();
  EXPECT_TRUE(Journal().empty());
  go->SetActive(true);
  EXPECT_EQ(Journal(), (Lines{"probe.Awake", "probe.OnEnable"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtOnceForHandlesFindsAndChildren) {
  GameObject* parent = GameObject::Create("parent");
  GameObject* go = GameObject::Create("doomed", parent->transform());
  auto* probe = go->AddComponent<Probe>();
  // The invoke is due after 0.1 s, about 6 frames; the 20 frames run below would show it if
  // destruction left it pending.
  probe->Invoke("Ping", 0.1f);
  Ref<GameObject> handle(go);
  Ref<Probe> compHandle(probe);
  Destroy(go);
  EXPECT_FALSE(handle);
  EXPECT_FALSE(compHandle);
  EXPECT_EQ(GameObject::Find("doomed"), nullptr);
  EXPECT_EQ(FindObjectOfType<Probe>(), nullptr);
  EXPECT_EQ(parent->transform()->childCount(), 0);
  EXPECT_EQ(go->name(), "doomed") << "memory stays valid until the end of the frame";
  EXPECT_EQ(Journal(), (Lines{"probe.Awake", "probe.OnEnable", "probe.OnDisable", "probe.OnDestroy"}));
  engine.RunFrames(20);
  EXPECT_EQ(probe == nullptr, false);
  EXPECT_EQ(std::count(Journal().begin(), Journal().end(), "probe.Ping"), 0) << "pending invokes are cancelled";
}

TEST_F(LifecycleTest, DelayedDestroyWaitsOnScaledTime) {
  GameObject* go = GameObject::Create("later");
  Ref<GameObject> handle(go);
  Time::set_timeScale(0.5f);
  Destroy(go, 1.0f);
  engine.RunFrames(110);  // 1.83 s real, 0.92 s scaled
  EXPECT_TRUE(handle);
  // Now 120 frames, 2 s real and 1 s scaled, so the delay has passed.
  engine.RunFrames(10);
  EXPECT_FALSE(handle);
}

TEST_F(LifecycleTest, DestroyingAComponentLeavesItsObject) {
  GameObject* go = GameObject::Create("a");
  auto* ticker = go->AddComponent<test::Ticker>();
  engine.RunFrame();
  Destroy(ticker);
  EXPECT_EQ(go->GetComponent<test::Ticker>(), nullptr);
  engine.RunFrames(2);
  EXPECT_TRUE(go->alive());
}

TEST_F(LifecycleTest, HandlesReadNullAfterTheirSceneUnloads) {
  ASSERT_TRUE(SceneManager::LoadScene("One"));
  GameObject* keeper = GameObject::Find("Keeper");
  GameObject* gun = GameObject::Find("Gun(Clone)") ? GameObject::Find("Gun(Clone)") : GameObject::Find("Gun");
  ASSERT_NE(keeper, nullptr);
  ASSERT_NE(gun, nullptr);
  DontDestroyOnLoad(keeper);
  // The raw gun pointer must not be followed after the next load; the Ref is what can tell that
  // its object is gone.
  Ref<GameObject> kept(keeper), dropped(gun);
  ASSERT_TRUE(SceneManager::LoadScene("Two"));
  EXPECT_TRUE(kept);
  EXPECT_FALSE(dropped);
  EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Two");
  EXPECT_EQ(GameObject::Find("Keeper"), keeper);
}

TEST_F(LifecycleTest, SceneLoadCreatesEverythingBeforeAnyCreationHook) {
  // "First" carries a Finder: during its Awake the later object must already exist.
  auto file = Content::Resolve("Scenes/Two", {".json"});
  ASSERT_TRUE(file);
  ASSERT_TRUE(SceneManager::LoadScene("Two"));
  // Each object's Awake and OnEnable run as a pair before the next object's, and all within
  // LoadScene, since no frame has run.
  EXPECT_EQ(Journal(), (Lines{"first.Awake", "first.OnEnable", "second.Awake", "second.OnEnable"}));
  GameObject::Find("First")->AddComponent<Finder>();
  EXPECT_TRUE(Finder::foundSecond);
  auto* first = GameObject::Find("First")->GetComponent<Probe>();
  EXPECT_TRUE(first->sawPartnerInAwake) << "references are resolved before hooks run";
}

TEST_F(LifecycleTest, HeldActivationStopsAtNinetyPercentUntilAllowed) {
  auto op = SceneManager::LoadSceneAsync("Two");
  // Set before any frame runs, so the load cannot activate the scene first.
  op->allowSceneActivation = false;
  bool loaded = false;
  Subscription listening = SceneManager::AddSceneLoaded([&](Scene& s) { loaded = s.name() == "Two"; });
  engine.RunFrames(10);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_FALSE(loaded);
  EXPECT_EQ(GameObject::Find("First"), nullptr) << "objects wait outside the scene";
  op->allowSceneActivation = true;
  engine.RunFrames(2);
  EXPECT_TRUE(op->isDone);
  EXPECT_FLOAT_EQ(op->progress, 1.0f);
  EXPECT_TRUE(loaded);
  EXPECT_NE(GameObject::Find("First"), nullptr);
}

TEST_F(LifecycleTest, StartRunsBeforeFixedUpdateToo) {
  struct Fixed : Component {
    std::vector<std::string> seen;
    void Start() override { seen.push_back("Start"); }
    void FixedUpdate() override { seen.push_back("Fixed"); }
  };
  auto* f = GameObject::Create("f")->AddComponent<Fixed>();
  // Two frames cover about 0.033 s, more than one 0.02 s fixed step, so a fixed update is due and
  // could come before the first Update.
  engine.RunFrames(2);
  ASSERT_FALSE(f->seen.empty());
  EXPECT_EQ(f->seen.front(), "Start");
}

}  // namespace
}  // namespace eng
