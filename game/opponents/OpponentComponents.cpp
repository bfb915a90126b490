/*
 * Fills the type registry with the opponents and world objects, giving each type, field and method
 * the string it is known by. Types listed here are entered directly, while transports, enemy
 * attacks, exploders and bosses come in through register functions of their own. Derived types
 * name their base and add only what is theirs. Two summary registrations close the run.
 */
#include "game/opponents/OpponentComponents.h"

#include "game/opponents/ActorEnemy.h"
#include "game/opponents/BloodControl3D.h"
#include "game/opponents/BossComponents.h"
#include "game/opponents/Enemy.h"
#include "game/opponents/EnemyAct.h"
#include "game/opponents/EnemyAttack.h"
#include "game/opponents/EnemyStats.h"
#include "game/opponents/Exploder.h"
#include "game/opponents/Hostage.h"
#include "game/opponents/PrizeTarget.h"
#include "game/opponents/PrizeTargetStats.h"
#include "game/opponents/RagdollMgr.h"
#include "game/opponents/Supply.h"
#include "game/opponents/Transport.h"

#include "engine/core/GameObject.h"
#include "engine/anim/Animator.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"

namespace qb {

void RegisterOpponentComponents() {
  RegisterTransportComponents();
  auto& registry = eng::TypeRegistry::Get();
  // Each string is separate from the member it points to: renaming the C++ member leaves the
  // registered name as it was, and a new member stays unknown to the registry until it gets a line
  // here. The spelling "EnemyDestory" is part of the name, so a change to it has to be made
  // wherever the string is used.
  registry.Register<Enemy>("Enemy")
      .Field("enemyAlive", &Enemy::enemyAlive)
      .Field("bloodControl", &Enemy::bloodControl)
      .Field("bloodHud", &Enemy::bloodHud)
      .Field("my_StopAction", &Enemy::my_StopAction)
      .Field("enemyHead", &Enemy::enemyHead)
      .Field("eff_hit", &Enemy::eff_hit)
      .Field("bodyLite", &Enemy::bodyLite)
      .Field("enemyHealth", &Enemy::enemyHealth)
      .Field("enemyMaxHealth", &Enemy::enemyMaxHealth)
      .Field("playerTrs", &Enemy::playerTrs)
      .Field("my_RagdollMgr", &Enemy::my_RagdollMgr)
      .Field("my_EnemyAttack", &Enemy::my_EnemyAttack)
      .Field("enemyAnimator", &Enemy::enemyAnimator)
      .Field("showDeadBodyTime", &Enemy::showDeadBodyTime)
      .Field("isHeadShoot", &Enemy::isHeadShoot)
      .Method("EnemyDestory", &Enemy::EnemyDestory)
      .Method("ExploDead", &Enemy::ExploDead);
  registry.Register<RagdollMgr>("RagdollMgr")
      .Field("ragdollRigidbodys", &RagdollMgr::ragdollRigidbodys)
      .Field("ragdollColliders", &RagdollMgr::ragdollColliders);
  registry.Register<ActorEnemy>("ActorEnemy").Field("self", &ActorEnemy::self).Field("anim", &ActorEnemy::anim);
  RegisterEnemyAttackComponents();
  // "moveToNext" is a field and "MoveToNext" a method, told apart only by the case of one letter.
  registry.Register<EnemyAct>("EnemyAct")
      .Field("self", &EnemyAct::self)
      .Field("selfAtk", &EnemyAct::selfAtk)
      .Field("actData", &EnemyAct::actData)
      .Field("initTime", &EnemyAct::initTime)
      .Field("startTime", &EnemyAct::startTime)
      .Field("startAction", &EnemyAct::startAction)
      .Field("changeActTime", &EnemyAct::changeActTime)
      .Field("originPos", &EnemyAct::originPos)
      .Field("angle", &EnemyAct::angle)
      .Field("grenade", &EnemyAct::grenade)
      .Field("patrolSpeed", &EnemyAct::patrolSpeed)
      .Field("isSquatDown", &EnemyAct::isSquatDown)
      .Field("isHeadOut", &EnemyAct::isHeadOut)
      .Field("moveSpeed", &EnemyAct::moveSpeed)
      .Field("pathIndex", &EnemyAct::pathIndex)
      .Field("atkIndex", &EnemyAct::atkIndex)
      .Field("isComeBack", &EnemyAct::isComeBack)
      .Field("pingpongback", &EnemyAct::pingpongback)
      .Field("moveToNext", &EnemyAct::moveToNext)
      .Field("enemyAnimator", &EnemyAct::enemyAnimator)
      .Field("patrolType", &EnemyAct::patrolType)
      .Field("patrolPoints", &EnemyAct::patrolPoints)
      .Field("pathPoints", &EnemyAct::pathPoints)
      .Field("atkPoints", &EnemyAct::atkPoints)
      .Field("isSwim", &EnemyAct::isSwim)
      .Field("isRoll", &EnemyAct::isRoll)
      .Method("ToEndPoint", &EnemyAct::ToEndPoint)
      .Method("ToStartPoint", &EnemyAct::ToStartPoint)
      .Method("MoveToNext", &EnemyAct::MoveToNext);
  registry.Register<BloodControl3D>("BloodControl3D")
      .Field("spriteRenderer", &BloodControl3D::spriteRenderer)
      .Field("maxWidth", &BloodControl3D::maxWidth)
      .Field("maxHeight", &BloodControl3D::maxHeight)
      .Field("endColor", &BloodControl3D::endColor)
      .Field("frequency", &BloodControl3D::frequency)
      .Field("beginColor", &BloodControl3D::beginColor);
  // "HostageDestory" is the string that ShootDead and ExploDead hand to Invoke, so the spelling
  // must stay the same in both places. The private levelEnded_ has no entry, and neither has the
  // constant kLoseDelay.
  registry.Register<Hostage>("Hostage")
      .Field("hostageAlive", &Hostage::hostageAlive)
      .Field("my_RagdollMgr", &Hostage::my_RagdollMgr)
      .Field("eff_hit", &Hostage::eff_hit)
      .Field("bodyLite", &Hostage::bodyLite)
      .Field("hostageAnimator", &Hostage::hostageAnimator)
      .Field("playerTrs", &Hostage::playerTrs)
      .Method("ExploDead", &Hostage::ExploDead)
      .Method("HostageDestory", &Hostage::HostageDestory);
  // Covers the rocket as well as the barrel, so neither has an entry of its own here.
  RegisterExploderComponents();
  // Entered ahead of NormalTarget, PopTarget and Treasure, which name it as their base. A field
  // all three should share belongs in this entry.
  registry.Register<PrizeTarget>("PrizeTarget")
      .Field("targetAlive", &PrizeTarget::targetAlive)
      .Field("targetHP", &PrizeTarget::targetHP)
      .Field("eff_Bodylight", &PrizeTarget::eff_Bodylight)
      .Field("centerPos", &PrizeTarget::centerPos);
  // The base link stands in for the PrizeTarget fields such as targetHP, which are not listed
  // again.
  registry.Register<NormalTarget>("NormalTarget")
      .Base<PrizeTarget>()
      .Field("my_Rigbody", &NormalTarget::my_Rigbody)
      .Field("eff_Gold", &NormalTarget::eff_Gold)
      .Method("HideTarget", &NormalTarget::HideTarget);
  // eff_Gold is listed here and for NormalTarget because each class has its own; PrizeTarget's
  // entry has none.
  registry.Register<PopTarget>("PopTarget")
      .Base<PrizeTarget>()
      .Field("eff_Gold", &PopTarget::eff_Gold)
      .Field("isAction", &PopTarget::isAction)
      .Field("spawnPos", &PopTarget::spawnPos)
      .Field("actionPos", &PopTarget::actionPos)
      .Field("targetBody", &PopTarget::targetBody);
  // Adds no names of its own, but still needs an entry to be known as "Treasure".
  registry.Register<Treasure>("Treasure").Base<PrizeTarget>();
  // Base of the two boxes below, so "GetShot" is entered once for both.
  registry.Register<Supply>("Supply")
      .Field("moveType", &Supply::moveType)
      .Field("bodyLight", &Supply::bodyLight)
      .Field("body", &Supply::body)
      .Method("GetShot", &Supply::GetShot);
  registry.Register<MedicBox>("MedicBox").Base<Supply>();
  // The only one of the two boxes with entries of its own: the gold and diamond fields and the
  // method "BoxDestroy".
  registry.Register<MoneyBox>("MoneyBox")
      .Base<Supply>()
      .Field("gold", &MoneyBox::gold)
      .Field("diamond", &MoneyBox::diamond)
      .Field("goldReward", &MoneyBox::goldReward)
      .Field("diamondReward", &MoneyBox::diamondReward)
      .Method("BoxDestroy", &MoneyBox::BoxDestroy);
  RegisterBossComponents();
  // Unlike the calls above, these two name summaries and not components. A new opponent type
  // belongs with the registrations before them.
  RegisterEnemySummary();
  RegisterWorldObjectSummary();
}

}  // namespace qb
