/*
 * Turns kill reports into banners and keeps the running streak. UpdateKillEffect adds to killTimes
 * and either plays a single-kill banner or hands over to ShowStreak. Both restart the
 * KillTimeCount coroutine, which hides the banner and later ends the streak.
 */
#include "game/screens/level/KillUIController.h"

#include "game/profile/TaskName.h"
#include "game/rewards/TaskCenter.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"

namespace qb {
namespace {

constexpr int kBannerTrack = 0;
// Past a penta kill every kill of the streak shows the fatal blow.
constexpr int kLongestNamedStreak = 5;
constexpr int kTripleKill = 3;

}  // namespace

KillUIController* KillUIController::Instance() { return instance_; }

void KillUIController::Awake() {
  // The first instance keeps the slot, and OnDestroy empties it only for that same instance.
  if (!instance_) instance_ = this;
}

void KillUIController::OnDestroy() {
  if (instance_ == this) instance_ = nullptr;
}

void KillUIController::OnDisable() {
  StopAllCoroutines();
  killTimeCount_CT = {};
  if (m_Effect) m_Effect->gameObject()->SetActive(false);
}

void KillUIController::ResetState() {
  if (killTimeCount_CT) StopCoroutine(killTimeCount_CT);
  killTimeCount_CT = {};
  curKillType = KillType::NORMAL;
  killTimes = 0;
}

void KillUIController::Play(const std::string& name) {
  if (!m_Effect) return;
  // Switched on first, because KillTimeCount or OnDisable may have hidden the graphic.
  m_Effect->gameObject()->SetActive(true);
  m_Effect->SetAnimation(kBannerTrack, name, false);
}

std::string KillUIController::CurrentBanner() const {
  if (!m_Effect || !m_Effect->gameObject()->activeInHierarchy()) return {};
  const auto entry = m_Effect->GetCurrent(kBannerTrack);
  return entry && entry->animation ? entry->animationName() : std::string();
}

void KillUIController::UpdateKillEffect(KillType type, std::int32_t count) {
  // Only ShowStreak's path raises curKillType, to CONTINUOUS, so what is dropped here is a NORMAL
  // kill during a streak banner's first second; it is not counted either.
  if (type < curKillType) return;
  if (killTimeCount_CT) StopCoroutine(killTimeCount_CT);
  killTimeCount_CT = {};
  killTimes += count;
  // A head shot that makes the total 2 or more shows the streak banner instead of its own; a fatal
  // blow keeps its own banner but still counts.
  if (type != KillType::FATALBLOW && killTimes >= 2) {
    curKillType = KillType::CONTINUOUS;
    ShowStreak();
    return;
  }
  if (type == KillType::CONTINUOUS) {
    ShowStreak();
    return;
  }
  if (type == KillType::FATALBLOW)
    Play(animationInfo[1]);
  else if (type == KillType::HEADSHOT)
    Play(animationInfo[0]);
  if (gameObject()->activeInHierarchy()) killTimeCount_CT = StartCoroutine(KillTimeCount());
}

void KillUIController::ShowStreak() {
  // A lone kill starts no countdown: it waits in the streak for the next.
  if (killTimes < 2) return;
  if (killTimes > kLongestNamedStreak) {
    Play(animationInfo[1]);
  } else if (killTimes == kTripleKill) {
    // Reported at a total of exactly 3, so the fourth and fifth kills do not report it again.
    TaskCenter::FinishTask(TaskName::TripleKill, 1);
    Play(animationInfo[3]);
  } else {
    // Totals 2, 4 and 5 are their own indexes into animationInfo: 2 plays "1_Double_Kill", 5 plays
    // "4_Penta_Kill".
    Play(animationInfo[killTimes]);
  }
  if (gameObject()->activeInHierarchy()) killTimeCount_CT = StartCoroutine(KillTimeCount());
}

eng::Routine KillUIController::KillTimeCount() {
  co_await eng::WaitForSeconds(oneSecond);
  if (m_Effect) m_Effect->gameObject()->SetActive(false);
  // After one second lower kill types are accepted again, while killTimes survives two more
  // seconds for the next kill to build on.
  curKillType = KillType::NORMAL;
  co_await eng::WaitForSeconds(twoSecond);
  killTimeCount_CT = {};
  curKillType = KillType::NORMAL;
  killTimes = 0;
}

}  // namespace qb
