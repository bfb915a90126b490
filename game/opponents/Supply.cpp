/*
 * Sets supply boxes bobbing and pays out what they hold when shot. GetShot is the single way in:
 * it latches opened_, hides the glow and box, then calls the HitEffect of the concrete box.
 * MedicBox destroys itself there, while MoneyBox stays until BoxDestroy so that its sprays can be
 * seen.
 */
#include "game/opponents/Supply.h"

#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/opponents/PrizeTargetStats.h"
#include "game/profile/PlayerData.h"
#include "game/rewards/TaskCenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"

#include <algorithm>
#include <string>

namespace qb {

void Supply::Start() {
  eng::Transform* self = transform();
  // The bob starts from the spawn point itself, so local height runs from 0 to 0.3 and back, two
  // seconds a cycle.
  self->set_localPosition(glm::vec3(0.0f));
  if (moveType != BoxMoveType::YOYO) return;
  // In the point's frame (its turn is about the vertical only): written back
  // in world space through that turn each frame, the box would creep aside.
  movement = eng::DOLocalMoveY(self, self->localPosition().y + kBobHeight, kBobSeconds)
                 .SetLoops(-1, eng::LoopType::Yoyo);
}

void Supply::GetShot() {
  // A burst sends several bullets at the box: only the first opens it.
  if (opened_) return;
  // Set before HitEffect, so a further shot cannot pay twice while a money box waits for removal.
  opened_ = true;
  if (eng::GameObject* glow = bodyLight.get()) glow->SetActive(false);
  if (eng::GameObject* box = body.get()) box->SetActive(false);
  HitEffect();
}

void MedicBox::HitEffect() {
  ++WorldObjectStats::Get().medicBoxes;
  NotificationMgr::Instance().PostNotification(Notifications::GetMedicBox);
  TaskCenter::FinishTask(TaskName::UseMedical, 1);
  eng::Destroy(gameObject());
}

void MoneyBox::Awake() {
  for (eng::ParticleSystem* spray : {gold.get(), diamond.get()})
    if (spray) spray->Stop();
}

void MoneyBox::HitEffect() {
  for (eng::ParticleSystem* spray : {gold.get(), diamond.get()})
    if (spray) spray->Play();
  // The object outlives the hit by kRemoveDelay; without its collider it no longer stops bullets.
  if (auto* collider = GetComponent<eng::Collider>()) collider->set_enabled(false);
  WorldObjectStats& stats = WorldObjectStats::Get();
  ++stats.moneyBoxes;
  // Negative amounts count as zero and are not paid: gold 50 with diamonds -1 adds 50 to boxGold,
  // nothing to boxDiamonds, and credits only the gold.
  stats.boxGold += std::max(goldReward, 0);
  stats.boxDiamonds += std::max(diamondReward, 0);
  PlayerData& profile = PlayerData::Instance();
  if (goldReward > 0) profile.AddPropCount(PropType::Gold, std::to_string(goldReward));
  if (diamondReward > 0) profile.AddPropCount(PropType::Diamond, std::to_string(diamondReward));
  profile.SaveData();
  Invoke("BoxDestroy", kRemoveDelay);
}

void MoneyBox::BoxDestroy() { eng::Destroy(gameObject()); }

}  // namespace qb
