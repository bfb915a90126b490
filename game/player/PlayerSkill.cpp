/*
 * Carries the lock-and-kill skill from choosing targets to giving back the aim, and fills a
 * skill's cooldown from the table. LockEnemies gathers the visible enemies, announces them and
 * marks the skill as running. LockAndKill, called once a frame, then works through the list by
 * index, one shot for each enemy it can still find. After the last one CheckEnemy waits for the
 * deaths, and EndLockAndKill clears the list and the running mark.
 */
#include "game/player/PlayerSkill.h"

#include "game/config/Tables.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/Tags.h"
#include "game/core/services/TimeScaleMgr.h"
#include "game/level/MapMgr.h"
#include "game/level/MapRoot.h"
#include "game/level/SpawnMgr.h"
#include "game/opponents/Enemy.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerController.h"
#include "game/rewards/TaskCenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"

namespace qb {

void PlayerSkill::Awake() {
  // A skill component already on the object is used as it is, so a second one is never added
  // beside it.
  my_LockAndKill = GetComponent<Skill_LockAndKill>();
  if (!my_LockAndKill) my_LockAndKill = gameObject()->AddComponent<Skill_LockAndKill>();
}

void Skill_LockAndKill::Awake() {
  // Room for 32 targets is made up front so that locking does not usually allocate. More than 32
  // still work; the lists then grow.
  my_Enemys.reserve(32);
  heads_.reserve(32);
}

bool Skill_LockAndKill::IsInViewportPoint(const eng::Transform* obj) { return PlayerAttack::IsInViewportPoint(obj); }

void Skill_LockAndKill::LockEnemies() {
  PlayerController* player = CurrentPlayer();
  PlayerSkill* skill = player ? player->my_Skill.get() : GetComponent<PlayerSkill>();
  // Starting again during a run would clear the list and reset index while shots are still due.
  if (skill && skill->my_isLockAndKill) return;
  my_Enemys.clear();
  heads_.clear();
  eng::Camera* eye = player && player->playerCamera ? player->playerCamera.get() : eng::Camera::main();
  MapMgr* maps = MapMgr::HasInstance() ? MapMgr::Instance() : eng::FindObjectOfType<MapMgr>();
  SpawnMgr* spawner = maps && maps->curMap ? maps->curMap->spawnMgr.get() : nullptr;
  if (!eye || !spawner) return;
  my_Ray.origin = eye->transform()->position();
  eng::RaycastHit hit;
  for (const auto& object : spawner->curEnemy) {
    if (!object) continue;
    Enemy* enemy = object->GetComponent<Enemy>();
    if (!enemy || !enemy->enemyAlive || !enemy->enemyHead) continue;
    eng::Transform* head = enemy->enemyHead.get();
    if (!IsInViewportPoint(head)) continue;
    my_Ray.direction = glm::normalize(head->position() - my_Ray.origin);
    if (!eng::Physics::Raycast(my_Ray.origin, my_Ray.direction, hit, eng::Physics::kInfinity, eng::LayerMask::Everything))
      continue;
    // The first thing the ray hits must be tagged as an enemy's head or body, so a wall in between
    // rules the target out. Only the tag is tested, not whose it is: an enemy standing behind
    // another one is still locked.
    const eng::GameObject* seen = hit.collider ? hit.collider->gameObject() : nullptr;
    if (!seen || !(seen->CompareTag(Tags::enemyHead) || seen->CompareTag(Tags::enemyBody))) continue;
    my_Enemys.emplace_back(enemy);
    heads_.push_back(head->position());
  }
  // With nothing to lock, no notice is sent and the running mark stays off, so the skill can be
  // tried again at once.
  if (my_Enemys.empty()) return;
  index = 0;
  // The list itself is lent to the handlers for the post, not copied into it.
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::Start_Skill_LockAndKill,
                                                       static_cast<const std::vector<glm::vec3>*>(&heads_));
  if (skill) skill->my_isLockAndKill = true;
  // Remembers where the last listed head was at the moment of locking. CheckEnemy passes this on
  // as the aim position when the skill ends.
  endEnemyPos = heads_.back();
  TaskCenter::FinishTask(TaskName::UseSkill, 1);
}

void Skill_LockAndKill::LockAndKill() {
  if (my_Enemys.empty()) return;
  // With 3 targets, index 3 means each has had its turn, and from then on the frames are spent
  // waiting for the deaths.
  if (index >= static_cast<int>(my_Enemys.size())) {
    CheckEnemy();
    return;
  }
  PlayerController* player = CurrentPlayer();
  PlayerAttack* attack = player ? player->my_Attack.get() : nullptr;
  PlayerWeapon* weapon = attack ? attack->curPlayerWeapon.get() : nullptr;
  Enemy* enemy = my_Enemys[static_cast<std::size_t>(index)].get();
  eng::Transform* head = enemy && enemy->enemyHead ? enemy->enemyHead.get() : nullptr;
  if (!head || !weapon) {
    // Removed before its turn (its body timer ran out): nothing to turn to.
    ++index;
    return;
  }
  const glm::vec3 headPos = head->position();
  // Until LookToEnemy reports that the turn is complete, index stays put and the same enemy is
  // tried next frame. The head's position is read anew each time, so a moving target is followed.
  if (!attack->LookToEnemy(headPos - weapon->transform()->position(), my_LookSpeed)) return;
  if (index == 0) NotificationMgr::Instance().PostNotification(Notifications::Destory_Skill_LockAndKill_Icon);
  // The second vector runs from the head back to the soldier at its full length; it is not
  // normalised.
  weapon->Skill_LockAndKill_Fire(headPos, player->transform()->position() - headPos, head);
  ++index;
}

void Skill_LockAndKill::CheckEnemy() {
  // An enemy that has been removed counts as dead, so it cannot hold up the end of the skill.
  for (const auto& enemy : my_Enemys)
    if (enemy && enemy->enemyAlive) return;
  EndLockAndKill(endEnemyPos);
  // Reset only after the call, because EndLockAndKill receives this same variable by reference and
  // sends it with its notice.
  endEnemyPos = glm::vec3(0.0f);
}

void Skill_LockAndKill::EndLockAndKill(const glm::vec3& UIAimpos) {
  TimeScaleMgr::SetTimeScaleNormal();
  // The empty list is what makes any later LockAndKill call return at once.
  my_Enemys.clear();
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::End_Skill_LockAndKill, UIAimpos);
  PlayerController* player = CurrentPlayer();
  PlayerSkill* skill = player ? player->my_Skill.get() : GetComponent<PlayerSkill>();
  // Cleared after the end notice, so a handler that calls LockEnemies during it is still turned
  // away.
  if (skill) skill->my_isLockAndKill = false;
}

void SkillBase::Awake() {
  // The enum value is used directly as the row index, so the order of SkillName has to match the
  // skill table. Without a row the cooldown is 0.
  const Struct_Skills* row = Struct_Skills::Row(static_cast<std::size_t>(my_SkillName));
  my_CDTime = row ? row->Skill_CD : 0;
}

void SkillBase::DoCoolDown() {
  // The fill runs from its present amount down to 0; the picture is not filled first here.
  if (my_CDImage) eng::DOFillAmount(my_CDImage.get(), 0, my_CDTime);
}

}  // namespace qb
