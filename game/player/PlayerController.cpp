/*
 * Turns the flags of the soldier's state word into calls on his other components. Awake collects
 * those components and publishes the soldier on GameMgr, Start sets the first flag and begins the
 * level or the home scene, and Update then passes the word to CkeckPlayerState. The word lives in
 * my_StatusInfo; without that component Update only pins positions.
 */
#include "game/player/PlayerController.h"

#include "game/core/app/GameMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/StateTool.h"
#include "game/kits/AutoMoveComponent.h"
#include "game/player/PlayerAnimation.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerSkill.h"
#include "game/player/PlayerState.h"
#include "game/player/PlayerStatusInfo.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace qb {

// A component the soldier lacks leaves its reference null, which is why the methods below test
// each one before use.
void PlayerController::Awake() {
  my_Animation = GetComponent<PlayerAnimation>();
  my_Movement = GetComponent<PlayerMovement>();
  my_StatusInfo = GetComponent<PlayerStatusInfo>();
  my_Attack = GetComponent<PlayerAttack>();
  my_Skill = GetComponent<PlayerSkill>();
  autoMoveComponent = GetComponent<Palvo::AutoMoveComponent>();
  if (GameMgr* game = GameMgr::Instance()) game->player = this;
}

void PlayerController::Start() {
  // The pose model and its camera stay hidden until PlayerShowPose turns them on.
  if (needPose) {
    if (playerModel) playerModel->SetActive(false);
    if (poseCamera) poseCamera->SetActive(false);
  }
  if (my_StatusInfo) {
    // SEARCH_ROAD is what makes Update call the walk, so it is set only if the movement has a
    // path. Otherwise the soldier starts with STAY.
    if (my_Movement && my_Movement->getPath) {
      StateTool::AddState(my_StatusInfo->playerState, PlayerState::SEARCH_ROAD);
      my_Movement->SpawnPlayer();
    } else {
      StateTool::AddState(my_StatusInfo->playerState, PlayerState::STAY);
    }
  }
  // A scene without a GameMgr is treated like the home scene: GameInit is posted and no level is
  // started.
  GameMgr* game = GameMgr::Instance();
  if (game && !game->IsHome()) game->GameStartEvent();
  else NotificationMgr::Instance().PostNotification(Notifications::GameInit);
}

void PlayerController::Update() {
  if (GameMgr* game = GameMgr::Instance(); game && game->IsGamePause()) return;
  // Pinning comes before the isStopAction test, so the camera and the locked transforms are held
  // even while the soldier's actions are stopped.
  LockPostition();
  if (!my_StatusInfo || my_StatusInfo->isStopAction) return;
  // During the skill LockAndKill turns the aim through LookToEnemy, so the usual turn to the fire
  // direction is left out.
  if (my_Attack && !StateTool::CompareState(my_StatusInfo->playerState, PlayerState::SKILL_LOCKANDKILL))
    my_Attack->LookToFireDir();
  CkeckPlayerState(my_StatusInfo->playerState);
}

void PlayerController::CkeckPlayerState(int state) {
  // The word is read once: flags the actions change count from next frame.
  if (state & PlayerState::SEARCH_ROAD) PlayerSearchRoad();
  // The tests are independent, not alternatives: a word with SEARCH_ROAD and KEEP_ATTACK walks and
  // then fires in the same frame.
  if (state & PlayerState::ADD_COUNT_ATTACK) PlayerAddCountAttack();
  if (state & PlayerState::KEEP_ATTACK) PlayerKeepAttack();
  if (state & PlayerState::GETHIT) PlayerGetHit();
  if (state & PlayerState::CHANGEMGZ)
    if (my_Attack && my_Attack->curPlayerWeapon) my_Attack->curPlayerWeapon->ChanegeMagazine();
  if (state & PlayerState::SKILL_LOCKANDKILL)
    if (my_Skill && my_Skill->my_LockAndKill) my_Skill->my_LockAndKill->LockAndKill();
}

void PlayerController::PlayerSearchRoad() {
  // SEARCH_ROAD may still be set on a dead soldier; the playerAlive test is what keeps him from
  // walking.
  if (my_StatusInfo && my_StatusInfo->playerAlive && my_Movement) my_Movement->SearchRoad();
}

void PlayerController::PlayerAddCountAttack() {
  if (my_Attack) my_Attack->AddCountAttack();
}

void PlayerController::PlayerKeepAttack() {
  if (my_Attack) my_Attack->KeepAttack();
}

// Health comes with the soldier's health issue (issue 14); nothing sets the flag yet.
void PlayerController::PlayerGetHit() {
  if (my_StatusInfo) my_StatusInfo->PlayerGetHit(static_cast<float>(getDamage));
}

void PlayerController::SwitchView(bool isFirst) {
  if (weaponPos) weaponPos->gameObject()->SetActive(isFirst);
  if (playerPos) playerPos->gameObject()->SetActive(!isFirst);
}

// Shows what Start hid for needPose and turns off the first-person camera and the weapon. No
// method of this class turns those two back on.
void PlayerController::PlayerShowPose() {
  if (poseCamera) poseCamera->SetActive(true);
  if (playerModel) playerModel->SetActive(true);
  if (playerCamera) playerCamera->gameObject()->SetActive(false);
  if (my_Attack && my_Attack->curPlayerWeapon) my_Attack->curPlayerWeapon->gameObject()->SetActive(false);
}

// Only the local position is reset. Rotation is left alone, so turning the aim is not undone.
void PlayerController::LockPostition() {
  for (const auto& locked : posLock)
    if (locked) locked->set_localPosition(glm::vec3(0.0f));
  if (playerCamera) playerCamera->transform()->set_localPosition(glm::vec3(0.0f));
}

}  // namespace qb
