/*
 * Builds SDL events by hand and checks how SdlInputSource turns them into the InputState a game
 * reads. The fixture's helpers pass their events to HandleEvent, which is given no InputState;
 * Frame() then hands the state to BeginFrame, so a test sends its events first, calls Frame() and
 * reads afterwards. Source and state last for a whole test, which lets deltas, touch phases and
 * key edges be compared from one frame to the next.
 */
#include "engine/input/SdlInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

namespace eng {
namespace {

constexpr float kDt = 1.0f / 60.0f;

// The window is 100x50 points drawn at twice the density, so 200x100 pixels.
class SdlInputTest : public ::testing::Test {
 protected:
  SdlInputTest() { source.SetViewport({100, 50}, {200, 100}); }

  void Frame() { source.BeginFrame(state, kDt); }

  void Motion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    source.HandleEvent(e);
  }
  void Button(bool down, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    source.HandleEvent(e);
  }
  // SDL gives finger positions as fractions of the window, 0 to 1 from the top left, where the
  // mouse has whole points.
  void Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    source.HandleEvent(e);
  }
  void KeyEvent(bool down, SDL_Keycode key, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.keysym.sym = key;
    e.key.repeat = repeat ? 1 : 0;
    source.HandleEvent(e);
  }

  InputState state;
  SdlInputSource source;
};

TEST_F(SdlInputTest, MouseBecomesPixelsFromTheBottomLeft) {
  Motion(10, 0);
  Frame();
  // y is flipped in points before scaling: (49 - 0) * 2 = 98, and the bottom row, 49, gives 0. The
  // mouse axes below are a tenth of the pixels moved: 10 to the right read 1.0, 98 down read -9.8.
  EXPECT_EQ(state.mousePosition(), glm::vec3(20, 98, 0));
  Motion(15, 49);
  Frame();
  EXPECT_EQ(state.mousePosition(), glm::vec3(30, 0, 0));
  EXPECT_FLOAT_EQ(state.GetAxis("Mouse X"), 1.0f);
  EXPECT_FLOAT_EQ(state.GetAxis("Mouse Y"), -9.8f);
}

TEST_F(SdlInputTest, LeftButtonDragIsTheOneTouch) {
  Button(true, SDL_BUTTON_LEFT, 10, 10);
  Frame();
  ASSERT_EQ(state.touchCount(), 1);
  EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(state.GetTouch(0).position, glm::vec2(20, 78));
  Motion(12, 10);
  Frame();
  EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(state.GetTouch(0).deltaPosition, glm::vec2(4, 0));
  // With no event since the last frame the held touch turns Stationary. A released one is still
  // listed for its Ended frame.
  Frame();
  EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Stationary);
  Button(false, SDL_BUTTON_LEFT, 12, 10);
  Frame();
  EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(state.GetMouseButtonUp(0));
}

TEST_F(SdlInputTest, ButtonsMapLeftRightMiddle) {
  Button(true, SDL_BUTTON_RIGHT, 0, 0);
  Button(true, SDL_BUTTON_MIDDLE, 0, 0);
  // X1 must not pass for the left button, and none of these three makes a touch.
  Button(true, SDL_BUTTON_X1, 0, 0);
  Frame();
  EXPECT_FALSE(state.GetMouseButton(0));
  EXPECT_TRUE(state.GetMouseButtonDown(1));
  EXPECT_TRUE(state.GetMouseButtonDown(2));
  EXPECT_EQ(state.touchCount(), 0);
}

TEST_F(SdlInputTest, MouseEventsMadeFromTouchesAreDropped) {
  Finger(SDL_FINGERDOWN, 42, 0.25f, 0.25f);
  Button(true, SDL_BUTTON_LEFT, 25, 12, SDL_TOUCH_MOUSEID);
  Frame();
  ASSERT_EQ(state.touchCount(), 1) << "one finger, not a finger and a mouse";
  // The finger gives 0.25 * 200 = 50 and (1 - 0.25) * 100 = 75. The mouse event at (25, 12) would
  // give y = (49 - 12) * 2 = 74, so 75 shows which of the two was used.
  EXPECT_EQ(state.GetTouch(0).position, glm::vec2(50, 75));
  EXPECT_TRUE(state.GetMouseButtonDown(0));
  EXPECT_EQ(state.mousePosition(), glm::vec3(50, 75, 0));
  Finger(SDL_FINGERMOTION, 42, 0.5f, 0.25f);
  Motion(50, 12, SDL_TOUCH_MOUSEID);
  Frame();
  EXPECT_EQ(state.GetTouch(0).deltaPosition, glm::vec2(50, 0));
  EXPECT_FLOAT_EQ(state.GetAxis("Mouse X"), 5.0f);
  Finger(SDL_FINGERUP, 42, 0.5f, 0.25f);
  Frame();
  EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
}

TEST_F(SdlInputTest, KeysIgnoreRepeats) {
  KeyEvent(true, SDLK_d);
  Frame();
  EXPECT_TRUE(state.GetKeyDown(KeyCode::D));
  EXPECT_EQ(state.GetAxis("Horizontal"), 1.0f);
  // SDL flags the key downs of a held key as repeats; counting them would turn one long press into
  // many.
  KeyEvent(true, SDLK_d, true);
  Frame();
  EXPECT_FALSE(state.GetKeyDown(KeyCode::D));
  EXPECT_TRUE(state.GetKey(KeyCode::D));
  KeyEvent(false, SDLK_d);
  Frame();
  EXPECT_TRUE(state.GetKeyUp(KeyCode::D));
  EXPECT_EQ(state.GetAxis("Horizontal"), 0.0f);
}

TEST_F(SdlInputTest, WheelAndQuit) {
  SDL_Event wheel{};
  wheel.type = SDL_MOUSEWHEEL;
  wheel.wheel.preciseY = 2.0f;
  // The flipped direction negates the 2.0 and the axis takes a tenth of it, hence -0.2.
  wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
  source.HandleEvent(wheel);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  source.HandleEvent(quit);
  EXPECT_TRUE(source.quitRequested());
  Frame();
  EXPECT_FLOAT_EQ(state.GetAxis("Mouse ScrollWheel"), -0.2f);
  EXPECT_TRUE(state.quitRequested());
}

TEST(SdlKeyTest, TranslatesTheKeysTheGameReads) {
  // Both Enter keys share Return, and a key without a mapping, such as Caps Lock, yields None.
  const std::vector<std::pair<SDL_Keycode, KeyCode>> cases = {
      {SDLK_a, KeyCode::A},           {SDLK_w, KeyCode::W},          {SDLK_z, KeyCode::Z},
      {SDLK_0, KeyCode::Alpha0},      {SDLK_9, KeyCode::Alpha9},     {SDLK_UP, KeyCode::UpArrow},
      {SDLK_DOWN, KeyCode::DownArrow}, {SDLK_LEFT, KeyCode::LeftArrow}, {SDLK_RIGHT, KeyCode::RightArrow},
      {SDLK_SPACE, KeyCode::Space},   {SDLK_ESCAPE, KeyCode::Escape}, {SDLK_RETURN, KeyCode::Return},
      {SDLK_KP_ENTER, KeyCode::Return}, {SDLK_F12, KeyCode::F12},   {SDLK_CAPSLOCK, KeyCode::None},
  };
  for (const auto& [sdl, key] : cases) {
    EXPECT_EQ(SdlInputSource::TranslateKey(sdl), key) << SDL_GetKeyName(sdl);
  }
}

}  // namespace
}  // namespace eng
