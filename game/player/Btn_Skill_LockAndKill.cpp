/*
 * Runs the button of the lock-and-kill skill through three states: ready, skill running and
 * cooling down. A click only asks the player's skill to lock enemies; the start notification
 * blocks the button, and the end notification starts the cooldown. During the cooldown one tween
 * empties the fill image and a second refreshes the percentage from it. When the fill ends,
 * InitBtnItem and PlayReadyAnim bring back the ready state, as they also do on enabling.
 */
#include "game/player/Btn_Skill_LockAndKill.h"

#include "game/config/Tables.h"
#include "game/core/events/NotificationMgr.h"
#include "game/core/events/Notifications.h"
#include "game/player/PlayerAttack.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerSkill.h"

#include "engine/anim/SkeletonGraphic.h"
#include "engine/core/GameObject.h"
#include "engine/tween/UiTweens.h"
#include "engine/tween/ValueTweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cmath>
#include <string>

namespace qb {

namespace {

const std::string kReadyAnim = "animation";

}  // namespace

void Btn_Skill_LockAndKill::Awake() {
  if (!btn_LockAndKill) btn_LockAndKill = GetComponentInChildren<eng::Button>(true);
  // The listener captures this, so its handle is kept in click_ and released in OnDestroy.
  if (btn_LockAndKill) click_ = btn_LockAndKill->onClick.AddListener([this] { OnClickBtnLockAndKill(); });
  InitBtnItem();
  NotificationMgr& bus = NotificationMgr::Instance();
  bus.RegisterNotification(Notifications::Start_Skill_LockAndKill, {this, &Btn_Skill_LockAndKill::OnStartSkill});
  bus.RegisterNotification(Notifications::End_Skill_LockAndKill, {this, &Btn_Skill_LockAndKill::OnEndSkill});
}

void Btn_Skill_LockAndKill::OnDestroy() {
  NotificationMgr& bus = NotificationMgr::Instance();
  // Built from the same object and method pair as in Awake, which is how the bus is told which
  // handler to drop.
  bus.UnRegisterNotification({this, &Btn_Skill_LockAndKill::OnStartSkill});
  bus.UnRegisterNotification({this, &Btn_Skill_LockAndKill::OnEndSkill});
  click_ = {};
}

void Btn_Skill_LockAndKill::OnEnable() {
  InitBtnItem();
  PlayReadyAnim();
}

// Only the button's own tweens stop: the rest of the game keeps its own.
void Btn_Skill_LockAndKill::OnDisable() {
  if (fill_) fill_.Kill();
  if (m_Tween) m_Tween.Kill();
  // Switching the button off during a cooldown abandons it: the fill's completion no longer runs,
  // and OnEnable shows the button ready.
  cooling_ = false;
}

void Btn_Skill_LockAndKill::OnClickBtnLockAndKill() {
  // The click changes no state itself; the button stays usable until the start notification
  // arrives.
  if (!Ready()) return;
  PlayerController* player = CurrentPlayer();
  if (player && player->my_Skill && player->my_Skill->my_LockAndKill) player->my_Skill->my_LockAndKill->LockEnemies();
}

bool Btn_Skill_LockAndKill::Ready() const {
  return !cooling_ && btn_LockAndKill && btn_LockAndKill->interactable;
}

void Btn_Skill_LockAndKill::InitBtnItem() {
  if (img_CD) {
    img_CD->set_fillAmount(1);
    img_CD->gameObject()->SetActive(false);
  }
  if (btn_LockAndKill) btn_LockAndKill->interactable = true;
  if (text_CD) text_CD->gameObject()->SetActive(false);
  cooling_ = false;
}

void Btn_Skill_LockAndKill::PlayReadyAnim() {
  if (!skillAnim) return;
  skillAnim->gameObject()->SetActive(true);
  skillAnim->ClearTrack(0);
  skillAnim->SetAnimation(0, kReadyAnim, true);
}

void Btn_Skill_LockAndKill::HideSkillAnimUI() {
  if (skillAnim) skillAnim->gameObject()->SetActive(false);
}

void Btn_Skill_LockAndKill::OnStartSkill(NotificationArgs*) {
  HideSkillAnimUI();
  if (img_CD) img_CD->gameObject()->SetActive(true);
  if (btn_LockAndKill) btn_LockAndKill->interactable = false;
  // Blocks clicks while the skill runs, even if there is no button object to make
  // non-interactable.
  cooling_ = true;
}

void Btn_Skill_LockAndKill::OnEndSkill(NotificationArgs*) { Start_Skill_LockAndKill_CD(); }

void Btn_Skill_LockAndKill::Start_Skill_LockAndKill_CD() {
  cooling_ = true;
  if (btn_LockAndKill) btn_LockAndKill->interactable = false;
  if (text_CD) text_CD->gameObject()->SetActive(true);
  const Struct_Skills* row = Struct_Skills::Row(static_cast<std::size_t>(SkillName::LockAndKill));
  // A missing table row gives a cooldown of zero seconds.
  const float duration = row ? row->Skill_CD : 0;
  // The fill tween's completion is what ends a cooldown, so without an image the button becomes
  // ready at once instead of staying blocked.
  if (!img_CD) {
    InitBtnItem();
    PlayReadyAnim();
    return;
  }
  img_CD->gameObject()->SetActive(true);
  img_CD->set_fillAmount(1);
  // A second end notification restarts the cooldown from full; the old tweens must go first, or
  // the earlier completion would free the button too soon.
  if (fill_) fill_.Kill();
  if (m_Tween) m_Tween.Kill();
  fill_ = eng::DOFillAmount(img_CD.get(), 0, duration);
  fill_.SetEase(eng::Ease::Linear).SetUpdate(true).OnComplete([this] {
    InitBtnItem();
    PlayReadyAnim();
  });
  // The button kills this tween when it is switched off, so it may call back
  // through itself; a plain pointer also keeps the callback off the heap.
  m_Tween = eng::DOValue(0, 1, duration, [this](float) {
    if (!img_CD || !text_CD) return;
    // The tween's own value is ignored and the text follows the image: a fill of 0.25 reads 75%,
    // so it climbs towards 100% as the skill recovers.
    text_CD->set_text(std::to_string(static_cast<int>(std::lround(100 * (1 - img_CD->fillAmount())))) + "%");
  });
}

}  // namespace qb
