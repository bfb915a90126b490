/*
 * Rolls an object from the keyboard; the turn is multiplied onto the left of its rotation, and A
 * and D held together cancel out.
 */
#include "game/kits/rotatetest.h"

#include "engine/core/Transform.h"
#include "engine/input/Input.h"

#include <glm/gtc/quaternion.hpp>

namespace qb {

void rotatetest::Update() {
  auto roll = [this](float degrees) {
    eng::Transform* t = transform();
    t->set_rotation(glm::angleAxis(glm::radians(degrees), t->forward()) * t->rotation());
  };
  if (eng::Input::GetKey(eng::KeyCode::A)) roll(30);
  if (eng::Input::GetKey(eng::KeyCode::D)) roll(-30);
}

}  // namespace qb
