#pragma once

#include <glm/vec2.hpp>

#include <optional>
#include <string>

namespace eng {
class GameObject;
class ScriptedInput;
}  // namespace eng

namespace qb {

// What a player sees of the screens on the main layer: which screen is on
// top and where its shown buttons are, in screen pixels. The bot and the
// tests tap through these; nothing here calls a handler.
namespace ScreenReader {

// The name of the screen on top of the main layer; empty when none is open.
std::string TopScreen();
// The centre of a UI object in screen pixels, or nothing when it is not on a
// canvas.
std::optional<glm::vec2> CentreOf(const eng::GameObject& object);
// The object at `path` under the open screen `form` (the screen itself for an
// empty path), if the screen is open and the object is shown.
eng::GameObject* OpenScreenObject(const std::string& form, const std::string& path);
// The shown, interactable button at `path` of the open screen `form`.
eng::GameObject* ShownButton(const std::string& form, const std::string& path);
// Schedules a tap (down, then up a frame later) at the object's centre for
// the script's next frame. False when the object is not on a canvas.
bool Tap(eng::ScriptedInput& script, const eng::GameObject& object);

}  // namespace ScreenReader
}  // namespace qb
