#pragma once

#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <array>
#include <bitset>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

// Everything the game can ask about input this frame: touches, mouse buttons,
// keys and the named axes. The engine owns one and a source refills it at the
// start of every frame (InputSource::BeginFrame); the static Input accessors
// read whichever state is current.
//
// A frame's events are folded so that the game sees at most one phase change
// per touch per frame: a finger that goes down and up within one frame reports
// Began now and Ended next frame, so no tap is lost.
//
// On the desktop the left mouse button acts as a finger (Began while pressed,
// Moved while dragged, Stationary while held still, Ended on release), and a
// real finger drives the mouse in turn (button 0 and the pointer follow the
// first touch), so the game reads the same either way.
class InputState {
 public:
  static constexpr int kMouseButtons = 3;
  // "Mouse X"/"Mouse Y" are the pointer's movement in pixels times this.
  static constexpr float kPointerAxisScale = 0.1f;
  // "Mouse ScrollWheel" per wheel notch.
  static constexpr float kScrollAxisScale = 0.1f;
  // A touch counts as a tap when it is this short and ends this close to where
  // it began; the next one within the same time and distance taps again.
  static constexpr float kTapSeconds = 0.5f;
  static constexpr float kTapRadius = 40.0f;

  InputState() = default;
  InputState(const InputState&) = delete;
  InputState& operator=(const InputState&) = delete;
  ~InputState();

  // The state the static Input accessors read: the innermost InputScope's, or
  // an idle process-wide state when none is installed.
  static InputState& Current();

  // One frame: BeginFrame, the frame's events in order, EndFrame. Sources do
  // this through InputSource::BeginFrame.
  void BeginFrame(float dt);
  void Apply(const InputEvent& event);
  void EndFrame();

  int touchCount() const { return static_cast<int>(touches_.size()); }
  // An index out of range is a fault in the caller: logged, and an empty
  // cancelled touch comes back.
  Touch GetTouch(int index) const;
  const std::vector<Touch>& touches() const { return touches_; }

  // 0 left, 1 right, 2 middle; anything else reads false.
  bool GetMouseButton(int button) const;
  bool GetMouseButtonDown(int button) const;
  bool GetMouseButtonUp(int button) const;
  // Pixels from the bottom-left, z = 0.
  glm::vec3 mousePosition() const { return {pointer_, 0.0f}; }
  // The pointer's movement this frame, in pixels.
  glm::vec2 pointerDelta() const { return pointerDelta_; }

  // "Mouse X", "Mouse Y", "Horizontal", "Vertical", "Mouse ScrollWheel".
  // Another name is logged once and reads 0.
  float GetAxis(std::string_view name) const;

  bool GetKey(KeyCode key) const;
  bool GetKeyDown(KeyCode key) const;
  bool GetKeyUp(KeyCode key) const;
  bool anyKey() const;
  bool anyKeyDown() const;

  // Set once a quit was asked for (window closed); stays set.
  bool quitRequested() const { return quit_; }
  // Frames begun so far.
  int frameCount() const { return frameCount_; }

  // Off: only one touch is reported; other fingers are ignored until they lift.
  bool multiTouchEnabled() const { return multiTouch_; }
  void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
  bool mouseActsAsTouch() const { return mouseActsAsTouch_; }
  void SetMouseActsAsTouch(bool enabled) { mouseActsAsTouch_ = enabled; }
  bool touchActsAsMouse() const { return touchActsAsMouse_; }
  void SetTouchActsAsMouse(bool enabled) { touchActsAsMouse_ = enabled; }

 private:
  // The source id the left mouse button's touch goes by.
  static constexpr std::int64_t kMouseFinger = INT64_MIN;

  struct Finger {
    std::int64_t source = 0;
    Touch touch;
    glm::vec2 beganAt{0.0f};
    glm::vec2 frameStart{0.0f};
    float sinceChange = 0.0f;
    float age = 0.0f;
  };
  struct Tap {
    glm::vec2 position;
    float time;
    int count;
  };

  void Dispatch(const InputEvent& event);
  bool HasDeferred(std::int64_t source) const;
  Finger* FindFinger(std::int64_t source);
  int FreeFingerId() const;
  void FingerDown(std::int64_t source, glm::vec2 at);
  void FingerMove(std::int64_t source, glm::vec2 to);
  void FingerEnd(const InputEvent& event);
  void MouseMove(glm::vec2 to);
  void MouseButton(int button, bool down);
  void Key(KeyCode key, bool down);
  void LetGoOfEverything();
  void Defer(const InputEvent& event) { deferred_.push_back(event); }

  std::vector<Finger> fingers_;  // in the order they began
  std::set<std::int64_t> ignored_;
  std::vector<InputEvent> deferred_;
  std::vector<Touch> touches_;
  std::optional<Tap> lastTap_;

  glm::vec2 mouse_{0.0f};
  glm::vec2 mouseDelta_{0.0f};
  bool mouseMoved_ = false;
  std::array<bool, kMouseButtons> mouseHeld_{};
  std::array<bool, kMouseButtons> mouseDown_{};
  std::array<bool, kMouseButtons> mouseUp_{};
  float wheel_ = 0.0f;

  glm::vec2 pointer_{0.0f};
  glm::vec2 pointerDelta_{0.0f};
  std::array<bool, kMouseButtons> buttonHeld_{};
  std::array<bool, kMouseButtons> buttonDown_{};
  std::array<bool, kMouseButtons> buttonUp_{};

  std::bitset<kKeyCodeCount> keyHeld_;
  std::bitset<kKeyCodeCount> keyDown_;
  std::bitset<kKeyCodeCount> keyUp_;

  float mouseX_ = 0.0f, mouseY_ = 0.0f, scroll_ = 0.0f;
  float horizontal_ = 0.0f, vertical_ = 0.0f;

  bool multiTouch_ = true;
  bool mouseActsAsTouch_ = true;
  bool touchActsAsMouse_ = true;
  bool quit_ = false;
  int frameCount_ = 0;
  float time_ = 0.0f;

  mutable std::set<std::string, std::less<>> unknownAxes_;
  mutable bool reportedBadTouchIndex_ = false;

  friend class InputScope;
};

// Makes a state current for as long as it lives (the engine's for the program,
// a test's own for the test). Scopes nest.
class InputScope {
 public:
  explicit InputScope(InputState& state);
  ~InputScope();
  InputScope(const InputScope&) = delete;
  InputScope& operator=(const InputScope&) = delete;

 private:
  InputState* previous_;
};

}  // namespace eng
