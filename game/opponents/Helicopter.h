/*
 * Supplies the sound, heading and speed that LeavingTransport asks for, with PlaysMove turned off.
 */
#pragma once

#include "game/opponents/Transport.h"

namespace qb {

// Flies straight up.
class Helicopter : public LeavingTransport {
 protected:
  void PlayLeaveSound() override;
  bool PlaysMove() const override { return false; }
  glm::vec3 Direction() const override;
  float Speed() const override { return 10; }
};

}  // namespace qb
