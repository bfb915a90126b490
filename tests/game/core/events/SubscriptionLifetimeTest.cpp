#include "game/core/events/NotificationMgr.h"
#include "game/input/InputManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/ui/UiEvent.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qb {
namespace {

using Journal = std::vector<std::string>;

// A receiver on the bus, the touch input and a button's click at once; what
// it hears goes into a shared journal, and it may run one extra action when
// called (to destroy another receiver mid-dispatch).
class Ear : public eng::Component {
 public:
  Journal* journal = nullptr;
  std::function<void()> onHeard;

  void Hear(NotificationArgs*) { Heard(); }
  void HearInput(const InputManager::EventArg&) { Heard(); }
  void Heard() {
    journal->push_back(gameObject()->name());
    if (onHeard) onHeard();
  }
};

// One event source, as a component would use it.
struct Source {
  const char* what;
  std::function<void(Ear&)> subscribe;
  std::function<void()> post;
};

class SubscriptionLifetimeTest : public ::testing::Test {
 protected:
  SubscriptionLifetimeTest() { InputManager::Instance().Reset(); }
  ~SubscriptionLifetimeTest() override { InputManager::Instance().Reset(); }

  Ear* MakeEar(const std::string& name, const Source& source) {
    auto* ear = eng::GameObject::Create(name)->AddComponent<Ear>();
    ear->journal = &journal;
    source.subscribe(*ear);
    return ear;
  }

  std::vector<Source> Sources() {
    return {
        {"bus", [this](Ear& e) { bus.RegisterNotification("GameWin", {&e, &Ear::Hear}); },
         [this] { bus.PostNotification("GameWin"); }},
        {"input", [](Ear& e) { InputManager::Instance().RegisterInputEvent({&e, &Ear::HearInput}); },
         [] { InputManager::Instance().CheckInput({10, 10, 0}, {}, InputManager::InputPhase::Down); }},
        {"ui", [this](Ear& e) { e.Keep(click.AddListener([&e] { e.Heard(); })); }, [this] { click.Invoke(); }},
    };
  }

  eng::Engine engine;
  NotificationMgr bus;
  eng::UiEvent click;
  Journal journal;
};

TEST_F(SubscriptionLifetimeTest, ADestroyedReceiverIsNeverCalledAgain) {
  for (const Source& source : Sources()) {
    SCOPED_TRACE(source.what);
    Ear* a = MakeEar("a", source);
    Ear* b = MakeEar("b", source);
    Ear* c = MakeEar("c", source);
    source.post();
    EXPECT_EQ(journal, (Journal{"a", "b", "c"}));

    // Between posts: gone at once, before its memory is.
    journal.clear();
    eng::Destroy(b->gameObject());
    source.post();
    EXPECT_EQ(journal, (Journal{"a", "c"}));

    // During a post: the first receiver destroys the last before its turn.
    journal.clear();
    a->onHeard = [c] { eng::Destroy(c->gameObject()); };
    source.post();
    EXPECT_EQ(journal, (Journal{"a"}));

    // And once the frame has freed them, posting is still safe.
    journal.clear();
    a->onHeard = nullptr;
    engine.RunFrames(1);
    source.post();
    EXPECT_EQ(journal, (Journal{"a"}));
    eng::Destroy(a->gameObject());
    engine.RunFrames(1);
    journal.clear();
    source.post();
    EXPECT_TRUE(journal.empty());
  }
}

TEST_F(SubscriptionLifetimeTest, AComponentKeepsTheBusRulesForItsRegistrations) {
  Ear* ear = MakeEar("a", Sources()[0]);
  bus.RegisterNotification("GameWin", {ear, &Ear::Hear});  // twice: runs twice
  bus.RegisterNotification("GameOver", {ear, &Ear::Hear}, eng::Lifetime::WhileEnabled);
  bus.PostNotification("GameWin");
  bus.PostNotification("GameOver");
  EXPECT_EQ(journal, (Journal{"a", "a", "a"}));

  // One unregister takes out one registration; the other still ends with the ear.
  journal.clear();
  bus.UnRegisterNotification({ear, &Ear::Hear});
  bus.PostNotification("GameWin");
  EXPECT_EQ(journal, (Journal{"a"}));

  // Disabling ends only what was registered for while enabled.
  journal.clear();
  ear->set_enabled(false);
  bus.PostNotification("GameOver");
  bus.PostNotification("GameWin");
  EXPECT_EQ(journal, (Journal{"a"}));
  EXPECT_EQ(bus.HandlerCount("GameOver"), 0);

  eng::Destroy(ear->gameObject());
  EXPECT_EQ(bus.HandlerCount("GameWin"), 0);
}

TEST_F(SubscriptionLifetimeTest, ASubscriptionOutlivingItsListDoesNothing) {
  eng::Subscription kept;
  {
    eng::UiEvent shortLived;
    kept = shortLived.AddListener([] {});
    EXPECT_TRUE(kept.active());
  }
  EXPECT_FALSE(kept.active());
  kept.Release();
}

}  // namespace
}  // namespace qb
