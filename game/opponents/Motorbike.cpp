/*
 * Leaves along its own forward axis, with the same "Car_roar" sound name as the jeep.
 */
#include "game/opponents/Motorbike.h"

#include "game/core/services/AudioMgr.h"

#include "engine/core/Transform.h"

namespace qb {

void Motorbike::PlayLeaveSound() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Car_roar");
}
glm::vec3 Motorbike::Direction() const { return transform()->forward(); }

}  // namespace qb
