/*
 * Supplies the seaplane's roar and its course, the forward axis, read anew each frame while it
 * leaves.
 */
#include "game/opponents/Seaplane.h"

#include "game/core/services/AudioMgr.h"

#include "engine/core/Transform.h"

namespace qb {

void Seaplane::PlayLeaveSound() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Aircraft_roar");
}
glm::vec3 Seaplane::Direction() const { return transform()->forward(); }

}  // namespace qb
