#include "game/screens/gift/GiftView.h"

#include "game/core/app/GameMgr.h"
#include "game/core/assets/LocalizationMgr.h"
#include "game/core/events/Forms.h"
#include "game/core/ui/MainFormLayer.h"
#include "game/core/ui/ModelCamera.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerStatusInfo.h"
#include "game/screens/gift/GiftBallGroup.h"
#include "game/screens/gift/GiftTally.h"
#include "game/screens/level/LevelScreenAdverts.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"

#include <utility>

namespace qb {
namespace {

// The model camera stands this far beyond the models and looks back through
// them, so the level's distance fog never reaches them.

PlayerStatusInfo* SoldierStatus() {
  PlayerController* soldier = PlayerController::HasInstance() ? PlayerController::Instance() : nullptr;
  if (!soldier && GameMgr::HasInstance()) soldier = GameMgr::Instance()->player.get();
  return soldier ? soldier->my_StatusInfo.get() : nullptr;
}

// The template's captions are English; the Chinese build shows its own.
void LocaliseLabels(eng::Transform& root) {
  if (LocalizationMgr::Instance().language != Language::CN2) return;
  const std::pair<const char*, const char*> labels[] = {
      {"Title/Text", "幸运气球"},
      {"Title/Shadow", "幸运气球"},
      {"Hint/Text", "戳破一个气球, 免费领奖!"},
      {"Btn_Next/Label", "继续"},
      {"Balloons/GiftBallItem/Btn_ADGet/Label", "领取"},
  };
  for (const auto& [path, caption] : labels) {
    eng::Transform* found = root.Find(path);
    if (auto* label = found ? found->gameObject()->GetComponent<eng::Text>() : nullptr) label->set_text(caption);
  }
}

}  // namespace

void GiftView::Awake() {
  DirtyNode::Awake();
  LocaliseLabels(*transform());
}

void GiftView::OnOpen() {
  Form::OnOpen();
  if (GameMgr* game = GameMgr::Instance()) game->getGun = false;
  ++GiftTally::Get().screens;
  TrackOther("40");
  if (btn_next) btn_next->SetActive(false);
  CancelInvoke("ShowBtnNext");
  Invoke("ShowBtnNext", kNextDelay);
}

void GiftView::ShowBtnNext() {
  if (btn_next) btn_next->SetActive(true);
}

void GiftView::OnClickNext() {
  // The win screen opens the gift screen again while any treasure is counted.
  if (PlayerStatusInfo* status = SoldierStatus()) status->reward_Treasure = 0;
  if (MainFormLayer* main = MainFormLayer::Instance()) main->PushForm(Forms::WinView, true, {});
}

void GiftView::LateUpdate() { FollowInterfaceCamera(modelCamera.get(), m_InterfaceCamera, transform()); }

}  // namespace qb
