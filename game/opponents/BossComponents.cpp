/*
 * Registers the boss and dog components with the engine's type registry, and tells a fight stop
 * whether a nearby boss still has its win to come. BossFightHold takes its bosses in Collect, and
 * Holds then reads their live state on each call, so nothing has to be reported back to it.
 * Registration ties each name to a member, and some of the method names are the ones the
 * components pass to Invoke.
 */
#include "game/opponents/BossComponents.h"

#include "game/opponents/Boss1.h"
#include "game/opponents/Boss2.h"
#include "game/opponents/Boss3.h"
#include "game/opponents/BossDog.h"
#include "game/opponents/Dog.h"
#include "game/opponents/maikelei.h"
#include "game/kits/AutoMoveComponent.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ParticleSystem.h"

#include <glm/geometric.hpp>

namespace qb {

namespace {

// Checks the one object of type T that the engine's search returns. The distance includes height,
// and exactly kReach still counts: a boss 60 units away is returned, one 61 units away gives null.
template <class T>
T* InReach(const glm::vec3& stop) {
  T* boss = eng::FindObjectOfType<T>();
  if (!boss || glm::distance(boss->transform()->position(), stop) > BossFightHold::kReach) return nullptr;
  return boss;
}

}  // namespace

// All three references are overwritten, with null where no boss is in reach, so no Clear is needed
// first.
void BossFightHold::Collect(const glm::vec3& stop) {
  grenadier_ = InReach<Boss1>(stop);
  handler_ = InReach<Boss2>(stop);
  post_ = InReach<Boss3WinCheck>(stop);
}

void BossFightHold::Clear() {
  grenadier_.reset();
  handler_.reset();
  post_.reset();
}

bool BossFightHold::Holds() const {
  // The grenadier posts its win as it dies; the handler once its dogs are
  // gone too; the post a second after its last group is cleared.
  if (const Boss1* boss = grenadier_.get(); boss && boss->enemyAlive) return true;
  // Uses isWin and not enemyAlive, since this boss can be dead while its dogs still keep the win
  // back.
  if (const Boss2* boss = handler_.get(); boss && !boss->isWin) return true;
  // Uses winPosted and not isWin, which is already true during the delay before the win goes out.
  if (const Boss3WinCheck* check = post_.get(); check && !check->winPosted()) return true;
  // Reached also when nothing is remembered, so an empty hold never keeps a stop closed.
  return false;
}

// Private state such as kennel_ and winPosted_ is left out, as its members cannot be named from
// here.
void RegisterBossComponents() {
  auto& registry = eng::TypeRegistry::Get();
  // DogBit is also the string that Dog::AttackStep passes to Invoke and Dog::Die to CancelInvoke,
  // so the spellings must agree.
  registry.Register<Dog>("Dog")
      .Base<Enemy>()
      .Field("isAttack", &Dog::isAttack)
      .Field("dogAnimator", &Dog::dogAnimator)
      .Field("actionPoint", &Dog::actionPoint)
      .Field("moveSpeed", &Dog::moveSpeed)
      .Field("runDistance", &Dog::runDistance)
      .Field("followTrs", &Dog::followTrs)
      .Field("dogShout", &Dog::dogShout)
      .Field("movePos", &Dog::movePos)
      .Method("DogBit", &Dog::DogBit);
  // Boss2::WinCheck asks a released dog's object for Enemy, not BossDog, so this type must stay
  // derived from Enemy.
  registry.Register<BossDog>("BossDog")
      .Base<Enemy>()
      .Field("isAttack", &BossDog::isAttack)
      .Field("dogAnimator", &BossDog::dogAnimator)
      .Field("moveSpeed", &BossDog::moveSpeed)
      .Field("runDistance", &BossDog::runDistance)
      .Field("followTrs", &BossDog::followTrs)
      .Field("movePos", &BossDog::movePos)
      .Method("DogDestory", &BossDog::DogDestory);
  registry.Register<Boss1>("Boss1")
      .Base<Enemy>()
      .Field("grenadeList", &Boss1::grenadeList)
      .Field("m_Blood", &Boss1::m_Blood)
      .Field("autoMoveComponent", &Boss1::autoMoveComponent)
      .Field("grenade", &Boss1::grenade)
      .Field("flyTime", &Boss1::flyTime)
      .Field("thorwFreq", &Boss1::thorwFreq)
      .Field("isThorwing", &Boss1::isThorwing)
      .Field("interval", &Boss1::interval)
      .Method("ThrowOneGrenade", &Boss1::ThrowOneGrenade)
      .Method("CloseThorwing", &Boss1::CloseThorwing);
  // No methods are listed: the releases are timed by _thorwFreq in Update, not by a call through a
  // name.
  registry.Register<Boss2>("Boss2")
      .Base<Enemy>()
      .Field("m_Blood", &Boss2::m_Blood)
      .Field("autoMoveComponent", &Boss2::autoMoveComponent)
      .Field("thorwFreq", &Boss2::thorwFreq)
      .Field("_thorwFreq", &Boss2::_thorwFreq)
      .Field("dogPoints", &Boss2::dogPoints)
      .Field("dogs", &Boss2::dogs)
      .Field("isDie", &Boss2::isDie)
      .Field("isWin", &Boss2::isWin);
  registry.Register<Boss3>("Boss3").Base<Enemy>().Field("m_Blood", &Boss3::m_Blood).Field("m_Atk", &Boss3::m_Atk);
  registry.Register<Boss3SingleDieCheck>("Boss3SingleDieCheck")
      .Field("autoMoveComponent", &Boss3SingleDieCheck::autoMoveComponent)
      .Field("freq", &Boss3SingleDieCheck::freq)
      .Field("_freq", &Boss3SingleDieCheck::_freq);
  // Values put into boss3SingleDieChecks do not last, because Start clears the list and fills it
  // from the children.
  registry.Register<Boss3WinCheck>("Boss3WinCheck")
      .Field("boss3SingleDieChecks", &Boss3WinCheck::boss3SingleDieChecks)
      .Field("freq", &Boss3WinCheck::freq)
      .Field("_freq", &Boss3WinCheck::_freq)
      .Field("isWin", &Boss3WinCheck::isWin)
      .Method("SendGameWinMsg", &Boss3WinCheck::SendGameWinMsg);
  registry.Register<maikelei>("maikelei")
      .Field("fireParticle", &maikelei::fireParticle)
      .Method("MaikeleiFire", &maikelei::MaikeleiFire);
  registry.Register<LookAtCameraKit>("LookAtCameraKit").Field("_mainCamera", &LookAtCameraKit::_mainCamera);
}

}  // namespace qb
