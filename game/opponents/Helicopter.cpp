/*
 * Climbs along the model's own up axis, so a tilted helicopter leaves at a slant.
 */
#include "game/opponents/Helicopter.h"

#include "game/core/services/AudioMgr.h"

#include "engine/core/Transform.h"

namespace qb {

void Helicopter::PlayLeaveSound() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Aircraft_roar");
}
glm::vec3 Helicopter::Direction() const { return transform()->up(); }

}  // namespace qb
