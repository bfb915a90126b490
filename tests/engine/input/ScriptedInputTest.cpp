/*
 * Feeds scripted touches and keys into an InputState one frame at a time and checks what a game
 * would read after each BeginFrame. Script frames count from 0, so an event for frame 1 shows
 * after the second BeginFrame. Once nothing is left to feed, finished() is true, and adding an
 * event makes it false again.
 */
#include "engine/input/ScriptedInput.h"

#include <gtest/gtest.h>

#include <vector>

namespace eng {
namespace {

constexpr float kDt = 1.0f / 60.0f;

TEST(ScriptedInputTest, DragMovesInEvenStepsAndLiftsAtTheEnd) {
  InputState state;
  ScriptedInput script;
  // Four steps from (100, 100) to (140, 60) make (40, -40) / 4 = (10, -10) a step; with Began and
  // Ended that is six phases within nine frames.
  script.Drag(2, {100, 100}, {140, 60}, 4);

  std::vector<TouchPhase> phases;
  glm::vec2 travelled(0.0f);
  for (int f = 0; f < 9; ++f) {
    script.BeginFrame(state, kDt);
    for (const Touch& t : state.touches()) {
      phases.push_back(t.phase);
      travelled += t.deltaPosition;
      if (t.phase == TouchPhase::Moved) EXPECT_EQ(t.deltaPosition, glm::vec2(10, -10)) << "frame " << f;
    }
  }
  EXPECT_EQ(phases, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Moved, TouchPhase::Moved,
                                             TouchPhase::Moved, TouchPhase::Moved, TouchPhase::Ended}));
  EXPECT_EQ(travelled, glm::vec2(40, -40));
  EXPECT_TRUE(script.finished());
}

TEST(ScriptedInputTest, KeyPressHoldsForItsFrames) {
  InputState state;
  ScriptedInput script;
  script.KeyPress(1, KeyCode::S, 3);
  std::vector<bool> held;
  for (int f = 0; f < 6; ++f) {
    script.BeginFrame(state, kDt);
    held.push_back(state.GetKey(KeyCode::S));
  }
  EXPECT_EQ(held, (std::vector<bool>{false, true, true, true, false, false}));
}

TEST(ScriptedInputTest, EventsForAFrameAlreadyFedComeNext) {
  InputState state;
  ScriptedInput script;
  for (int f = 0; f < 3; ++f) script.BeginFrame(state, kDt);
  // Frames 0 to 2 are already fed, so this event for frame 1 goes out with the fourth BeginFrame.
  script.KeyDown(1, KeyCode::Return);
  EXPECT_FALSE(script.finished());
  script.BeginFrame(state, kDt);
  EXPECT_TRUE(state.GetKeyDown(KeyCode::Return));
  EXPECT_TRUE(script.finished());
  EXPECT_EQ(script.frame(), 4);
}

}  // namespace
}  // namespace eng
