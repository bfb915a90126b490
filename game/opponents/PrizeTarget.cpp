#include "game/opponents/PrizeTarget.h"

#include "game/config/Tables.h"
#include "game/core/app/GameMgr.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/core/events/Tags.h"
#include "game/core/services/AudioMgr.h"
#include "game/opponents/PrizeTargetStats.h"
#include "game/player/PlayerController.h"
#include "game/rewards/TaskCenter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"

#include <glm/geometric.hpp>

namespace qb {

namespace {

void PlaySound(const char* name) {
  if (AudioMgr* audio = AudioMgr::Instance()) audio->Play(name);
}

void ShowCoins(eng::GameObject* coins) {
  if (!coins) return;
  coins->SetActive(true);
  if (auto* burst = coins->GetComponent<eng::ParticleSystem>()) burst->Play();
}

// The soldier of the level, as the game manager knows him.
eng::Transform* SoldierTransform() {
  if (GameMgr::HasInstance())
    if (PlayerController* player = GameMgr::Instance()->player.get()) return player->transform();
  return PlayerController::HasInstance() ? PlayerController::Instance()->transform() : nullptr;
}

}  // namespace

void PrizeTarget::TargetGetHit(float damage) {
  if (!targetAlive) return;
  targetHP -= damage;
  if (targetHP > 0) return;
  targetHP = 0;
  targetAlive = false;
  if (eng::ParticleSystem* glow = eff_Bodylight.get())
    glow->Stop(true, eng::ParticleStopBehavior::StopEmittingAndClear);
  Destroyed();
}

// The reward goes out as a pointer to its text, which outlives the post
// (handlers run before it returns): a copy of a long reward would allocate
// when a target falls in a fight.
void PrizeTarget::GetReward(const std::string& value) {
  NotificationMgr::Instance().PostNotificationWithArgs(Notifications::GetReward, &value);
}

void PrizeTarget::UseRow(std::size_t row, bool takeBlood) {
  // A missing row is logged by the table; the target then pays nothing.
  curConfigData = Struct_PrizeTarget::Row(row);
  if (curConfigData && takeBlood) InitTargetHp(curConfigData->blood);
}

void PrizeTarget::FindGlow() {
  eff_Bodylight = GetComponentInChildren<eng::ParticleSystem>();
  // The coins' and fragments' effects stay off until the target falls in a
  // fight: sized now, not then.
  for (eng::ParticleSystem* effect : GetComponentsInChildren<eng::ParticleSystem>(true)) effect->ReserveParticles();
}

const std::string& PrizeTarget::RowReward() const {
  static const std::string none;
  return curConfigData ? curConfigData->reward : none;
}

void NormalTarget::Start() {
  if (eng::GameObject* coins = eff_Gold.get()) coins->SetActive(false);
  FindGlow();
  UseRow(0, true);
  my_Rigbody.clear();
  for (eng::Rigidbody* fragment : GetComponentsInChildren<eng::Rigidbody>(true)) {
    fragment->set_isKinematic(true);
    my_Rigbody.emplace_back(fragment);
  }
}

void NormalTarget::Destroyed() {
  ++WorldObjectStats::Get().targetsBroken;
  TaskCenter::FinishTask(TaskName::ShootPrizeTarget, 1);
  PlaySound("Shattered");
  const glm::vec3 centre = transform()->position();
  for (auto& ref : my_Rigbody) {
    eng::Rigidbody* fragment = ref.get();
    if (!fragment) continue;
    fragment->set_isKinematic(false);
    fragment->set_useGravity(true);
    fragment->AddExplosionForce(kBreakForce, centre, kBreakRadius);
  }
  ShowCoins(eff_Gold.get());
  Invoke("HideTarget", 2.0f);
  if (curConfigData) GetReward(RowReward());
}

void NormalTarget::HideTarget() { gameObject()->SetActive(false); }

void PopTarget::Start() {
  if (eng::GameObject* coins = eff_Gold.get()) coins->SetActive(false);
  FindGlow();
  if (eng::GameObject* body = targetBody.get()) body->set_tag(Tags::untagged);
  spawnPos = transform()->localEulerAngles();
  isAction = false;
  UseRow(1, true);
  FallDown();
}

void PopTarget::Update() {
  if (isAction) return;
  if (!soldier_) soldier_ = SoldierTransform();
  eng::Transform* soldier = soldier_.get();
  if (!soldier || glm::distance(soldier->position(), actionPos) >= kActionReach) return;
  StandUp();
  isAction = true;
}

void PopTarget::StandUp() {
  PlaySound("Organ");
  if (turn_) turn_.Kill();
  turn_ = eng::DOLocalRotate(transform(), spawnPos, kTurnSeconds).SetEase(eng::Ease::Linear).SetUpdate(true);
  // Destroyed while still rising, it stays untagged.
  turn_.OnComplete([this] {
    if (targetAlive)
      if (eng::GameObject* body = targetBody.get()) body->set_tag(Tags::prizesTarget);
  });
}

void PopTarget::FallDown() {
  if (turn_) turn_.Kill();
  const glm::vec3 down(spawnPos.x - 90.0f, spawnPos.y, spawnPos.z);
  turn_ = eng::DOLocalRotate(transform(), down, kTurnSeconds).SetEase(eng::Ease::Linear).SetUpdate(true);
  // Only a destroyed target goes: one whose table gives no hit points still
  // waits for its first hit.
  turn_.OnComplete([this] {
    if (targetHP == 0 && !targetAlive) gameObject()->SetActive(false);
  });
}

void PopTarget::Destroyed() {
  ++WorldObjectStats::Get().targetsBroken;
  TaskCenter::FinishTask(TaskName::ShootPrizeTarget, 1);
  PlaySound("Shattered");
  if (eng::GameObject* coins = eff_Gold.get()) {
    coins->transform()->SetParent(nullptr, true);
    ShowCoins(coins);
  }
  FallDown();
  if (curConfigData) GetReward(RowReward());
}

void Treasure::Start() {
  FindGlow();
  UseRow(2, false);
}

void Treasure::Destroyed() {
  ++WorldObjectStats::Get().treasuresOpened;
  eng::DOScale(transform(), 0.01f, kShrinkSeconds)
      .SetEase(eng::Ease::Linear)
      .SetUpdate(true)
      .OnComplete([this] { gameObject()->SetActive(false); });
  if (curConfigData) GetReward(RowReward());
  NotificationMgr::Instance().PostNotification(Notifications::GetTreasure);
}

}  // namespace qb
