/*
 * Scripted touches, mouse moves and keys run through a stepped engine, and the tests check which
 * screen events InputManager sends, in what order and with which values. The script fills the
 * input state frame by frame, the stepper calls InputManager, and the listener keeps whole events
 * in its own list and a labelled line for each in the shared log. Tests about values read the
 * list; tests about who hears what read the log. InputManager is a single shared instance, so the
 * fixture resets it around each test. Frames keep counting within a test, so a later gesture has
 * to start at script.frame().
 */
#include "InputTestSupport.h"

#include "game/input/InputManager.h"

#include "engine/input/KeyCode.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace qb {
namespace {

using test::InputFixture;
using test::ScreenListener;
using Type = InputManager::EventType;
using Lines = std::vector<std::string>;

class InputManagerTest : public InputFixture {
 protected:
  // The base constructor has already reset InputManager, so this listener is the first one
  // registered and hears events ahead of those a test adds.
  InputManagerTest() { InputManager::Instance().RegisterInputEvent(listener.delegate()); }

  std::vector<Type> Types() const {
    std::vector<Type> out;
    for (const auto& e : listener.events) out.push_back(e.eventType);
    return out;
  }

  // Holds a reference to the log in the base class, which is built before this member and outlives
  // it.
  ScreenListener listener{"L", log};
};

// Screen density is 160 dots per inch: a swipe is more than 16 pixels within
// the last 0.13 s (about 8 frames) before the finger lifts.
TEST_F(InputManagerTest, GesturesBecomeScreenEvents) {
  struct Case {
    const char* what;
    // Adds the gesture to the script with its first frame at `at`.
    std::function<void(eng::ScriptedInput&, int at)> script;
    // Compared whole, so an extra or missing event fails the case as surely as a wrong one.
    std::vector<Type> expected;
  };
  // One move event is expected for each frame in which the finger changes place, so n is the
  // number of moving frames in the gesture.
  auto moves = [](int n) { return std::vector<Type>(n, Type::ScreenMove); };
  auto join = [](std::vector<Type> head, const std::vector<Type>& middle, const std::vector<Type>& tail) {
    head.insert(head.end(), middle.begin(), middle.end());
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
  };
  const Case cases[] = {
      {"a quick flick swipes, then lifts",
       [](eng::ScriptedInput& s, int at) { s.Drag(at, {400, 300}, {520, 300}, 4); },
       join({Type::ScreenDown}, moves(4), {Type::ScreenSwipe, Type::ScreenUp})},
      {"a drag of 5 pixels a frame that stops half a second before lifting only lifts",
       [](eng::ScriptedInput& s, int at) {
         // The finger covers 4 * 5 = 20 pixels, more than the 16 a swipe needs, but it lifts 31
         // frames after the last move, when none of that travel is recent enough to count.
         s.TouchDown(at, 0, {400, 300});
         for (int f = 1; f <= 4; ++f) s.TouchMove(at + f, 0, {400.0f + 5 * f, 300});
         s.TouchUp(at + 35, 0, {420, 300});
       },
       join({Type::ScreenDown}, moves(4), {Type::ScreenUp})},
      {"a finger held still sends nothing between down and up",
       [](eng::ScriptedInput& s, int at) {
         s.TouchDown(at, 0, {400, 300});
         s.TouchUp(at + 40, 0, {400, 300});
       },
       {Type::ScreenDown, Type::ScreenUp}},
      {"a long slow drag ending in a flick swipes",
       [](eng::ScriptedInput& s, int at) {
         s.TouchDown(at, 0, {100, 100});
         // At one pixel a frame, the last 8 frames hold about 8 pixels, which is too little for a
         // swipe. The 20-pixel jump from 140 to 160 one frame before the lift is what tips it
         // over.
         for (int f = 1; f <= 40; ++f) s.TouchMove(at + f, 0, {100.0f + f, 100});
         s.TouchMove(at + 41, 0, {160, 100});
         s.TouchUp(at + 42, 0, {160, 100});
       },
       join({Type::ScreenDown}, moves(41), {Type::ScreenSwipe, Type::ScreenUp})},
      {"a drag in small steps with pauses between never swipes",
       [](eng::ScriptedInput& s, int at) {
         s.TouchDown(at, 0, {100, 100});
         // The drag covers 40 pixels in all, but its 10-pixel steps are 10 frames apart, so the
         // window before the lift holds only the last one, and 10 is below 16.
         for (int f = 1; f <= 4; ++f) s.TouchMove(at + f * 10, 0, {100.0f + f * 10, 100});
         s.TouchUp(at + 41, 0, {140, 100});
       },
       join({Type::ScreenDown}, moves(4), {Type::ScreenUp})},
      {"two fingers send nothing",
       [](eng::ScriptedInput& s, int at) {
         s.TouchDown(at, 0, {100, 100});
         // Both fingers land in the same frame, so there is never a moment with a single finger
         // down that could send a ScreenDown.
         s.TouchDown(at, 1, {300, 100});
         s.TouchMove(at + 2, 0, {200, 200});
         s.TouchMove(at + 2, 1, {400, 200});
         s.TouchUp(at + 4, 0, {200, 200});
         s.TouchUp(at + 4, 1, {400, 200});
       },
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The cases share one listener and one engine, so events of the case before would otherwise be
    // counted again.
    listener.events.clear();
    // The frame count carries on from case to case; a gesture written at frame 0 would lie in the
    // past for every case but the first.
    c.script(script, script.frame());
    RunScript();
    EXPECT_EQ(Types(), c.expected);
  }
}

TEST_F(InputManagerTest, UpAndSwipeCarryInchesWhileDownAndMoveCarryPixels) {
  script.TouchDown(0, 0, {160, 320});
  script.TouchMove(1, 0, {240, 320});
  // At 160 dots per inch the lift at (480, 160) is 480 / 160 = 3 and 160 / 160 = 1 inches, the
  // position expected from both the swipe and the up. These quotients are exact in floating point,
  // so plain equality works.
  script.TouchUp(2, 0, {480, 160});
  RunScript();
  ASSERT_EQ(Types(), (std::vector<Type>{Type::ScreenDown, Type::ScreenMove, Type::ScreenSwipe, Type::ScreenUp}));
  EXPECT_EQ(listener.events[0].pos, glm::vec3(160, 320, 0));
  EXPECT_EQ(listener.events[1].pos, glm::vec3(240, 320, 0));
  EXPECT_EQ(listener.events[1].offset, glm::vec3(80, 0, 0));
  EXPECT_EQ(listener.events[2].pos, glm::vec3(3, 1, 0));
  EXPECT_EQ(listener.events[3].pos, glm::vec3(3, 1, 0));
  // The lift carries no offset, even though the finger jumped from (240, 320) to (480, 160) since
  // the last move.
  EXPECT_EQ(listener.events[3].offset, glm::vec3(0));
}

TEST_F(InputManagerTest, ListenersAreKeptOnceAndMatchedByReceiverAndOperation) {
  auto& input = InputManager::Instance();
  ScreenListener other("O", log);
  input.RegisterInputEvent(listener.delegate());
  input.RegisterInputEvent(InputManager::Delegate{});
  input.RegisterInputEvent(other.delegate());
  // The fixture's listener was registered already, so its second registration adds nothing, and
  // neither does the empty delegate. Only `other` brings the count from 1 to 2.
  EXPECT_EQ(input.listenerCount(), 2);

  script.Tap(0, {100, 100});
  RunScript();
  // Each event goes to all listeners, in the order they registered, before the next event is sent.
  EXPECT_EQ(log, (Lines{"L:ScreenDown", "O:ScreenDown", "L:ScreenUp", "O:ScreenUp"}));

  // A freshly made delegate for the same receiver and operation removes it.
  log.clear();
  input.UnRegisterInputEvent(other.delegate());
  EXPECT_FALSE(input.IsRegistered(other.delegate()));
  script.Tap(script.frame(), {100, 100});
  RunScript();
  EXPECT_EQ(log, (Lines{"L:ScreenDown", "L:ScreenUp"}));
}

TEST_F(InputManagerTest, PausingLeavesOneListenerAndResumingBringsTheRestBackOnce) {
  auto& input = InputManager::Instance();
  ScreenListener a("A", log), b("B", log);
  input.RegisterInputEvent(a.delegate());
  input.RegisterInputEvent(b.delegate());
  input.PauseAllEventExcept(a.delegate());
  // Pausing twice must not lose or double the listeners set aside by the first call; the log after
  // the resume shows L once.
  input.PauseAllEventExcept(a.delegate());
  EXPECT_TRUE(input.IsPaused(listener.delegate()));
  // A paused listener still counts as registered, so IsRegistered alone does not tell whether it
  // will be called.
  EXPECT_TRUE(input.IsRegistered(listener.delegate()));
  script.Tap(0, {100, 100});
  RunScript();
  EXPECT_EQ(log, (Lines{"A:ScreenDown", "A:ScreenUp"}));

  // One that leaves while paused stays gone after the resume.
  input.UnRegisterInputEvent(b.delegate());
  input.ResumeAllEventExcept();
  log.clear();
  script.Tap(script.frame(), {100, 100});
  RunScript();
  // A now comes before L, although L registered first: A kept its place while L was paused, and
  // resumed listeners join behind those that stayed.
  EXPECT_EQ(log, (Lines{"A:ScreenDown", "L:ScreenDown", "A:ScreenUp", "L:ScreenUp"}));

  // A null listener pauses nobody.
  input.PauseAllEventExcept(InputManager::Delegate{});
  EXPECT_FALSE(input.IsPaused(listener.delegate()));
}

TEST_F(InputManagerTest, AListenerRemovedDuringASendIsNotCalledForIt) {
  auto& input = InputManager::Instance();
  ScreenListener later("Later", log);
  struct Taker {
    std::vector<std::string>& log;
    void On(const InputManager::EventArg& arg) {
      log.push_back(std::string("Taker:") + test::Name(arg.eventType));
      // Pauses the others from inside the callback, while the ScreenDown is still being handed
      // round. The delegate made here equals the registered one by receiver and operation, so
      // Taker itself stays active.
      if (arg.eventType == Type::ScreenDown) InputManager::Instance().PauseAllEventExcept({this, &Taker::On});
    }
  } taker{log};
  // Without this the fixture's listener, registered first, would log the ScreenDown ahead of
  // Taker.
  input.UnRegisterInputEvent(listener.delegate());
  input.RegisterInputEvent({&taker, &Taker::On});
  input.RegisterInputEvent(later.delegate());
  script.Tap(0, {100, 100});
  RunScript();
  // `later` misses the ScreenDown that was already under way as well as the ScreenUp after it.
  EXPECT_EQ(log, (Lines{"Taker:ScreenDown", "Taker:ScreenUp"}));
}

TEST_F(InputManagerTest, MouseReaderFollowsTheLeftButton) {
  // Replaces the usual Update, so only the mouse reader runs each frame.
  stepper->step = [] { InputManager::Instance().UpdateMouseInput(); };
  state.SetMouseActsAsTouch(false);
  script.MouseMove(0, {100, 100});
  script.MouseDown(1);
  // This one-pixel step sends no move of its own. The first move event comes with the next step
  // and covers both, 140 - 100 = 40 pixels.
  script.MouseMove(3, {101, 100});
  script.MouseMove(4, {140, 100});
  script.MouseUp(6);
  RunScript();
  ASSERT_EQ(Types(), (std::vector<Type>{Type::ScreenDown, Type::ScreenMove, Type::ScreenMove, Type::ScreenSwipe,
                                        Type::ScreenUp}));
  // Moves are measured from the last event's position.
  EXPECT_EQ(listener.events[1].offset, glm::vec3(40, 0, 0));
  // The pointer stands still after frame 4, yet a second move with no offset is sent while the
  // button is held.
  EXPECT_EQ(listener.events[2].offset, glm::vec3(0, 0, 0));
  // Once the button is up and the events are sent, no event is left over as the current one.
  EXPECT_EQ(InputManager::Instance().currentEvent().eventType, Type::None);
}

TEST_F(InputManagerTest, KeyboardReaderMovesWhileKeysAreHeldThenLiftsOnceAndZooms) {
  stepper->step = [] { InputManager::Instance().UpdateKeyboardInput(); };
  // D is held for three frames and W only during the second of them, so the offsets run (1, 0),
  // (1, 1), (1, 0). One ScreenUp follows when no key is held, and the idle frames up to the scroll
  // send nothing.
  script.KeyPress(0, eng::KeyCode::D, 3);
  script.KeyPress(1, eng::KeyCode::W, 1);
  script.Scroll(8, 2);
  RunScript();
  ASSERT_EQ(Types(), (std::vector<Type>{Type::ScreenMove, Type::ScreenMove, Type::ScreenMove, Type::ScreenUp,
                                        Type::Zoom}));
  EXPECT_EQ(listener.events[0].offset, glm::vec3(1, 0, 0));
  EXPECT_EQ(listener.events[1].offset, glm::vec3(1, 1, 0));
  EXPECT_EQ(listener.events[2].offset, glm::vec3(1, 0, 0));
  // A scroll of 2 gives a scale of 0.2, a tenth for each unit of scroll.
  EXPECT_NEAR(listener.events[4].scale, 0.2f, 1e-6f);
}

}  // namespace
}  // namespace qb
