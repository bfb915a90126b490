#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"

#include <glm/glm.hpp>

#include <functional>

namespace eng {
class Animator;
class GameObject;
class ParticleSystem;
class Rigidbody;
class Transform;
}  // namespace eng

namespace qb {

class BloodControl3D;
class EnemyAttack;
class NotificationArgs;
class RagdollMgr;

// Only human deaths lower the level's enemy count; dogs and bosses derive
// from Enemy and pass their own kind.
enum class EnemyType { Human = 0, Dog = 1, Boss = 2 };

// A human opponent, on the root of every enemy template. The spawner makes
// it, gives it its health bar and its level; the player's bullets hurt it
// through EnemyGetHit, explosions through ExploDead. At zero health it dies
// once into its ragdoll (counted, announced with "EnemyDead", reported to
// the tasks) and its body is removed showDeadBodyTime seconds later. While
// alive and not stopped by the level's end it lets its attack look for the
// soldier every frame.
class Enemy : public eng::Component {
 public:
  bool enemyAlive = true;
  eng::Ref<BloodControl3D> bloodControl;
  eng::Ref<eng::GameObject> bloodHud;
  bool my_StopAction = false;
  eng::Ref<eng::Transform> enemyHead;
  eng::Ref<eng::GameObject> eff_hit;
  eng::Ref<eng::ParticleSystem> bodyLite;
  float enemyHealth = 0;
  float enemyMaxHealth = 0;
  eng::Ref<eng::Transform> playerTrs;
  eng::Ref<RagdollMgr> my_RagdollMgr;
  eng::Ref<EnemyAttack> my_EnemyAttack;
  eng::Ref<eng::Animator> enemyAnimator;
  float showDeadBodyTime = 3;
  bool isHeadShoot = false;

  // The kill banner of the game screen: (kill type, count) with the game
  // screen's kill-type numbers, CONTINUOUS = 1 and HEADSHOT = 2. The screen
  // installs it; unset, a kill shows no banner.
  static constexpr int kKillContinuous = 1;
  static constexpr int kKillHeadShot = 2;
  static inline std::function<void(int killType, int count)> updateKillEffect;
  // Real seconds of the kill's slow motion and its time scale.
  static constexpr float kKillSlowScale = 0.1f;
  static constexpr float kKillSlowSeconds = 0.5f;
  // Radians a second the shot body starts tipping over at.
  static constexpr float kTopple = 4.0f;
  // Hit effects made ready for the enemies of one effect: the M249's 15
  // shots a second on a crowd, each effect living under a second.
  static constexpr int kHitEffectCopies = 16;

  void Awake() override;
  void OnEnable() override;
  void Update() override;

  virtual void StrikeShoot(NotificationArgs* args);
  virtual void StopEnemyAction(NotificationArgs* args);
  // A hit by the player's bullet while alive; head and body take the same damage.
  virtual void EnemyGetHit(float damage, eng::Rigidbody* hitRig, glm::vec3 hitDir, float hitPower, bool isHeadShoot);
  // The killing shot: slow motion, banner, vibration, death, the hit limb
  // flung along the shot. Does nothing once dead.
  virtual void ShootDead(eng::Rigidbody* hitRig, glm::vec3 hitDir, float hitPower, bool isHeadShoot);
  // Killed by a blast: death and the body timer, no slow motion or banner.
  virtual void ExploDead();
  // The impact effect at a hit, facing along the surface normal.
  virtual void PlayHitEffect(glm::vec3 hitPos, glm::vec3 normal);
  virtual void EnemyDestory();
  // Health from the enemy-level table row `level`; the attack learns the level.
  virtual void GenerateEnemyLevel(int level);
  // The ragdoll takes over; the count, the task report and "EnemyDead" only
  // for an enemy that was still alive.
  virtual void Die(bool isHeadShoot, EnemyType type);

  // Keeps the bar and its controller and hides the bar until the first hit.
  void InitBloodCtrl(eng::GameObject* hud, BloodControl3D* ctrl);
  void CheckBloodHud();
  // A scripted fall: the ragdoll and the sounds, no count and no post.
  void ActorDie();

 protected:
  // The limp body: glow hidden, animator off, ragdoll on, a random cry.
  void GoLimp();
};

}  // namespace qb
