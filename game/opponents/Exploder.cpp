/*
 * Sets off a blast that kills, pushes and spreads, and runs a chain of blasts as one loop. BlowUp
 * is the way in: the first call explodes at once and then works through a queue that each Explode
 * may lengthen, while calls arriving meanwhile only join the queue. The queue and chainRunning are
 * shared by all exploders without a lock, so BlowUp must stay on one thread. Explode leaves the
 * removal to a delayed ExploderDestroy, and Rearm undoes a blast for reuse.
 */
#include "game/opponents/Exploder.h"

#include "game/bridge/VelkPlugin.h"
#include "game/core/app/AppGame.h"
#include "game/core/services/AudioMgr.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/Hostage.h"
#include "game/opponents/Rocket.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerController.h"
#include "game/rewards/TaskCenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"

namespace qb {

namespace {

constexpr int kFatalBlow = 3;  // KillType.FATALBLOW

// Barrels set off by a blast wait here and blow up one after another, so a
// chain is a loop over the barrels and never a recursion, however they
// stand.
std::vector<eng::Ref<Exploder>>& ChainQueue() {
  static std::vector<eng::Ref<Exploder>> queue;
  return queue;
}
bool chainRunning = false;

// Takes the collider's own body first, then looks up through the parents. Null when neither has
// one, and the caller then pushes nothing.
eng::Rigidbody* BodyOf(eng::Collider* collider) {
  if (eng::Rigidbody* rig = collider->attachedRigidbody()) return rig;
  return collider->gameObject()->GetComponentInParent<eng::Rigidbody>();
}

}  // namespace

void Exploder::Awake() {
  exploded = false;
  caught_.reserve(16);
  if (!exploPos) exploPos = transform();
  // The blast's effects stay off until it goes off: sized now, not then.
  for (auto& particle : exploParticle)
    if (particle) {
      particle->ReserveParticles();
      particle->gameObject()->SetActive(false);
    }
  if (exploBody) exploBody->SetActive(true);
}

void Exploder::BlowUp(bool isExplod) {
  if (exploded) return;
  // A blast is already being worked through, so this one waits its turn and later goes off with
  // isExplod true, whatever was passed here.
  if (chainRunning) {
    ChainQueue().emplace_back(this);
    return;
  }
  chainRunning = true;
  Explode(isExplod);
  // Barrels queued by the blasts; each explodes once, so this ends.
  for (std::size_t i = 0; i < ChainQueue().size(); ++i) {
    // The index stays good when Explode appends to the queue, where an iterator might not. The ref
    // may be empty by now, and a barrel can be queued twice: if A reaches B and C, and B reaches
    // C, the queue is B, C, C and the second C is skipped.
    Exploder* next = ChainQueue()[i].get();
    if (next && !next->exploded) next->Explode(true);
  }
  ChainQueue().clear();
  chainRunning = false;
}

void Exploder::Explode(bool isExplod) {
  // Set before the blast reaches anything, so a neighbour that finds this exploder again leaves it
  // alone.
  exploded = true;
  PlayerController* player = CurrentPlayer();
  if (player && player->playerCamera) eng::DOShakePosition(player->playerCamera->transform(), 0.3f, 2.0f, 20, 50);
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play("Boom");
  if (AppGame* app = AppGame::Instance(); app && app->Plugin()) app->Plugin()->DoVibrate();
  if (auto* own = GetComponent<eng::Collider>()) own->set_enabled(false);

  const glm::vec3 centre = (exploPos ? exploPos.get() : transform())->position();
  static const std::uint32_t enemyMask = eng::LayerMask::GetMask({"Enemy"});
  static const std::uint32_t hostageMask = eng::LayerMask::GetMask({"Hostage"});
  static const std::uint32_t exploderMask = eng::LayerMask::GetMask({"Exploder"});

  int caught = 0;
  eng::Physics::OverlapSphere(centre, exploRadius, caught_, enemyMask);
  for (eng::Collider* collider : caught_) {
    // Only a living enemy is killed, but a dead one's body is still pushed. The kill comes first,
    // so the force acts on the body as ExploDead leaves it.
    if (Enemy* enemy = collider->gameObject()->GetComponentInParent<Enemy>(); enemy && enemy->enemyAlive)
      enemy->ExploDead();
    if (eng::Rigidbody* rig = BodyOf(collider)) {
      enemyRig = rig;
      rig->AddExplosionForce(exploPower, centre, exploRadius, exploUpPower);
    }
    ++caught;
  }
  eng::Physics::OverlapSphere(centre, exploRadius, caught_, hostageMask);
  for (eng::Collider* collider : caught_) {
    if (Hostage* hostage = collider->gameObject()->GetComponentInParent<Hostage>(); hostage && hostage->hostageAlive)
      hostage->ExploDead();
    if (eng::Rigidbody* rig = BodyOf(collider)) {
      hostagRig = rig;
      rig->AddExplosionForce(exploPower, centre, exploRadius, exploUpPower);
    }
    // One hostage in reach brings the count back to zero: three enemies caught along with a
    // hostage give no kill banner.
    caught = 0;
  }
  eng::Physics::OverlapSphere(centre, exploRadius, caught_, exploderMask);
  for (eng::Collider* collider : caught_) {
    Exploder* other = collider->gameObject()->GetComponent<Exploder>();
    if (other && other != this && !other->exploded) ChainQueue().emplace_back(other);
  }

  for (auto& particle : exploParticle)
    if (particle) particle->gameObject()->SetActive(true);
  if (exploBody) exploBody->SetActive(false);
  for (auto& fuse : leadFire)
    if (fuse) fuse->Stop();
  // Barrels from the queue come with isExplod true, so a chain shows at most the banner of its
  // first blast.
  if (caught > 0 && !isExplod && Enemy::updateKillEffect) Enemy::updateKillEffect(kFatalBlow, caught);
  TaskCenter::FinishTask(TaskName::ShootExploder, 1);
  Invoke("ExploderDestroy", 1.2f);
}

void Exploder::ExploderDestroy() {
  // A rocket's blast ends the rocket, which may go back to its pool.
  if (Rocket* rocket = GetComponent<Rocket>()) {
    rocket->RocketDestory();
    return;
  }
  eng::Destroy(gameObject());
}

void Exploder::Rearm() {
  // Drops an ExploderDestroy still waiting from the last blast, which would otherwise end the
  // rocket during its next use.
  CancelInvoke();
  exploded = false;
  enemyRig = nullptr;
  hostagRig = nullptr;
  if (auto* own = GetComponent<eng::Collider>()) own->set_enabled(true);
  for (auto& particle : exploParticle)
    if (particle) {
      particle->Clear();
      particle->gameObject()->SetActive(false);
    }
  if (exploBody) exploBody->SetActive(true);
  for (auto& fuse : leadFire)
    if (fuse) fuse->Play();
}

}  // namespace qb
