/*
 * Parents a second camera to a flying bullet while the game runs in slow motion, then gives the
 * view back to the soldier's camera. StartFollow opens the follow, Update holds the time scale,
 * EndFollow detaches the camera and sets a real-time deadline, and ChangeCamera switches back once
 * Update sees that deadline pass. `following` stays true until the switch; `ending_` marks the
 * stretch between detaching and switching.
 */
#include "game/player/BulletCamera.h"

#include "game/core/services/StateTool.h"
#include "game/core/services/TimeScaleMgr.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerState.h"
#include "game/player/PlayerStatusInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

#include <cmath>

namespace qb {

namespace {

// Does nothing when there is no soldier or no status on it.
void PlayerStateFlag(int flag, bool on) {
  PlayerController* player = CurrentPlayer();
  PlayerStatusInfo* status = player ? player->my_StatusInfo.get() : nullptr;
  if (!status) return;
  if (on) StateTool::AddState(status->playerState, flag);
  else StateTool::RemoveState(status->playerState, flag);
}

}  // namespace

void BulletCamera::Awake() {
  if (!HasInstance()) Instance();
  if (!bulletCamera) bulletCamera = GetComponent<eng::Camera>();
  if (bulletCamera) bulletCamera->set_enabled(false);
}

void BulletCamera::Start() {
  followTimeScale = 0.08f;
  if (PlayerController* player = CurrentPlayer()) {
    playerCamera = player->playerCamera;
    if (!playerCamera) playerCamera = player->GetComponentInChildren<eng::Camera>();
  }
}

void BulletCamera::OnDestroy() {
  // A level torn down mid-follow must not leave the game in slow motion.
  if (following) TimeScaleMgr::SetTimeScaleNormal();
  following = false;
}

void BulletCamera::StartFollow(eng::Transform* target) {
  if (following || !target) return;
  TimeScaleMgr::SetTimeScale(followTimeScale);
  following = true;
  ending_ = false;
  target_ = target;
  PlayerStateFlag(PlayerState::SEARCH_ROAD, false);
  eng::Transform* self = transform();
  self->set_position(target->position());
  self->set_rotation(target->rotation());
  self->SetParent(target);
  // Added after parenting, so the offset counts in the bullet's own axes: by default 0.3 up and
  // 1.2 behind.
  self->set_localPosition(self->localPosition() + followPos);
  self->LookAt(target->position());
  if (!playerCamera) Start();
  if (bulletCamera) bulletCamera->set_enabled(true);
  if (playerCamera) playerCamera->set_enabled(false);
}

void BulletCamera::Update() {
  if (!following) return;
  if (ending_ && eng::Time::realtimeSinceStartup() >= returnAt_) {
    ChangeCamera();
    return;
  }
  // Restores the slow motion if something else changed the scale during the follow; the tolerance
  // avoids setting it again every frame.
  if (std::abs(eng::Time::timeScale() - followTimeScale) > 1e-6f) TimeScaleMgr::SetTimeScale(followTimeScale);
}

void BulletCamera::EndFollow() {
  if (!following || ending_) return;
  ending_ = true;
  // The bullet is soon recycled or destroyed, and the camera must not go with it.
  transform()->SetParent(nullptr);
  target_ = nullptr;
  // Counted here on real time rather than on the shared timer, which a
  // level start clears: the view must come back whatever happens meanwhile.
  returnAt_ = eng::Time::realtimeSinceStartup() + kReturnDelay;
}

void BulletCamera::BulletGone(const eng::Transform* bullet) {
  if (!following || ending_) return;
  // Another bullet's end is ignored while the followed one is known.
  if (target_ && target_.get() != bullet) return;
  EndFollow();
}

void BulletCamera::ChangeCamera() {
  if (!following) return;
  following = false;
  ending_ = false;
  TimeScaleMgr::SetTimeScaleNormal();
  PlayerStateFlag(PlayerState::SEARCH_ROAD, true);
  if (bulletCamera) bulletCamera->set_enabled(false);
  if (playerCamera) playerCamera->set_enabled(true);
}

}  // namespace qb
