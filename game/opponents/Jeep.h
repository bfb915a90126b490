#pragma once

#include "game/opponents/Transport.h"

namespace qb {

// Drives off along its own left side, engine roaring in a loop.
class Jeep : public LeavingTransport {
 protected:
  void PlayLeaveSound() override;
  bool PlaysMove() const override { return true; }
  glm::vec3 Direction() const override;
  float Speed() const override { return 16; }
};

}  // namespace qb
