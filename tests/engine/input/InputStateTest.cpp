/*
 * Plays scripted events into an InputState one frame at a time and checks what the static Input
 * accessors report about touches, keys, mouse buttons and axes. A ScriptedInput files its events
 * by frame number, BeginFrame passes those due to the state, and an InputScope makes that state
 * the one Input reads. Frames count from 0, so the first Step plays frame 0 and Step(2) on a fresh
 * script plays frames 0 and 1. Touch and mouse feed each other, which is why many tests look at
 * both.
 */
#include "engine/input/Input.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"

#include "engine/core/Log.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

namespace eng {
namespace {

// The time each BeginFrame is told has passed, one frame at 60 a second.
constexpr float kDt = 1.0f / 60.0f;

// A state, a script and the frame loop the engine would run over them.
class InputTest : public ::testing::Test {
 protected:
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) script.BeginFrame(state, kDt);
  }

  InputState state;
  ScriptedInput script;
  // Declared after state because it refers to it; members are destroyed in reverse order, so the
  // scope ends before its state does.
  InputScope scope{state};
};

TEST_F(InputTest, ScriptedDragGoesBeganMovedStationaryEnded) {
  script.TouchDown(0, 7, {100, 100});
  script.TouchMove(1, 7, {110, 100});
  script.TouchMove(2, 7, {130, 90});
  script.TouchUp(4, 7, {130, 90});

  struct Expected {
    TouchPhase phase;
    glm::vec2 position;
    glm::vec2 delta;
    float deltaTime;
  };
  // The last column is the time since the touch last had an event. Nothing happens in frame 3, so
  // the lift in frame 4 comes two frames after the move in frame 2 and reports 2 * kDt.
  const std::vector<Expected> frames = {
      {TouchPhase::Began, {100, 100}, {0, 0}, 0.0f},
      {TouchPhase::Moved, {110, 100}, {10, 0}, kDt},
      {TouchPhase::Moved, {130, 90}, {20, -10}, kDt},
      {TouchPhase::Stationary, {130, 90}, {0, 0}, kDt},
      {TouchPhase::Ended, {130, 90}, {0, 0}, 2 * kDt},
  };
  for (std::size_t f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    const Touch t = Input::GetTouch(0);
    // The script's finger 7 is not passed on as it is; the touch gets the lowest free id.
    EXPECT_EQ(t.fingerId, 0);
    EXPECT_EQ(t.phase, frames[f].phase);
    EXPECT_EQ(t.position, frames[f].position);
    EXPECT_EQ(t.deltaPosition, frames[f].delta);
    EXPECT_NEAR(t.deltaTime, frames[f].deltaTime, 1e-6f);
  }
  // The Ended touch was shown for one frame and is gone in the next.
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(script.finished());
}

TEST_F(InputTest, SeveralMovesInOneFrameAddUpToOneDelta) {
  script.TouchDown(0, 0, {0, 0});
  script.TouchMove(1, 0, {5, 0});
  script.TouchMove(1, 0, {5, 8});
  script.TouchMove(1, 0, {12, 8});
  // Moved and back again within a frame is still a move, of nothing.
  script.TouchMove(2, 0, {20, 8});
  script.TouchMove(2, 0, {12, 8});
  // Plays frames 0 and 1. The three moves of frame 1 are (5, 0), (0, 8) and (7, 0), which add up
  // to (12, 8).
  Step(2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(12, 8));
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(0, 0));
}

TEST_F(InputTest, TouchDownAndUpWithinOneFrameStillShowsBothPhases) {
  script.TouchDown(0, 0, {10, 10});
  script.TouchMove(0, 0, {14, 10});
  script.TouchUp(0, 0, {20, 10});
  Step();
  // A touch shows one phase in a frame, so the lift is held over to the next. The move that came
  // before it is folded into Began, at (14, 10); Ended then reports (20, 10) and a delta of 6 from
  // there.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(14, 10));
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(20, 10));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(6, 0));
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, SameFingerLiftedAndDownAgainInOneFrameIsTwoTouches) {
  script.TouchDown(0, 0, {10, 10});
  script.TouchUp(1, 0, {10, 10});
  script.TouchDown(1, 0, {50, 50});
  script.TouchMove(1, 0, {55, 50});
  // Frame 1 holds both the lift and the second press. The old touch takes that frame for its
  // Ended, and the new one begins a frame later, with its move to (55, 50) already folded in.
  Step(2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(10, 10));
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(55, 50));
}

TEST_F(InputTest, CancelledTouchReportsCanceledOnce) {
  script.TouchDown(0, 0, {10, 10});
  script.TouchCancel(1, 0);
  Step(2);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  // The touch was also holding mouse button 0 down, and a cancel releases it just as a lift would.
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, DownAndUpFlagsLastExactlyOneFrame) {
  script.KeyDown(0, KeyCode::W);
  script.MouseDown(0, 1);
  script.KeyUp(2, KeyCode::W);
  script.MouseUp(2, 1);

  struct Expected {
    bool held, down, up;
  };
  // One row for each frame, valid for the key and the mouse button alike: both go down in frame 0
  // and up in frame 2.
  const std::vector<Expected> frames = {
      {true, true, false}, {true, false, false}, {false, false, true}, {false, false, false}};
  for (std::size_t f = 0; f < frames.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f));
    Step();
    EXPECT_EQ(Input::GetKey(KeyCode::W), frames[f].held);
    EXPECT_EQ(Input::GetKeyDown(KeyCode::W), frames[f].down);
    EXPECT_EQ(Input::GetKeyUp(KeyCode::W), frames[f].up);
    EXPECT_EQ(Input::GetMouseButton(1), frames[f].held);
    EXPECT_EQ(Input::GetMouseButtonDown(1), frames[f].down);
    EXPECT_EQ(Input::GetMouseButtonUp(1), frames[f].up);
  }
}

TEST_F(InputTest, ClickWithinOneFrameShowsDownAndUpTogether) {
  script.KeyDown(0, KeyCode::Space);
  script.KeyUp(0, KeyCode::Space);
  // With no button given, button 0 is meant.
  script.MouseDown(0);
  script.MouseUp(0);
  Step();
  EXPECT_TRUE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::Space));
  // Held is the state once all events of the frame are in, so it is already false, while the down
  // and up flags remember that both happened.
  EXPECT_FALSE(Input::GetKey(KeyCode::Space));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  // The mouse's touch still gets its Began and then its Ended.
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  Step();
  EXPECT_FALSE(Input::GetKeyDown(KeyCode::Space));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(InputTest, MouseActsAsTheOneTouch) {
  script.MouseMove(0, {50, 50});
  script.MouseDown(1);
  script.MouseMove(2, {60, 55});
  script.MouseUp(4);
  script.MouseMove(5, {70, 70});

  Step();
  EXPECT_EQ(Input::touchCount(), 0) << "moving without a button is no touch";
  EXPECT_EQ(Input::mousePosition(), glm::vec3(50, 50, 0));

  // Frames 1 to 4 in order: the press, a move, a frame without events and the release.
  const std::vector<TouchPhase> phases = {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Stationary,
                                          TouchPhase::Ended};
  for (std::size_t f = 0; f < phases.size(); ++f) {
    SCOPED_TRACE("frame " + std::to_string(f + 1));
    Step();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).phase, phases[f]);
  }
  // The move in frame 5 comes after the release, so it shifts the pointer without making a touch.
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(Input::mousePosition(), glm::vec3(70, 70, 0));
}

TEST_F(InputTest, MouseDragGivesTouchDeltaAndPointerAxes) {
  script.MouseMove(0, {50, 50});
  script.MouseDown(0);
  script.MouseMove(1, {54, 50});
  script.MouseMove(1, {60, 55});
  Step(2);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, glm::vec2(10, 5));
  // The pointer axes read a tenth of the distance moved: (10, 5) over the frame gives 1.0 and 0.5.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.5f);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 0.0f);
}

TEST_F(InputTest, MouseIsNoTouchWhenTurnedOff) {
  // Only the touch made from the mouse is turned off; the button itself still reports.
  state.SetMouseActsAsTouch(false);
  script.MouseDown(0);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, FirstTouchDrivesTheMouse) {
  script.MouseMove(0, {5, 5});
  script.TouchDown(1, 0, {200, 300});
  script.TouchMove(2, 0, {230, 280});
  script.TouchUp(3, 0, {230, 280});

  // Plays the mouse move to (5, 5) and then the finger landing at (200, 300).
  Step(2);
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_EQ(Input::mousePosition(), glm::vec3(200, 300, 0));
  // The pointer jumping to where the finger lands is no movement.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.0f);
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // From (200, 300) to (230, 280) is (30, -20), and a tenth of that is 3 and -2.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 3.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), -2.0f);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Step();
  EXPECT_EQ(Input::mousePosition(), glm::vec3(230, 280, 0)) << "the pointer stays where the finger lifted";
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
}

TEST_F(InputTest, SingleTouchModeIgnoresOtherFingersUntilTheyLift) {
  Input::SetMultiTouchEnabled(false);
  EXPECT_FALSE(state.multiTouchEnabled());
  script.TouchDown(0, 1, {10, 10});
  script.TouchDown(1, 2, {300, 300});
  script.TouchMove(2, 2, {310, 300});
  script.TouchUp(3, 1, {10, 10});
  script.TouchMove(5, 2, {320, 300});
  script.TouchUp(6, 2, {320, 300});
  script.TouchDown(7, 2, {400, 400});

  // Finger 1 accounts for frames 0 to 3, the last being its Ended. Finger 2 is still down in
  // frames 4 and 5 and lifts in 6, but it landed while the other was held, so it stays ignored
  // even once it is alone.
  std::vector<int> counts;
  for (int f = 0; f < 7; ++f) {
    Step();
    counts.push_back(Input::touchCount());
    for (const Touch& t : Input::touches()) EXPECT_EQ(t.position, glm::vec2(10, 10)) << "frame " << f;
  }
  EXPECT_EQ(counts, (std::vector<int>{1, 1, 1, 1, 0, 0, 0}));
  // Frame 7 is a new press after that lift, so this time the finger counts.
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).position, glm::vec2(400, 400));
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
}

TEST_F(InputTest, FingerIdsAreTheLowestFree) {
  script.TouchDown(0, 100, {10, 10});
  script.TouchDown(0, 200, {20, 20});
  script.TouchUp(1, 100, {10, 10});
  script.TouchDown(3, 300, {30, 30});
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  // Plays frames 1 to 3. Finger 100 lifts in frame 1, which frees id 0 for finger 300 in frame 3.
  // Touches are listed in the order they landed, so index and fingerId no longer agree.
  Step(3);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).position, glm::vec2(30, 30));
}

TEST_F(InputTest, DirectionKeysMakeHorizontalAndVertical) {
  struct Case {
    std::vector<KeyCode> held;
    float horizontal, vertical;
  };
  // Opposite keys cancel out, and two keys for the same direction still give 1, not 2.
  const std::vector<Case> cases = {
      {{KeyCode::D}, 1, 0},
      {{KeyCode::LeftArrow}, -1, 0},
      {{KeyCode::A, KeyCode::D}, 0, 0},
      {{KeyCode::RightArrow, KeyCode::W}, 1, 1},
      {{KeyCode::S}, 0, -1},
      {{KeyCode::UpArrow, KeyCode::DownArrow}, 0, 0},
      {{KeyCode::D, KeyCode::RightArrow}, 1, 0},
      {{KeyCode::Space}, 0, 0},
  };
  for (const Case& c : cases) {
    // Each case has its own state, scope and script, so no key stays held from the case before;
    // ownScope takes over from the fixture's scope until the pass ends.
    InputState own;
    InputScope ownScope(own);
    ScriptedInput keys;
    for (KeyCode k : c.held) keys.KeyDown(0, k);
    keys.BeginFrame(own, kDt);
    SCOPED_TRACE(std::string(KeyCodeName(c.held.front())));
    EXPECT_EQ(Input::GetAxis("Horizontal"), c.horizontal);
    EXPECT_EQ(Input::GetAxis("Vertical"), c.vertical);
    for (KeyCode k : c.held) keys.KeyUp(1, k);
    // The axes fall back to 0 in the very frame of the release, with no easing out.
    keys.BeginFrame(own, kDt);
    EXPECT_EQ(Input::GetAxis("Horizontal"), 0.0f);
    EXPECT_EQ(Input::GetAxis("Vertical"), 0.0f);
  }
}

TEST_F(InputTest, ScrollWheelLastsItsFrame) {
  script.Scroll(0, 1.0f);
  script.Scroll(0, 1.0f);
  script.Scroll(2, -0.5f);
  Step();
  // Scrolling within a frame adds up and is scaled by a tenth: (1 + 1) * 0.1 = 0.2.
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.2f);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), 0.0f);
  Step();
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse ScrollWheel"), -0.05f);
}

TEST_F(InputTest, MouseMoveByFollowsThePointer) {
  script.MouseMove(0, {100, 100});
  script.MouseMoveBy(1, {-20, 30});
  script.MouseMoveBy(2, {5, 0});
  // The first relative move starts from (100, 100), so the axes read a tenth of (-20, 30).
  Step(2);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), -2.0f);
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse Y"), 3.0f);
  Step();
  // Both moves together: 100 - 20 + 5 = 85 and 100 + 30 = 130.
  EXPECT_EQ(Input::mousePosition(), glm::vec3(85, 130, 0));
  EXPECT_FLOAT_EQ(Input::GetAxis("Mouse X"), 0.5f);
}

TEST_F(InputTest, UnknownAxisIsLoggedOnceAndReadsZero) {
  LogCapture log;
  EXPECT_EQ(Input::GetAxis("Fire1"), 0.0f);
  EXPECT_EQ(Input::GetAxis("Fire1"), 0.0f);
  // The second read of the same name stays silent, so code that asks every frame does not flood
  // the log.
  EXPECT_EQ(log.Count("Input axis \"Fire1\" is not set up"), 1);
  EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
}

TEST_F(InputTest, TouchIndexOutOfRangeIsLoggedAndReadsCancelled) {
  LogCapture log;
  Step();
  const Touch t = Input::GetTouch(0);
  // A second bad index, and a different one, adds no error: the count below stays at 1.
  Input::GetTouch(-1);
  EXPECT_EQ(t.phase, TouchPhase::Canceled);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Input.GetTouch(0) out of range: 0 touches"));
  EXPECT_EQ(log.CountAt(LogLevel::Error), 1);
}

TEST_F(InputTest, QuickTapsAtOnePlaceCountUp) {
  struct Case {
    const char* name;
    glm::vec2 second;
    int gapFrames;
    int expected;
  };
  // The first case is off by 2 in both directions and still counts as the same place. A gap of 5
  // frames is about 0.08 seconds, one of 60 a whole second.
  const std::vector<Case> cases = {
      {"same place, quick", {102, 98}, 5, 2},
      {"far away", {300, 100}, 5, 1},
      {"too slow", {100, 100}, 60, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    InputState own;
    ScriptedInput taps;
    taps.Tap(0, {100, 100});
    taps.TouchDown(1 + c.gapFrames, 0, c.second);
    // The bound is inclusive so that the frame with the second press is played too.
    for (int f = 0; f <= 1 + c.gapFrames; ++f) taps.BeginFrame(own, kDt);
    // No InputScope was opened for this state, so it is asked directly and not through Input.
    ASSERT_EQ(own.touchCount(), 1);
    EXPECT_EQ(own.GetTouch(0).tapCount, c.expected);
  }
}

TEST_F(InputTest, LosingFocusLetsGoOfEverything) {
  script.KeyDown(0, KeyCode::A);
  script.MouseDown(0, 0);
  script.TouchDown(0, 5, {10, 10});
  script.Add(2, InputEvent::FocusLost());
  // Plays frames 0 to 2, so the checks look at the very frame in which focus was lost.
  Step(3);
  EXPECT_TRUE(Input::GetKeyUp(KeyCode::A));
  EXPECT_FALSE(Input::GetKey(KeyCode::A));
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  std::multiset<TouchPhase> phases;
  for (const Touch& t : Input::touches()) phases.insert(t.phase);
  // Two touches were down, the mouse's and finger 5's, and both finish in this frame, one Ended
  // and one Canceled. A multiset compares them whatever their order.
  EXPECT_EQ(phases, (std::multiset<TouchPhase>{TouchPhase::Ended, TouchPhase::Canceled}));
}

TEST_F(InputTest, QuitStaysRequested) {
  script.Quit(1);
  Step();
  EXPECT_FALSE(state.quitRequested());
  // The quit comes in frame 1, and a frame later it still reads true: unlike the down and up
  // flags, it is not cleared by the next frame.
  Step(2);
  EXPECT_TRUE(state.quitRequested());
}

TEST(InputScopeTest, StaticAccessorsReadTheInnermostState) {
  InputState outer, inner;
  ScriptedInput outerKeys, innerKeys;
  outerKeys.KeyDown(0, KeyCode::Q);
  innerKeys.KeyDown(0, KeyCode::E);
  // BeginFrame writes to the state it is given, so both can be filled before any scope makes them
  // current.
  outerKeys.BeginFrame(outer, kDt);
  innerKeys.BeginFrame(inner, kDt);
  {
    InputScope a(outer);
    EXPECT_TRUE(Input::GetKey(KeyCode::Q));
    {
      InputScope b(inner);
      EXPECT_TRUE(Input::GetKey(KeyCode::E));
      EXPECT_FALSE(Input::GetKey(KeyCode::Q));
    }
    // Leaving the inner scope brings the outer state back.
    EXPECT_TRUE(Input::GetKey(KeyCode::Q));
  }
  // With both scopes closed, Current() still returns a state, though not this one.
  EXPECT_NE(&InputState::Current(), &outer);
  EXPECT_FALSE(Input::GetKey(KeyCode::Q));
}

TEST(KeyCodeTest, NamesGoBothWays) {
  // Every number from 1 up to the count has to be a key whose name leads back to it, so a key
  // added without a name of its own fails here.
  for (int k = 1; k < kKeyCodeCount; ++k) {
    const auto key = static_cast<KeyCode>(k);
    EXPECT_EQ(KeyCodeFromName(KeyCodeName(key)), key);
  }
  EXPECT_EQ(KeyCodeName(KeyCode::Alpha3), "Alpha3");
  EXPECT_EQ(KeyCodeFromName("NoSuchKey"), KeyCode::None);
}

}  // namespace
}  // namespace eng
