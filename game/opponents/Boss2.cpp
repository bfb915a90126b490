/*
 * Runs a boss fight that is won only after the boss and the dogs it released are gone. Start
 * builds inactive dogs ahead of time, a timer in Update calls ReleaseDogs, and TakeDog hands them
 * out into the dogs list. Die marks the boss dead, and from then on Update calls WinCheck in every
 * unpaused frame until the list is empty and GameWin is posted once. The body's removal waits on
 * removeWhenWon_, because that check needs the boss's own Update to keep running.
 */
#include "game/opponents/Boss2.h"

#include "game/core/app/GameMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/Paths.h"
#include "game/kits/AutoMoveComponent.h"
#include "game/opponents/BloodControl3D.h"
#include "game/opponents/Boss1.h"
#include "game/opponents/EnemyAttack.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"

#include "engine/anim/Animator.h"
#include "engine/assets/Resources.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

#include <string>

namespace qb {

namespace {

// A missing manager, player or status counts as alive, so only a status that reports death holds
// back the dogs and the win.
bool SoldierAlive() {
  PlayerController* soldier = GameMgr::HasInstance() ? GameMgr::Instance()->player.get() : nullptr;
  const PlayerStatusInfo* status = soldier ? soldier->my_StatusInfo.get() : nullptr;
  return !status || status->playerAlive;
}

}  // namespace

void Boss2::Start() {
  BossBody::Wake(*this, m_Blood, autoMoveComponent);
  dogs.reserve(dogPoints.size() * 4);
  // Without dog points the template is never loaded, so dogOriginal_ stays null and ReleaseDogs
  // only plays its animation.
  if (dogPoints.empty()) return;
  const std::string path = std::string(Paths::EnemyPath) + "bossDog";
  dogOriginal_ = eng::Resources::Load<eng::GameObject>(path);
  if (!dogOriginal_) {
    eng::Log::Error(path + ": boss dog template missing");
    return;
  }
  kennel_.reserve(dogPoints.size() * kPacksMadeAhead);
  // Two dog points give 2 x 3 = 6 waiting dogs, enough for three releases; empty points are
  // skipped here and in ReleaseDogs alike.
  for (int pack = 0; pack < kPacksMadeAhead; ++pack)
    for (const eng::Ref<eng::Transform>& point : dogPoints)
      if (const eng::Transform* at = point.get()) {
        eng::GameObject* dog = eng::Instantiate(dogOriginal_, at->position(), glm::quat(1, 0, 0, 0));
        dog->SetActive(false);
        kennel_.push_back(dog);
      }
}

eng::GameObject* Boss2::TakeDog(const eng::Transform& at) {
  while (!kennel_.empty()) {
    eng::GameObject* dog = kennel_.back().get();
    kennel_.pop_back();
    // An entry whose object is gone is dropped, and the next one is tried.
    if (!dog) continue;
    // The dog may have been built at another point, so it is placed before it is switched on.
    dog->transform()->set_position(at.position());
    dog->transform()->set_rotation(glm::quat(1, 0, 0, 0));
    dog->SetActive(true);
    return dog;
  }
  // Needs a loaded template; ReleaseDogs tests dogOriginal_ before it calls here.
  return eng::Instantiate(dogOriginal_, at.position(), glm::quat(1, 0, 0, 0));
}

void Boss2::Update() {
  if (GameMgr::HasInstance() && GameMgr::Instance()->IsGamePause()) return;
  // Has to come before the enemyAlive return below, or a dead boss would never reach its win.
  if (isDie) WinCheck();
  if (BossBody::FightOn(*this))
    if (EnemyAttack* attack = my_EnemyAttack.get()) attack->CheckPlayer();
  BossBody::FaceSoldier(*this);
  if (!enemyAlive) return;
  // Counts unpaused time only; at the default of 10 the first pack comes just after ten seconds,
  // not at the start.
  _thorwFreq += eng::Time::deltaTime();
  if (_thorwFreq > thorwFreq) {
    ReleaseDogs();
    _thorwFreq = 0;
  }
}

void Boss2::ReleaseDogs() {
  if (!SoldierAlive()) return;
  if (eng::Animator* anim = enemyAnimator.get()) anim->SetTrigger("ThrowGrenade");
  if (!dogOriginal_) return;
  for (const eng::Ref<eng::Transform>& point : dogPoints)
    if (const eng::Transform* at = point.get()) dogs.push_back(TakeDog(*at));
}

void Boss2::EnemyGetHit(float damage, eng::Rigidbody* hitRig, glm::vec3 hitDir, float hitPower, bool headShot) {
  BossBody::TakeHit(*this, damage, m_Blood, hitRig, hitDir, hitPower, headShot);
}

void Boss2::Die(bool headShot, EnemyType) {
  // The caller's type is ignored and Boss is passed on in its place.
  Enemy::Die(headShot, EnemyType::Boss);
  if (Palvo::AutoMoveComponent* mover = autoMoveComponent.get()) mover->Stop();
  if (BloodControl3D* bar = bloodControl.get()) bar->SynBlood(0);
  isDie = true;
  WinCheck();
}

void Boss2::EnemyDestory() {
  if (isWin) Enemy::EnemyDestory();
  else removeWhenWon_ = true;
}

void Boss2::WinCheck() {
  // The list is tested before it is pruned, so the win comes one call after the last dog falls:
  // with one dead dog left, this call erases it and the next finds the list empty and posts.
  if (dogs.empty() && !isWin && SoldierAlive()) {
    isWin = true;
    NotificationMgr::Instance().PostNotification(Notifications::GameWin);
  }
  if (isWin && removeWhenWon_) {
    removeWhenWon_ = false;
    Enemy::EnemyDestory();
  }
  // Pruning happens only once the boss is dead; until then dead dogs stay listed.
  std::erase_if(dogs, [](const eng::Ref<eng::GameObject>& dog) {
    const eng::GameObject* object = dog.get();
    if (!object) return true;
    const Enemy* enemy = object->GetComponent<Enemy>();
    return !enemy || !enemy->enemyAlive;
  });
}

}  // namespace qb
