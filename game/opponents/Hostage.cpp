/*
 * Takes a hostage from a hit or a blast to a lost level. ShootDead and ExploDead both pass through
 * Die, which hostageAlive limits to one run, and then leave HostageDestory to a delayed call.
 * GetHit only plays the cry and the spark, and kills nobody. Every level-end notice sets
 * levelEnded_, which decides whether the delayed call still posts a loss.
 */
#include "game/opponents/Hostage.h"

#include "game/core/app/GameMgr.h"
#include "game/core/assets/PoolManager.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/AudioMgr.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/PrizeTargetStats.h"
#include "game/opponents/RagdollMgr.h"
#include "game/player/PlayerController.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace qb {

namespace {

constexpr const char* kLevelEnds[] = {Notifications::GameWin, Notifications::GameOver, Notifications::GameBack};

}  // namespace

void Hostage::Awake() {
  bodyLite = GetComponentInChildren<eng::ParticleSystem>();
  if (GameMgr::HasInstance())
    if (PlayerController* player = GameMgr::Instance()->player.get()) playerTrs = player->transform();
  my_RagdollMgr = GetComponent<RagdollMgr>();
  hostageAnimator = GetComponentInChildren<eng::Animator>();
  // The hit spark's copies are made with the level, as an enemy's are: a
  // hostage hit mid-fight makes nothing new.
  if (const eng::GameObject* effect = eff_hit.get())
    PoolManager::Instance()->RegisterEffectPool(effect, Enemy::kHitEffectCopies);
}

void Hostage::OnEnable() {
  for (const char* name : kLevelEnds)
    NotificationMgr::Instance().RegisterNotification(name, {this, &Hostage::OnLevelEnd}, eng::Lifetime::WhileEnabled);
}

void Hostage::GetHit(glm::vec3 hitPos, glm::vec3 normal) {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Hurt2");
  const eng::GameObject* effect = eff_hit.get();
  if (!effect) return;
  glm::quat facing(1, 0, 0, 0);
  if (glm::dot(normal, normal) > 0) {
    const glm::vec3 forward = glm::normalize(normal);
    // A normal close to vertical needs another up direction: looking along (0, 1, 0) with the same
    // vector as up leaves no sideways axis to build the rotation from. A zero normal skips this
    // and keeps the identity rotation.
    facing = glm::quatLookAtLH(forward, std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
  }
  PoolManager::Instance()->SpawnEffect(effect, hitPos, facing);
}

void Hostage::ShootDead(eng::Rigidbody* hitRig, glm::vec3 hitDir, float hitPower) {
  if (!hostageAlive) return;
  // Comes before the push, so the velocities are set after EnableRagdoll has run.
  Die();
  if (hitRig && glm::dot(hitDir, hitDir) > 0) {
    const glm::vec3 along = glm::normalize(hitDir);
    hitRig->set_velocity(along * hitPower);
    // The ragdoll is one jointless body, like an enemy's: it tips over along
    // the shot instead of sliding away upright.
    const glm::vec3 flat(along.x, 0, along.z);
    // The spin axis is level and square to the shot: a shot along +x gives (0, 0, -1), which
    // carries the top of the body towards +x. A straight vertical shot has no level part to
    // normalize and adds no spin.
    if (glm::dot(flat, flat) > 1e-6f)
      hitRig->set_angularVelocity(glm::cross(glm::vec3(0, 1, 0), glm::normalize(flat)) * Enemy::kTopple);
  }
  Invoke("HostageDestory", kLoseDelay);
}

// Sets no velocity itself; Exploder pushes the body right after this call.
void Hostage::ExploDead() {
  if (!hostageAlive) return;
  Die();
  Invoke("HostageDestory", kLoseDelay);
}

void Hostage::Die() {
  hostageAlive = false;
  ++WorldObjectStats::Get().hostagesKilled;
  if (eng::ParticleSystem* glow = bodyLite.get()) glow->gameObject()->SetActive(false);
  // Off before the ragdoll is enabled, so that the animation no longer poses the body.
  if (eng::Animator* anim = hostageAnimator.get()) anim->set_enabled(false);
  if (RagdollMgr* ragdoll = my_RagdollMgr.get()) ragdoll->EnableRagdoll();
}

void Hostage::HostageDestory() {
  // Two hostages caught by one blast lose the level once: the second sees
  // the first one's "GameOver".
  if (!levelEnded_) {
    // Set before the notice goes out, so whoever handles "GameOver" can already read the reason.
    if (GameMgr::HasInstance()) GameMgr::Instance()->failType = FailType::PlayerKillHostage;
    NotificationMgr::Instance().PostNotification(Notifications::GameOver);
  }
  eng::Destroy(gameObject());
}

void Hostage::OnLevelEnd(NotificationArgs*) { levelEnded_ = true; }

}  // namespace qb
