/*
 * Takes a human opponent from waking, through hits, to the removal of his body. While the game
 * runs, he lives, no level end has been posted and the soldier is not dead, Update passes each
 * frame to his attack's CheckPlayer. Bullets come in through EnemyGetHit, which calls ShootDead at
 * zero health; blasts come in through ExploDead; both end in Die and a timed EnemyDestory. The
 * shared gate is enemyAlive: Die counts and announces the death while it is set, then clears it.
 * Stopping the enemy through my_StopAction ends his looking, not his ability to be hurt.
 */
#include "game/opponents/Enemy.h"

#include "game/config/Tables.h"
#include "game/core/app/AppGame.h"
#include "game/core/app/GameMgr.h"
#include "game/core/assets/PoolManager.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/services/AudioMgr.h"
#include "game/core/services/TimeScaleMgr.h"
#include "game/core/services/Timer.h"
#include "game/bridge/VelkPlugin.h"
#include "game/opponents/BloodControl3D.h"
#include "game/opponents/EnemyAttack.h"
#include "game/opponents/EnemyStats.h"
#include "game/opponents/RagdollMgr.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/rewards/TaskCenter.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"

#include <glm/gtc/quaternion.hpp>

namespace qb {

namespace {

// Win, loss and going back all stop the enemy the same way, through StopEnemyAction.
constexpr const char* kLevelEnds[] = {Notifications::GameWin, Notifications::GameOver, Notifications::GameBack};

void PlaySound(const char* name) {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play(name);
}

// The level's soldier, as the game manager knows him once he wakes.
PlayerController* Soldier() {
  // The manager's reference comes first; until it is filled the controller's own singleton serves,
  // and null means no soldier yet.
  if (GameMgr::HasInstance())
    if (PlayerController* player = GameMgr::Instance()->player.get()) return player;
  return PlayerController::HasInstance() ? PlayerController::Instance() : nullptr;
}

}  // namespace

void Enemy::Awake() {
  // May find nobody when the enemy wakes before the soldier; Update then fills playerTrs later.
  if (PlayerController* player = Soldier()) playerTrs = player->transform();
  my_RagdollMgr = GetComponent<RagdollMgr>();
  my_EnemyAttack = GetComponent<EnemyAttack>();
  bodyLite = GetComponentInChildren<eng::ParticleSystem>();
  if (eng::ParticleSystem* glow = bodyLite.get(); glow && !glow->isPlaying()) glow->Play();
  enemyAnimator = GetComponentInChildren<eng::Animator>();
  // Catches a zero or negative setting, which would remove the body at once; a positive value,
  // such as the field's default 3, is kept.
  if (showDeadBodyTime <= 0) showDeadBodyTime = 6;
  // The hit effect's copies are made with the level, not on the first hit.
  if (const eng::GameObject* effect = eff_hit.get()) PoolManager::Instance()->RegisterEffectPool(effect, kHitEffectCopies);
}

void Enemy::OnEnable() {
  // ExploDead passes this flag on as the head shot, so a mark from an earlier life must not
  // survive re-enabling.
  isHeadShoot = false;
  for (const char* name : kLevelEnds)
    NotificationMgr::Instance().RegisterNotification(name, {this, &Enemy::StopEnemyAction}, eng::Lifetime::WhileEnabled);
}

void Enemy::Update() {
  if (GameMgr::HasInstance() && GameMgr::Instance()->IsGamePause()) return;
  if (!enemyAlive || my_StopAction) return;
  PlayerController* player = Soldier();
  if (player && !playerTrs) playerTrs = player->transform();
  // A soldier without status info counts as alive, so the attack still runs.
  const PlayerStatusInfo* status = player ? player->my_StatusInfo.get() : nullptr;
  if (status && !status->playerAlive) return;
  if (EnemyAttack* attack = my_EnemyAttack.get()) attack->CheckPlayer();
}

void Enemy::StrikeShoot(NotificationArgs*) {
  if (!enemyAlive) return;
  if (EnemyAttack* attack = my_EnemyAttack.get()) attack->StrikeShoot();
}

void Enemy::StopEnemyAction(NotificationArgs*) { my_StopAction = true; }

void Enemy::InitBloodCtrl(eng::GameObject* hud, BloodControl3D* ctrl) {
  bloodHud = hud;
  bloodControl = ctrl;
  if (hud) hud->SetActive(false);
}

void Enemy::CheckBloodHud() {
  eng::GameObject* hud = bloodHud.get();
  // The health test keeps a killing first hit from bringing up the bar just as he dies.
  if (enemyHealth > 0 && hud && !hud->activeSelf()) hud->SetActive(true);
  // Needs a maximum above zero, or the share would divide by zero. With 100 health and a hit of 30
  // the bar gets 70 / 100 = 0.7.
  if (BloodControl3D* bar = bloodControl.get(); enemyAlive && bar && enemyMaxHealth > 0)
    bar->SynBlood(enemyHealth / enemyMaxHealth);
}

void Enemy::EnemyGetHit(float damage, eng::Rigidbody* hitRig, glm::vec3 hitDir, float hitPower, bool headShot) {
  enemyHealth -= damage;
  CheckBloodHud();
  TaskCenter::FinishTask(TaskName::HitCount, 1);
  static constexpr const char* kCries[] = {"Hurt", "Hurt2", "Hit"};
  // The 3 is the number of cries above; a longer list needs it raised too.
  PlaySound(kCries[eng::Random::Range(0, 3)]);
  if (enemyHealth <= 0) {
    // Overkill is cut off here: 20 health less 50 damage is stored as 0, not -30.
    enemyHealth = 0;
    ShootDead(hitRig, hitDir, hitPower, headShot);
  } else if (eng::Animator* anim = enemyAnimator.get()) {
    // Played for survivors alone, since Die switches the animator off.
    anim->SetTrigger("Hit");
  }
}

void Enemy::ShootDead(eng::Rigidbody* hitRig, glm::vec3 hitDir, float hitPower, bool headShot) {
  // Keeps a second pellet or late bullet from restarting the slow motion and the removal timer.
  if (!enemyAlive) return;
  TimeScaleMgr::SetTimeScale(kKillSlowScale);
  // The callback captures nothing of this enemy, so it can restore the time scale even if his
  // object is gone by then.
  Timer::Instance()->AddTimer(kKillSlowSeconds, [] { TimeScaleMgr::SetTimeScaleNormal(); });
  if (updateKillEffect) updateKillEffect(headShot ? kKillHeadShot : kKillContinuous, 1);
  if (AppGame* app = AppGame::Instance(); app && app->Plugin())
    app->Plugin()->DoVibrate();
  // Must come before the shove below, so the velocities go to a body the ragdoll has already taken
  // over. Die is virtual: a derived enemy's own version runs here, although the kind passed is
  // Human.
  Die(headShot, EnemyType::Human);
  // A kill that names no limb (a skill, a scripted kill) shoves the body
  // itself: left balanced on its feet, a released body would stay standing.
  if (!hitRig)
    if (RagdollMgr* ragdoll = my_RagdollMgr.get(); ragdoll && !ragdoll->ragdollRigidbodys.empty())
      hitRig = ragdoll->ragdollRigidbodys.front().get();
  // The limb the shot hit flies away from the shooter; a zero direction has no way to fly.
  if (hitRig && glm::dot(hitDir, hitDir) > 0) {
    // Unit length makes hitPower alone set the speed, however long the given direction is.
    const glm::vec3 along = glm::normalize(hitDir);
    hitRig->set_velocity(along * hitPower);
    // Our ragdoll is one body without joints: left alone it would slide
    // upright, so it also tips over along the shot.
    const glm::vec3 flat(along.x, 0, along.z);
    // A shot straight up or down has no horizontal part to normalize, so it adds no tipping. For a
    // shot along +z the axis is (0,1,0) x (0,0,1) = (1,0,0), which at kTopple gives (4,0,0) and
    // carries the head towards +z.
    if (glm::dot(flat, flat) > 1e-6f)
      hitRig->set_angularVelocity(glm::cross(glm::vec3(0, 1, 0), glm::normalize(flat)) * kTopple);
  }
  // Found by its text, so renaming EnemyDestory means changing this string as well.
  Invoke("EnemyDestory", showDeadBodyTime);
}

void Enemy::ExploDead() {
  if (!enemyAlive) return;
  Die(isHeadShoot, EnemyType::Human);
  Invoke("EnemyDestory", showDeadBodyTime);
}

void Enemy::PlayHitEffect(glm::vec3 hitPos, glm::vec3 normal) {
  const eng::GameObject* effect = eff_hit.get();
  if (!effect) return;
  // No rotation, kept when the normal has zero length and gives no direction.
  glm::quat facing(1, 0, 0, 0);
  if (glm::dot(normal, normal) > 0) {
    const glm::vec3 forward = glm::normalize(normal);
    // Looking along the up axis leaves the roll undefined, so near-vertical normals take z as up:
    // a floor's (0,1,0) uses (0,0,1).
    facing = glm::quatLookAtLH(forward, std::abs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0));
  }
  PoolManager::Instance()->SpawnEffect(effect, hitPos, facing);
}

void Enemy::EnemyDestory() { eng::Destroy(gameObject()); }

void Enemy::GenerateEnemyLevel(int level) {
  // A negative level would turn into a huge index in the cast. Without a row the health stays as
  // it was, yet the attack is still told the level.
  if (level >= 0) {
    if (const Struct_Enemylevel* row = Struct_Enemylevel::Row(static_cast<std::size_t>(level))) {
      enemyHealth = row->enemyHealth;
      enemyMaxHealth = row->enemyHealth;
    }
  }
  if (EnemyAttack* attack = my_EnemyAttack.get()) attack->enemylevel = level;
}

void Enemy::GoLimp() {
  PlaySound(eng::Random::Range(0, 2) == 1 ? "Hit" : "Hurt");
  if (eng::ParticleSystem* glow = bodyLite.get()) glow->gameObject()->SetActive(false);
  // Off before the ragdoll goes on, so that the clip and the physics do not both pose the body.
  if (eng::Animator* anim = enemyAnimator.get()) anim->set_enabled(false);
  if (RagdollMgr* ragdoll = my_RagdollMgr.get()) ragdoll->EnableRagdoll();
}

void Enemy::Die(bool headShot, EnemyType type) {
  if (eng::GameObject* hud = bloodHud.get()) hud->SetActive(false);
  GoLimp();
  // A repeated call still goes through the limp and the sound, but nothing is counted or posted
  // twice.
  if (enemyAlive) {
    if (type == EnemyType::Human && GameMgr::HasInstance()) --GameMgr::Instance()->enemyCount;
    TaskCenter::FinishTask(TaskName::KillEnemies, 1);
    ++EnemyStats::Get().killed;
    // Cleared before the post, so listeners already see him dead and a Die called from one of them
    // cannot count him again.
    enemyAlive = false;
    NotificationMgr::Instance().PostNotificationWithArgs(Notifications::EnemyDead, transform(), headShot);
  }
  enemyAlive = false;
  if (EnemyAttack* attack = my_EnemyAttack.get()) attack->look = false;
}

void Enemy::ActorDie() {
  eng::Log::Info("1");
  // No removal is scheduled here, unlike the two kills, so the body stays until something else
  // destroys it.
  GoLimp();
  enemyAlive = false;
  if (EnemyAttack* attack = my_EnemyAttack.get()) attack->look = false;
}

}  // namespace qb
