/*
 * Heads along the negated right axis, so the way the jeep is turned sets its course.
 */
#include "game/opponents/Jeep.h"

#include "game/core/services/AudioMgr.h"

#include "engine/core/Transform.h"

namespace qb {

void Jeep::PlayLeaveSound() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Car_roar", 1.0f, true);
}
glm::vec3 Jeep::Direction() const { return -transform()->right(); }

}  // namespace qb
