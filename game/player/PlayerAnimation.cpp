/*
 * Plays, paces and stops the first-person walking clip, and plays the footstep sound. The clip
 * also stops when the level is won or lost; without a playerWalk the clip methods do nothing.
 */
#include "game/player/PlayerAnimation.h"

#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/AudioMgr.h"

#include "engine/anim/Animation.h"

namespace qb {

namespace {
constexpr const char* kWalkClip = "player_walk";
}

void PlayerAnimation::OnEnable() {
  NotificationMgr& bus = NotificationMgr::Instance();
  // WhileEnabled ties the registration to the enabled state, so this class has no unregistering of
  // its own.
  bus.RegisterNotification(Notifications::GameOver, {this, &PlayerAnimation::OnLevelEnd}, eng::Lifetime::WhileEnabled);
  bus.RegisterNotification(Notifications::GameWin, {this, &PlayerAnimation::OnLevelEnd}, eng::Lifetime::WhileEnabled);
}

void PlayerAnimation::InitPlayerAnim() {
  if (playerWalk) playerWalk->Stop();
}

void PlayerAnimation::SetWalkShakeSpeed(float speed) {
  if (!playerWalk) return;
  if (eng::AnimationState* state = (*playerWalk)[kWalkClip]) state->speed = speed;
}

// Can be called with true every frame: a clip already playing is not restarted.
void PlayerAnimation::WalkShake(bool on) {
  if (!playerWalk) return;
  if (!on) playerWalk->Stop();
  else if (!playerWalk->IsPlaying(kWalkClip)) playerWalk->Play(kWalkClip);
}

void PlayerAnimation::OnLevelEnd(NotificationArgs*) { InitPlayerAnim(); }

void PlayerWalkAudio::PlayWalkAudio() {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Walk");
}

}  // namespace qb
