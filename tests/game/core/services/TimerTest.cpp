/*
 * Steps the timer frame by frame and compares the labels pushed by its callbacks with the expected
 * order. A frame step first collects the timers that are due and then runs them, so whatever a
 * callback adds waits for the next step. GameStart on the notification bus clears the list, even
 * from inside a callback. Used entries return to a cache, and its size shows whether one was put
 * back twice.
 */
#include "game/core/services/Timer.h"

#include "tests/game/core/CoreTestSupport.h"

#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/TimeScaleMgr.h"

#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"

#include <string>
#include <vector>

namespace qb {
namespace {

using Calls = std::vector<std::string>;

// The engine's headless clock steps 1/60 s per frame; the timer only ever
// reads real (unscaled) time.
class TimerTest : public test::CoreFixture {
 protected:
  void SetUp() override {
    CoreFixture::SetUp();
    timer = Timer::Instance();
    engine.RunFrame();  // the timer's first frame step happens from here on
  }
  void TearDown() override {
    // The scale is global, so a test that slows time must not pass that on to the next one.
    TimeScaleMgr::SetTimeScaleNormal();
    CoreFixture::TearDown();
  }
  Timer::Action Note(const std::string& label) {
    // The label is copied because the callback runs long after this call has returned.
    return [this, label] { calls.push_back(label); };
  }

  Timer* timer = nullptr;
  Calls calls;
};

TEST_F(TimerTest, DueTimersRunInTheOrderTheyWereAddedOnRealTime) {
  TimeScaleMgr::SetTimeScale(0.1f);  // slow motion does not slow the timer
  // Added first but due last, which shows that adding order decides only among timers due in the
  // same step.
  timer->AddTimer(0.1f, Note("late"));
  timer->AddTimer(0.05f, Note("first"));
  timer->AddTimer(0.05f, Note("second"));
  engine.RunFrames(2);
  EXPECT_TRUE(calls.empty());
  // In scaled time four frames would be only about 0.007 s, and nothing would be due yet.
  engine.RunFrames(2);  // ~0.067 s
  EXPECT_EQ(calls, (Calls{"first", "second"}));
  engine.RunFrames(3);  // ~0.117 s
  EXPECT_EQ(calls, (Calls{"first", "second", "late"}));
  EXPECT_EQ(timer->PendingCount(), 0u);
}

TEST_F(TimerTest, ADelayOfZeroRunsAtTheNextFrameStepNotInsideAddTimer) {
  timer->AddTimer(0, Note("now"));
  EXPECT_TRUE(calls.empty());
  engine.RunFrame();
  EXPECT_EQ(calls, (Calls{"now"}));
}

TEST_F(TimerTest, ATimerAddedByACallbackWaitsForTheNextFrameStep) {
  timer->AddTimer(0, [this] {
    calls.push_back("outer");
    // Due at once, but added after this step's timers were collected.
    timer->AddTimer(0, Note("inner"));
  });
  engine.RunFrame();
  EXPECT_EQ(calls, (Calls{"outer"}));
  engine.RunFrame();
  EXPECT_EQ(calls, (Calls{"outer", "inner"}));
}

TEST_F(TimerTest, ARepeatCountRunsOncePerFrameThatManyTimes) {
  timer->AddTimer(0, Note("tick"), 3);
  // The timer runs in frames one to three, and the two extra frames show that it then stops.
  engine.RunFrames(5);
  EXPECT_EQ(calls, (Calls{"tick", "tick", "tick"}));
  EXPECT_EQ(timer->PendingCount(), 0u);
}

TEST_F(TimerTest, NegativeDelaysAndEmptyCallbacksAreDroppedSilently) {
  eng::LogCapture log;
  timer->AddTimer(-0.1f, Note("never"));
  timer->AddTimer(0, nullptr);
  engine.RunFrames(2);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(timer->PendingCount(), 0u);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(TimerTest, GameStartClearsPendingTimersWhichOtherwiseSurviveSceneLoads) {
  timer->AddTimer(0.2f, Note("across the load"));
  ASSERT_TRUE(eng::SceneManager::LoadScene("Empty"));
  // 15 frames are 0.25 s, just past the delay of 0.2 s.
  engine.RunFrames(15);
  EXPECT_EQ(calls, (Calls{"across the load"}));

  timer->AddTimer(0.2f, Note("cleared"));
  timer->AddTimer(0.3f, Note("cleared too"));
  NotificationMgr::Instance().PostNotification(Notifications::GameStart);
  EXPECT_EQ(timer->PendingCount(), 0u);
  // Half a second, longer than both delays, so a timer that had survived the clear would show up
  // in the calls.
  engine.RunFrames(30);
  EXPECT_EQ(calls, (Calls{"across the load"}));
}

// A callback that starts a level clears the list while the frame step walks
// it; the entries collected for this step must neither run afterwards nor be
// cached twice, or two later timers would share one entry.
TEST_F(TimerTest, ClearingFromInsideACallbackStopsTheRestAndCachesEachEntryOnce) {
  const std::size_t ready = timer->CachedCount();
  timer->AddTimer(0, [this] {
    calls.push_back("starts level");
    NotificationMgr::Instance().PostNotification(Notifications::GameStart);
    // Enters the list after it was emptied, so the clear does not touch it and it runs in the next
    // frame.
    timer->AddTimer(0, Note("added after the clear"));
  });
  timer->AddTimer(0, Note("collected but cleared"));
  engine.RunFrame();
  EXPECT_EQ(calls, (Calls{"starts level"}));
  engine.RunFrame();
  EXPECT_EQ(calls, (Calls{"starts level", "added after the clear"}));

  calls.clear();
  // Two timers pending together need two entries. If one entry were cached twice, both could land
  // in it and a label would be lost.
  timer->AddTimer(0, Note("x"));
  timer->AddTimer(0, Note("y"));
  engine.RunFrame();
  EXPECT_EQ(calls, (Calls{"x", "y"}));
  // No more than two entries were in use at once, so the cache is back at its starting size, or at
  // 2 if it began smaller.
  EXPECT_EQ(timer->CachedCount(), std::max<std::size_t>(ready, 2));
}

TEST_F(TimerTest, ADestroyedTimerLeavesNoHandlerOnTheBus) {
  const int before = NotificationMgr::Instance().HandlerCount(Notifications::GameStart);
  eng::Destroy(timer->gameObject());
  // The handler goes at the moment of destruction, without a frame in between. Comparing with the
  // earlier count leaves room for other listeners.
  EXPECT_EQ(NotificationMgr::Instance().HandlerCount(Notifications::GameStart), before - 1);
  NotificationMgr::Instance().PostNotification(Notifications::GameStart);
}

}  // namespace
}  // namespace qb
