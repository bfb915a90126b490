#pragma once

#include "game/bot/ScreenReader.h"
#include "game/core/ui/Form.h"
#include "game/core/ui/MainFormLayer.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/InputState.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include <optional>
#include <string>

namespace qb::test {

// Taps on screen buttons the way a player's finger makes them: touches into
// the engine's input at the button's centre, which the UI event system turns
// into the click. Nothing here calls a handler directly.

// The centre of a UI object in screen pixels, or nothing when it is not on a
// canvas.
inline std::optional<glm::vec2> ScreenCentreOf(const eng::GameObject& object) {
  return ScreenReader::CentreOf(object);
}

// The object at `path` under the open screen `form` of the main layer, if
// the screen is open and the object is shown.
inline eng::GameObject* OpenScreenObject(const std::string& form, const std::string& path) {
  return ScreenReader::OpenScreenObject(form, path);
}

// Schedules a tap (down, then up a frame later) at the object's centre for
// the next frame. False when the object is not on a canvas.
inline bool TapObject(eng::ScriptedInput& script, const eng::GameObject& object) {
  std::optional<glm::vec2> at = ScreenCentreOf(object);
  if (!at) return false;
  script.Tap(script.frame() + 1, *at);
  return true;
}

// Taps the shown, interactable button at `path` of the open screen `form`.
inline bool TapButton(eng::ScriptedInput& script, const std::string& form, const std::string& path) {
  eng::GameObject* object = OpenScreenObject(form, path);
  auto* button = object ? object->GetComponent<eng::Button>() : nullptr;
  if (!button || !button->interactable) return false;
  return TapObject(script, *object);
}

// A scripted finger for a test's own engine: its touches become the engine's
// input at the start of every frame, for as long as this lives. (Whole-game
// runs use the runner's scripted input instead.)
struct ScreenInput {
  explicit ScreenInput(eng::Engine& engine, float dt = 1.0f / 60.0f)
      : engine_(engine), hook_(engine.AddHook(eng::FramePhase::Input, [this, dt] { script.BeginFrame(state, dt); })) {}
  ~ScreenInput() { engine_.RemoveHook(hook_); }
  ScreenInput(const ScreenInput&) = delete;
  ScreenInput& operator=(const ScreenInput&) = delete;

  eng::InputState state;
  eng::ScriptedInput script;
  eng::InputScope scope{state};

 private:
  eng::Engine& engine_;
  int hook_;
};

}  // namespace qb::test
