/*
 * Checks coroutines and delayed calls against a simulated clock that advances 1/60 s a frame.
 * Routines start on an owner component, run at once to their first wait and are resumed by later
 * frames, when their time, condition, operation or child routine is ready. Game time is scaled and
 * real time is not, so some tests choose frame counts that land just before and just after a
 * deadline. Stopping a routine, or deactivating or destroying its owner, ends it at its wait.
 */
#include "TestComponents.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Routine.h"

#include <gtest/gtest.h>

namespace eng {
namespace {

using test::Probe;

class RoutineTest : public ::testing::Test {
 protected:
  void SetUp() override { test::RegisterTestComponents(); }
  // Must stay above owner: members are initialised in order of declaration, and owner's
  // initialiser creates an object in the engine's world.
  Engine engine;  // 1/60 s frames, simulated real time
  Probe* owner = GameObject::Create("owner")->AddComponent<Probe>();
};

Routine WaitScaled(double s, double& doneAt) {
  co_await WaitForSeconds(s);
  doneAt = Time::unscaledTime();
}

Routine WaitReal(double s, double& doneAt) {
  co_await WaitForSecondsRealtime(s);
  doneAt = Time::unscaledTime();
}

TEST_F(RoutineTest, ScaledWaitsStretchUnderSlowMotionRealWaitsDoNot) {
  Time::set_timeScale(0.1f);
  // A value of -1 marks a wait that has not ended; both variables must outlive the routines, which
  // write through references.
  double scaledAt = -1, realAt = -1;
  owner->StartCoroutine(WaitScaled(0.1, scaledAt));
  owner->StartCoroutine(WaitReal(0.1, realAt));
  // 30 frames are 0.5 s real but 0.05 s scaled, so only the real wait is over; 70 frames in all
  // make about 0.117 s scaled, enough for both.
  engine.RunFrames(30);
  EXPECT_NEAR(realAt, 0.1, 1.0 / 60 + 1e-6);
  EXPECT_LT(scaledAt, 0);
  engine.RunFrames(40);
  EXPECT_NEAR(scaledAt, 1.0, 1.0 / 60 + 1e-6) << "0.1 s of game time is 1 s of real time at scale 0.1";
}

TEST_F(RoutineTest, InvokeRunsOnScaledTimeAndRepeats) {
  Time::set_timeScale(0.1f);
  owner->Invoke("Ping", 0.05f);
  engine.RunFrames(29);  // 0.0483 s scaled
  EXPECT_EQ(owner->calls, 0);
  EXPECT_TRUE(owner->IsInvoking("Ping"));
  engine.RunFrames(2);
  EXPECT_EQ(owner->calls, 1);
  EXPECT_FALSE(owner->IsInvoking("Ping"));
  Time::set_timeScale(1.0f);
  owner->InvokeRepeating("Ping", 0.0f, 0.5f);
  engine.RunFrames(55);  // calls at +0 and +0.5 s
  EXPECT_EQ(owner->calls, 1 + 2);
  // The next call would be due 1 s after the start; the 60 frames below run past it to show that
  // the cancel held.
  owner->CancelInvoke("Ping");
  engine.RunFrames(60);
  EXPECT_EQ(owner->calls, 3);
}

TEST_F(RoutineTest, AnUnknownInvokeNameIsAnErrorAtTheCallNamingTypeAndName) {
  LogCapture log;
  owner->Invoke("Pong", 0.1f);
  owner->InvokeRepeating("Pong", 0.0f, 0.1f);
  ASSERT_EQ(log.CountAt(LogLevel::Error), 2) << "each call, when made";
  for (const LogLine& line : log.Lines())
    EXPECT_NE(line.text.find("Invoke: no method \"Pong\" on Probe of \"owner\""), std::string::npos) << line.text;
  EXPECT_FALSE(owner->IsInvoking());
  log.Clear();
  engine.RunFrames(30);
  EXPECT_TRUE(log.Lines().empty()) << "nothing left to fail later";
}

TEST_F(RoutineTest, ARoutineWaitsForAnotherAndResumesTheFrameItEnds) {
  std::vector<std::string> steps;
  auto child = [&]() -> Routine {
    steps.push_back("child start");
    co_await NextFrame();
    co_await NextFrame();
    steps.push_back("child end@" + std::to_string(Time::frameCount()));
  };
  auto parent = [&]() -> Routine {
    steps.push_back("parent start");
    co_await child();
    steps.push_back("parent after@" + std::to_string(Time::frameCount()));
  };
  // Both starts are recorded before any frame: StartCoroutine runs the parent, which runs the
  // child up to its first wait.
  owner->StartCoroutine(parent());
  EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start"}));
  engine.RunFrames(3);
  EXPECT_EQ(steps, (std::vector<std::string>{"parent start", "child start", "child end@2", "parent after@2"}));
}

TEST_F(RoutineTest, WaitsOnPredicatesOperationsAndEndOfFrame) {
  bool flag = false;
  auto op = std::make_shared<AsyncOperation>();
  std::vector<std::string> steps;
  // A capturing lambda must outlive its routine: the routine refers to its captures.
  auto body = [&]() -> Routine {
    co_await WaitUntil([&] { return flag; });
    steps.push_back("flag");
    co_await op;
    steps.push_back("op");
    co_await EndOfFrame();
    steps.push_back("end");
  };
  owner->StartCoroutine(body());
  engine.RunFrames(3);
  EXPECT_TRUE(steps.empty());
  flag = true;
  engine.RunFrame();
  EXPECT_EQ(steps, (std::vector<std::string>{"flag"}));
  op->Finish();
  engine.RunFrame();
  EXPECT_EQ(steps, (std::vector<std::string>{"flag", "op", "end"})) << "end of frame comes in the same frame";
}

TEST_F(RoutineTest, DestroyingTheOwnerStopsItsRoutinesAndRunsTheirDestructors) {
  // The routine takes over the only shared_ptr, so the weak_ptr expires only when the coroutine
  // frame, and hold with it, is destroyed.
  auto alive = std::make_shared<int>(0);
  std::weak_ptr<int> watch = alive;
  int ticks = 0;
  owner->StartCoroutine([](std::shared_ptr<int> hold, int& t) -> Routine {
    for (;;) {
      ++t;
      co_await NextFrame();
    }
  }(std::move(alive), ticks));
  engine.RunFrames(2);
  Destroy(owner->gameObject());
  engine.RunFrames(2);
  EXPECT_EQ(ticks, 3);
  EXPECT_TRUE(watch.expired()) << "the routine's frame was freed";
}

TEST_F(RoutineTest, StopCoroutineStopsOneRoutine) {
  int a = 0, b = 0;
  auto loop = [](int& n) -> Routine {
    for (;;) {
      ++n;
      co_await NextFrame();
    }
  };
  RoutineHandle ha = owner->StartCoroutine(loop(a));
  owner->StartCoroutine(loop(b));
  engine.RunFrames(2);
  owner->StopCoroutine(ha);
  EXPECT_FALSE(ha.running());
  engine.RunFrames(2);
  // One count at the start and one per frame: 1 + 2 for the stopped routine, 1 + 4 for the other,
  // which must go on undisturbed.
  EXPECT_EQ(a, 3);
  EXPECT_EQ(b, 5);
}

TEST_F(RoutineTest, ARoutineMayDeactivateItsOwnObject) {
  int after = 0;
  owner->StartCoroutine([](GameObject* go, int& after) -> Routine {
    co_await NextFrame();
    go->SetActive(false);
    ++after;  // runs on to the next wait, then is stopped
    co_await NextFrame();
    ++after;
  }(owner->gameObject(), after));
  engine.RunFrames(4);
  EXPECT_EQ(after, 1);
}

TEST_F(RoutineTest, FixedStepsFollowTheTimeScaleAndCapAtEight) {
  struct Counter : Component {
    int steps = 0;
    void FixedUpdate() override { ++steps; }
  };
  auto* c = GameObject::Create("c")->AddComponent<Counter>();
  engine.RunFrames(60);  // one second at 0.02 s steps
  EXPECT_NEAR(c->steps, 50, 1);
  c->steps = 0;
  Time::set_timeScale(0.1f);
  // Scaled time and step shrink together: 0.1 s of game time in steps of 0.002 s is again 50.
  Time::set_fixedDeltaTime(0.02f * 0.1f);
  engine.RunFrames(60);
  EXPECT_NEAR(c->steps, 50, 1) << "the game scales the step with time";
  c->steps = 0;
  Time::set_timeScale(1.0f);
  Time::set_fixedDeltaTime(0.001f);
  engine.RunFrame();
  // A frame of 1/60 s holds about 16 steps of 0.001 s, but only 8 may run.
  EXPECT_EQ(c->steps, 8);
}

}  // namespace
}  // namespace eng

namespace eng {
namespace {

// A predicate that owns a shared value is named before the wait (WaitUntil
// refuses an owning temporary), and the routine leaves the count as it found it.
TEST_F(RoutineTest, APredicateOwningAValueReleasesItOnce) {
  auto shared = std::make_shared<int>(1);
  bool go = false;
  auto body = [](std::shared_ptr<int> sp, bool& go) -> Routine {
    // The capture adds a reference to the one held by the parameter sp. Both live in the
    // coroutine's frame, so the count returns to 1 only after the routine has ended and any copy
    // taken for the wait is released.
    auto ready = [sp, &go] { return go && *sp == 1; };
    co_await WaitUntil(ready);
    co_await WaitForSeconds(0);
  };
  owner->StartCoroutine(body(shared, go));
  engine.RunFrames(2);
  go = true;
  engine.RunFrames(3);
  EXPECT_EQ(shared.use_count(), 1);
}

}  // namespace
}  // namespace eng
