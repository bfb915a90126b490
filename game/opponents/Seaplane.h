/*
 * A LeavingTransport that flies at 20 units per second and leaves its move animation unplayed.
 */
#pragma once

#include "game/opponents/Transport.h"

namespace qb {

// Takes off forwards.
class Seaplane : public LeavingTransport {
 protected:
  void PlayLeaveSound() override;
  bool PlaysMove() const override { return false; }
  glm::vec3 Direction() const override;
  float Speed() const override { return 20; }
};

}  // namespace qb
