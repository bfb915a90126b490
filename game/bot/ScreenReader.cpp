/*
 * Finds a UI object from a screen's name and a path, and turns it into the pixel at which a
 * scripted finger presses. ShownButton narrows what OpenScreenObject finds, and Tap aims where
 * CentreOf points. Nothing is kept between calls.
 */
#include "game/bot/ScreenReader.h"

#include "game/core/ui/Form.h"
#include "game/core/ui/MainFormLayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/input/ScriptedInput.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

#include <glm/vec3.hpp>

namespace qb::ScreenReader {

std::string TopScreen() {
  MainFormLayer* main = MainFormLayer::Instance();
  Form* top = main ? main->TopForm() : nullptr;
  return top ? top->FormName() : std::string();
}

std::optional<glm::vec2> CentreOf(const eng::GameObject& object) {
  auto* rect = object.GetComponent<eng::RectTransform>();
  auto* canvas = object.GetComponentInParent<eng::Canvas>();
  if (!rect || !canvas) return std::nullopt;
  glm::vec3 corners[4];
  rect->GetWorldCorners(corners);
  // Corners 0 and 2 are taken as diagonal opposites, so their mean is the middle of the rectangle
  // wherever its pivot lies.
  const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
  eng::Canvas* root = canvas->rootCanvas();
  // An object on a nested canvas is projected with the root canvas's camera; null is passed when
  // there is no root.
  return eng::RectTransformUtility::WorldToScreenPoint(root ? root->eventCamera() : nullptr, centre);
}

eng::GameObject* OpenScreenObject(const std::string& form, const std::string& path) {
  MainFormLayer* main = MainFormLayer::Instance();
  Form* open = main ? main->GetForm(form) : nullptr;
  if (!open || !open->gameObject()->activeInHierarchy()) return nullptr;
  eng::Transform* found = path.empty() ? open->transform() : open->transform()->Find(path);
  if (!found || !found->gameObject()->activeInHierarchy()) return nullptr;
  return found->gameObject();
}

eng::GameObject* ShownButton(const std::string& form, const std::string& path) {
  eng::GameObject* object = OpenScreenObject(form, path);
  auto* button = object ? object->GetComponent<eng::Button>() : nullptr;
  return button && button->interactable ? object : nullptr;
}

// True means only that the tap is scheduled. Whether the object is shown or can be pressed is left
// to the caller.
bool Tap(eng::ScriptedInput& script, const eng::GameObject& object) {
  std::optional<glm::vec2> at = CentreOf(object);
  if (!at) return false;
  script.Tap(script.frame() + 1, *at);
  return true;
}

}  // namespace qb::ScreenReader
